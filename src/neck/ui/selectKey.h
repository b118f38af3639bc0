#pragma once

#include <neck/SelectKeyPresenter.h>

#include <QDialog>

#include <optional>
#include <string_view>
#include <vector>

class QPushButton;

namespace quillon::neck::ui
{

// The key dialog: twelve keys laid out like an octave of a keyboard, naturals below and sharps
// above them, and "Close". Anything that needs a key picked (the scale display's key, a chord's
// root) shows it with Execute and its own caption.
class TFrmSelectKey : public QDialog, public SelectKeyView
{
    Q_OBJECT

public:
    explicit TFrmSelectKey(QWidget* parent = nullptr);

    // Shows the dialog modally; the chosen key number 1-12 (KeyName gives its text), or none
    // when closed. The choice is remembered for the next time.
    std::optional<int> Execute(std::string_view caption = kSelectKeyCaption);
    void Prepare(std::string_view caption = kSelectKeyCaption);

    SelectKeyPresenter& Presenter() { return m_presenter; }
    // The button of key number 1-12.
    QPushButton* KeyButton(int number) const;

    void Update(const SelectKeyScreen& screen) override;
    void Close(DialogResult result) override;

protected:
    void reject() override;

private slots:
    void BitBtnCloseClick();

private:
    SelectKeyPresenter m_presenter;
    std::vector<QPushButton*> m_keys; // by key number - 1
    QPushButton* m_close = nullptr;
};

} // namespace quillon::neck::ui
