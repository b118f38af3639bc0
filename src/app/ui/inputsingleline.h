#pragma once

#include <app/core/InputSingleLine.h>

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace quillon::app::ui
{

// The one-line input box: one edit box, OK and Cancel. Cancel empties the box and keeps the
// dialog open; closing the window ends it without a text.
class TfrmInputSingleLine : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInputSingleLine(QWidget* parent = nullptr);

    // Asks for one line of at most maxLength characters, starting with text. The text OK
    // returns (filtered when filter is on), or nothing when the box was closed.
    std::optional<std::string> InputSingleLine(const QString& caption, const QString& text,
                                               int maxLength, bool filter = true);
    // Prepares and shows without waiting (InputSingleLine uses it; so do tests).
    void Open(const QString& caption, const QString& text, int maxLength, bool filter);
    const std::string& Result() const { return m_result; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    InputSingleLineRules m_rules;
    std::string m_result;
    QLineEdit* m_edit;
};

} // namespace quillon::app::ui
