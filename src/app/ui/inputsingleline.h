#pragma once

#include <app/core/InputSingleLinePresenter.h>

#include <QDialog>

#include <optional>
#include <string>

class QLineEdit;

namespace quillon::app::ui
{

// The one-line input box: one edit box, OK and Cancel. It forwards its events to
// InputSingleLinePresenter and shows its screen.
class TfrmInputSingleLine : public QDialog, public InputSingleLineView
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
    const std::string& Result() const { return m_presenter.Result(); }

    void Update(const InputSingleLineScreen& screen) override;
    void FocusEdit() override;
    void Close(DialogResult result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private slots:
    void BitBtnOKClick();
    void BitBtnCancelClick();

private:
    InputSingleLinePresenter m_presenter;
    QLineEdit* m_edit;
};

} // namespace quillon::app::ui
