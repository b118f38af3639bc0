/*
 * Builds the options dialog in code and passes its control signals to the presenter, which answers
 * through the view methods: Update fills the controls, Close ends the dialog, and ChooseColour,
 * PreviewFont and StopAllSound go out through the hooks the owner may set. The dialog keeps no
 * settings of its own; values and outcome are read from the presenter. Open loads the presenter
 * and shows the window, and Execute adds an event loop that runs until the dialog is closed.
 * Cancelling by any route also goes through the presenter, so Close is the one place where the
 * dialog is ended.
 */
#include <app/ui/options.h>

#include <neck/ui/NeckOptionsBox.h>
#include <platform/qt/QtText.h>
#include <widgets/QtColours.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace quillon::app::ui
{

using platform::ToQString;

// m_presenter is built first, while the widget pointers below it are still unset. Its constructor
// may therefore keep the view reference but must not call Update or any other view method that
// touches a control.
TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent), m_presenter(*this), m_devices(new QListWidget(this)),
      m_size(new QSpinBox(this)), m_bold(new QCheckBox("Bold", this)),
      m_colorButton(new QPushButton(this)),
      m_scaleRestrictor(
          new QCheckBox("When a scale is displayed, only scale tones may be clicked on.", this)),
      m_showHints(new QCheckBox("Display mouseover hints. ", this)),
      m_neckBox(new neck::ui::NeckOptionsBox(this))
{
    setObjectName("frmOptions");
    setWindowTitle("Program Options");
    chooseColor = [this](int current) -> std::optional<int>
    {
        const QColor chosen =
            QColorDialog::getColor(widgets::QColorFromCode(current), this, "Editor Font Colour");
        // Qt returns an invalid colour when the chooser is cancelled. It becomes nullopt, because
        // every number is a possible answer: black has the code 0.
        if (!chosen.isValid())
        {
            return std::nullopt;
        }
        return widgets::CodeFromQColor(chosen);
    };

    auto* deviceGroup = new QGroupBox("MIDI Output Device", this);
    auto* deviceLayout = new QVBoxLayout(deviceGroup);
    m_devices->setObjectName("ListBoxDevices");
    m_devices->setMinimumHeight(90);
    deviceLayout->addWidget(m_devices);

    auto* fontGroup = new QGroupBox("Editor Font", this);
    auto* fontLayout = new QHBoxLayout(fontGroup);
    m_size->setObjectName("UpDownFontSize");
    m_size->setRange(kMinFontSize, kMaxFontSize);
    m_bold->setObjectName("chkBold");
    m_colorButton->setObjectName("ShapeFontColor");
    m_colorButton->setToolTip("Click to choose the editor's text colour");
    m_colorButton->setFixedSize(40, 22);
    auto* defaultFont = new QPushButton("Default", this);
    defaultFont->setObjectName("btnDefaultFont");
    fontLayout->addWidget(new QLabel("Size:", this));
    fontLayout->addWidget(m_size);
    fontLayout->addWidget(m_bold);
    fontLayout->addWidget(new QLabel("Colour:", this));
    fontLayout->addWidget(m_colorButton);
    fontLayout->addStretch();
    fontLayout->addWidget(defaultFont);

    m_scaleRestrictor->setObjectName("chkScaleRestrictor");
    m_showHints->setObjectName("chkShowHints");

    auto* panicGroup = new QGroupBox(this);
    auto* panicLayout = new QHBoxLayout(panicGroup);
    auto* panic = new QPushButton("PANIC BUTTON", this);
    panic->setObjectName("btnPanic");
    panic->setStyleSheet("QPushButton { color: white; background-color: #b00000; "
                         "font-weight: bold; padding: 4px 10px; }");
    panicLayout->addWidget(new QLabel("Stop All Sounds Now", this));
    panicLayout->addStretch();
    panicLayout->addWidget(panic);

    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("BitBtnOK");
    // Enter presses OK unless another button that takes Enter has the focus.
    ok->setDefault(true);
    auto* sessionOnly = new QPushButton("Use Midi Device for This Session Only", this);
    sessionOnly->setObjectName("BitBtnSessionOnly");
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName("BitBtnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(sessionOnly);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(deviceGroup);
    layout->addWidget(fontGroup);
    layout->addWidget(m_scaleRestrictor);
    layout->addWidget(m_showHints);
    layout->addWidget(m_neckBox);
    layout->addWidget(panicGroup);
    layout->addLayout(buttons);
    setMinimumWidth(480);
    // Tab visits the controls as they stand: "Default" ends the font's row, the session button
    // stands before OK.
    setTabOrder(m_colorButton, defaultFont);
    setTabOrder(panic, sessionOnly);
    setTabOrder(sessionOnly, ok);
    setTabOrder(ok, cancel);

    // The signals are connected after the controls have been set up. setRange above can move the
    // size into its range and emit valueChanged, which the presenter would otherwise take for a
    // choice of the user.
    connect(m_devices, &QListWidget::currentRowChanged, this,
            [this](int row) { m_presenter.DeviceRowChanged(row); });
    connect(m_size, &QSpinBox::valueChanged, this,
            [this](int size) { m_presenter.FontSizeChanged(size); });
    connect(m_bold, &QCheckBox::toggled, this, [this](bool on) { m_presenter.BoldToggled(on); });
    connect(m_scaleRestrictor, &QCheckBox::toggled, this,
            [this](bool on) { m_presenter.ScaleRestrictorToggled(on); });
    connect(m_showHints, &QCheckBox::toggled, this,
            [this](bool on) { m_presenter.ShowHintsToggled(on); });
    // Changed carries no values, so the box is read back. Its scaleRestrictor value is not passed
    // on, because that option reaches the presenter through its own check box.
    connect(m_neckBox, &neck::ui::NeckOptionsBox::Changed, this,
            [this]
            {
                const neck::NeckOptions chosen = m_neckBox->Values();
                m_presenter.NeckOptionsChanged(chosen.leftHanded, chosen.scaleLabels);
            });
    connect(m_colorButton, &QPushButton::clicked, this, &TfrmOptions::btnColorClick);
    connect(defaultFont, &QPushButton::clicked, this, &TfrmOptions::btnDefaultFontClick);
    connect(panic, &QPushButton::clicked, this, &TfrmOptions::btnPanicClick);
    connect(ok, &QPushButton::clicked, this, &TfrmOptions::BitBtnOKClick);
    connect(sessionOnly, &QPushButton::clicked, this, &TfrmOptions::BitBtnSessionOnlyClick);
    connect(cancel, &QPushButton::clicked, this, &TfrmOptions::BitBtnCancelClick);
}

// Returns as soon as the window is shown; the caller reads the answer later with Outcome(). The
// presenter is loaded before show(), so its values are in place by then.
void TfrmOptions::Open(const OptionsValues& values, const std::vector<std::string>& deviceNames,
                       std::string_view defaultDevice)
{
    m_presenter.Open(values, deviceNames, defaultDevice);
    show();
}

// exec() returns once Close has called done(). Its accepted or rejected code is dropped, because
// the presenter's outcome says more, such as a device meant for this session only.
OptionsOutcome TfrmOptions::Execute(const OptionsValues& values,
                                    const std::vector<std::string>& deviceNames,
                                    std::string_view defaultDevice)
{
    Open(values, deviceNames, defaultDevice);
    exec();
    return m_presenter.Outcome();
}

// Setting a control from code emits the same signals as a user's action. The blockers hold them
// back until this method returns, so the presenter is not called again with half-filled controls;
// clearing the list alone would report row -1. A control added here that has a connection needs a
// blocker too.
void TfrmOptions::Update(const OptionsScreen& screen)
{
    const QSignalBlocker devicesBlock(m_devices);
    const QSignalBlocker sizeBlock(m_size);
    const QSignalBlocker boldBlock(m_bold);
    const QSignalBlocker scaleBlock(m_scaleRestrictor);
    const QSignalBlocker hintsBlock(m_showHints);
    const QSignalBlocker neckBlock(m_neckBox);
    // The list is built anew so that row i is screen.devices[i]; DeviceRowChanged reports that
    // same index to the presenter.
    m_devices->clear();
    // A longest name of 300 pixels gives a minimum width of 340. One of 700 pixels is held at 640,
    // and the tool tip still gives it whole.
    int widest = 0;
    for (const std::string& name : screen.devices)
    {
        const QString text = ToQString(name);
        m_devices->addItem(text);
        m_devices->item(m_devices->count() - 1)->setToolTip(text);
        widest = std::max(widest, m_devices->fontMetrics().horizontalAdvance(text));
    }
    // Wide enough to read the entries whole (the synthesizer's names its SoundFont), within reason.
    m_devices->setMinimumWidth(std::min(widest + 40, 640));
    // This must follow the filling of the list, since a row can be made current only once it
    // exists. A row of -1 leaves no device current.
    m_devices->setCurrentRow(screen.deviceRow);
    m_size->setValue(screen.fontSize);
    m_bold->setChecked(screen.fontBold);
    // The button serves as the colour sample. name() gives the "#rrggbb" form a style sheet needs:
    // the code 0x000000FF, with red in its low byte, becomes #ff0000.
    m_colorButton->setStyleSheet(
        QString("QPushButton { background-color: %1; border: 1px solid gray; }")
            .arg(widgets::QColorFromCode(screen.fontColor).name()));
    m_scaleRestrictor->setChecked(screen.scaleRestrictor);
    m_showHints->setChecked(screen.showHints);
    m_neckBox->SetValues(neck::NeckOptions{.scaleRestrictor = screen.scaleRestrictor,
                                           .leftHanded = screen.leftHandedNeck,
                                           .scaleLabels = screen.scaleMarkerLabels});
}

// done() hides the dialog, sets its result and ends exec(). Calling reject() here instead would
// lead back to the presenter's CancelClicked, because this class overrides it.
void TfrmOptions::Close(DialogResult result)
{
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

// With the hook emptied, the answer is the same as for a cancelled chooser; calling an empty
// std::function would throw.
std::optional<int> TfrmOptions::ChooseColour(int current)
{
    return chooseColor ? chooseColor(current) : std::nullopt;
}

// Without a hook the preview is dropped, and the presenter need not know whether anyone listens.
void TfrmOptions::PreviewFont(int size, bool bold, int colour)
{
    if (onFontChanged)
    {
        onFontChanged(size, bold, colour);
    }
}

void TfrmOptions::StopAllSound()
{
    if (onPanic)
    {
        onPanic();
    }
}

// The base method is not called, so the dialog stays open until the presenter calls Close.
void TfrmOptions::reject()
{
    m_presenter.CancelClicked(); // Esc and the close box cancel like the Cancel button
}

void TfrmOptions::BitBtnOKClick()
{
    m_presenter.OkClicked();
}

void TfrmOptions::BitBtnSessionOnlyClick()
{
    m_presenter.SessionOnlyClicked();
}

void TfrmOptions::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

void TfrmOptions::btnDefaultFontClick()
{
    m_presenter.DefaultFontClicked();
}

void TfrmOptions::btnColorClick()
{
    m_presenter.ColourClicked();
}

void TfrmOptions::btnPanicClick()
{
    m_presenter.PanicClicked();
}

} // namespace quillon::app::ui
