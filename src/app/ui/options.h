#pragma once

#include <app/core/OptionsPresenter.h>

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace quillon::neck::ui
{
class NeckOptionsBox;
}

namespace quillon::app::ui
{

// The dialog "Program Options": it forwards its events to OptionsPresenter and shows its screen.
// Font changes reach the editor at once through the font hook; the caller puts the editor font
// back on Cancel.
class TfrmOptions : public QDialog, public OptionsView
{
    Q_OBJECT
public:
    explicit TfrmOptions(QWidget* parent = nullptr);

    // Called on every change of size, bold or colour: (size, bold, colour 0x00BBGGRR).
    std::function<void(int, bool, int)> onFontChanged;
    // "PANIC BUTTON": stop everything that sounds.
    std::function<void()> onPanic;
    // Picks a colour; the colour chooser by default (tests replace it).
    std::function<std::optional<int>(int current)> chooseColor;

    // deviceNames: the system's numbered output devices; defaultDevice: what the system default
    // is, when it is the program's own.
    void Open(const OptionsValues& values, const std::vector<std::string>& deviceNames,
              std::string_view defaultDevice = {});
    OptionsOutcome Execute(const OptionsValues& values,
                           const std::vector<std::string>& deviceNames,
                           std::string_view defaultDevice = {});

    OptionsValues Values() const { return m_presenter.Values(); }
    OptionsOutcome Outcome() const { return m_presenter.Outcome(); }
    OptionsPresenter& Presenter() { return m_presenter; }

    void Update(const OptionsScreen& screen) override;
    void Close(DialogResult result) override;
    std::optional<int> ChooseColour(int current) override;
    void PreviewFont(int size, bool bold, int colour) override;
    void StopAllSound() override;

protected:
    void reject() override;

private slots:
    void BitBtnOKClick();
    void BitBtnSessionOnlyClick();
    void BitBtnCancelClick();
    void btnDefaultFontClick();
    void btnColorClick();
    void btnPanicClick();

private:
    OptionsPresenter m_presenter;
    QListWidget* m_devices;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QPushButton* m_colorButton;
    QCheckBox* m_scaleRestrictor;
    QCheckBox* m_showHints;
    neck::ui::NeckOptionsBox* m_neckBox;
};

} // namespace quillon::app::ui
