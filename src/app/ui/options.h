#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace quillon::app::ui
{

// The values the options dialog shows and returns.
struct OptionsValues
{
    int device = -1;  // -1 = system default, 0..n-1
    int fontSize = 8; // 2..200
    bool fontBold = false;
    int fontColor = 0; // 0x00BBGGRR
    bool scaleRestrictor = true;
    bool showHints = true;
    bool operator==(const OptionsValues&) const = default;
};

// How the options dialog was closed.
enum class OptionsOutcome
{
    Ok,
    SessionOnly, // "Use Midi Device for This Session Only"
    Cancel,
};

// The dialog "Program Options". Font changes reach the editor at once through the font hook;
// the caller puts the editor font back on Cancel.
class TfrmOptions : public QDialog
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

    // deviceNames: the system's numbered output devices.
    void Open(const OptionsValues& values, const std::vector<std::string>& deviceNames);
    OptionsOutcome Execute(const OptionsValues& values,
                           const std::vector<std::string>& deviceNames);

    OptionsValues Values() const;
    OptionsOutcome Outcome() const { return m_outcome; }

private slots:
    void BitBtnOKClick();
    void BitBtnSessionOnlyClick();
    void btnDefaultFontClick();
    void btnColorClick();
    void btnPanicClick();

private:
    void FontChanged();
    void ShowColor();

    OptionsOutcome m_outcome = OptionsOutcome::Cancel;
    int m_color = 0;
    QListWidget* m_devices;
    QSpinBox* m_size;
    QCheckBox* m_bold;
    QPushButton* m_colorButton;
    QCheckBox* m_scaleRestrictor;
    QCheckBox* m_showHints;
};

} // namespace quillon::app::ui
