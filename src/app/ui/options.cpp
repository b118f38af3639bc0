#include <app/ui/options.h>

#include <app/ui/QtColours.h>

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

#include <optional>

namespace quillon::app::ui
{

TfrmOptions::TfrmOptions(QWidget* parent)
    : QDialog(parent), m_devices(new QListWidget(this)), m_size(new QSpinBox(this)),
      m_bold(new QCheckBox("Bold", this)), m_colorButton(new QPushButton(this)),
      m_scaleRestrictor(
          new QCheckBox("When a scale is displayed, only scale tones may be clicked on.", this)),
      m_showHints(new QCheckBox("Display mouseover hints. ", this))
{
    setObjectName("frmOptions");
    setWindowTitle("Program Options");
    chooseColor = [this](int current) -> std::optional<int>
    {
        const QColor chosen =
            QColorDialog::getColor(QColorFromCode(current), this, "Editor Font Colour");
        if (!chosen.isValid())
        {
            return std::nullopt;
        }
        return CodeFromQColor(chosen);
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
    layout->addWidget(panicGroup);
    layout->addLayout(buttons);
    setMinimumWidth(480);

    connect(m_size, &QSpinBox::valueChanged, this, &TfrmOptions::FontChanged);
    connect(m_bold, &QCheckBox::toggled, this, &TfrmOptions::FontChanged);
    connect(m_colorButton, &QPushButton::clicked, this, &TfrmOptions::btnColorClick);
    connect(defaultFont, &QPushButton::clicked, this, &TfrmOptions::btnDefaultFontClick);
    connect(panic, &QPushButton::clicked, this, &TfrmOptions::btnPanicClick);
    connect(ok, &QPushButton::clicked, this, &TfrmOptions::BitBtnOKClick);
    connect(sessionOnly, &QPushButton::clicked, this, &TfrmOptions::BitBtnSessionOnlyClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOptions::Open(const OptionsValues& values, const std::vector<std::string>& deviceNames)
{
    m_outcome = OptionsOutcome::Cancel;
    m_devices->clear();
    m_devices->addItem("System Default (Midi Mapper)");
    for (const std::string& name : deviceNames)
    {
        m_devices->addItem(QString::fromStdString(name));
    }
    const int row = values.device + 1;
    m_devices->setCurrentRow(row >= 0 && row < m_devices->count() ? row : 0);
    {
        const QSignalBlocker sizeBlock(m_size);
        const QSignalBlocker boldBlock(m_bold);
        m_size->setValue(values.fontSize);
        m_bold->setChecked(values.fontBold);
    }
    m_color = values.fontColor;
    ShowColor();
    m_scaleRestrictor->setChecked(values.scaleRestrictor);
    m_showHints->setChecked(values.showHints);
    show();
}

OptionsOutcome TfrmOptions::Execute(const OptionsValues& values,
                                    const std::vector<std::string>& deviceNames)
{
    Open(values, deviceNames);
    exec();
    return m_outcome;
}

OptionsValues TfrmOptions::Values() const
{
    return OptionsValues{.device = std::max(m_devices->currentRow(), 0) - 1,
                         .fontSize = m_size->value(),
                         .fontBold = m_bold->isChecked(),
                         .fontColor = m_color,
                         .scaleRestrictor = m_scaleRestrictor->isChecked(),
                         .showHints = m_showHints->isChecked()};
}

void TfrmOptions::BitBtnOKClick()
{
    m_outcome = OptionsOutcome::Ok;
    accept();
}

void TfrmOptions::BitBtnSessionOnlyClick()
{
    m_outcome = OptionsOutcome::SessionOnly;
    accept();
}

void TfrmOptions::btnDefaultFontClick()
{
    const QSignalBlocker sizeBlock(m_size);
    const QSignalBlocker boldBlock(m_bold);
    // The font a new user starts with.
    const ProgramSettings defaults;
    m_size->setValue(defaults.fontSize);
    m_bold->setChecked(FontStyleFromCode(defaults.fontStyle).bold);
    m_color = defaults.fontColor;
    ShowColor();
    FontChanged();
}

void TfrmOptions::btnColorClick()
{
    if (const std::optional<int> chosen = chooseColor ? chooseColor(m_color) : std::nullopt)
    {
        m_color = *chosen;
        ShowColor();
        FontChanged();
    }
}

void TfrmOptions::btnPanicClick()
{
    if (onPanic)
    {
        onPanic();
    }
}

void TfrmOptions::FontChanged()
{
    if (onFontChanged)
    {
        onFontChanged(m_size->value(), m_bold->isChecked(), m_color);
    }
}

void TfrmOptions::ShowColor()
{
    m_colorButton->setStyleSheet(
        QString("QPushButton { background-color: %1; border: 1px solid gray; }")
            .arg(QColorFromCode(m_color).name()));
}

} // namespace quillon::app::ui
