/*
 * Builds the mixer group's widgets from the control table and connects them to the presenter it
 * owns. User input goes from a widget signal to the presenter, which stores the value and calls
 * Update, and Update copies the positions into the widgets with their signals blocked, so the loop
 * ends there. The sound and tuning captions bypass the presenter: they are set directly, and
 * clicks on them leave as the panel's own signals. All widgets must exist before the first Update,
 * which is why the constructor calls it last.
 */
#include <mixer/ui/MixerPanel.h>

#include <mixer/ui/MixerWidgets.h>
#include <platform/qt/QtText.h>
#include <song/SongView.h>
#include <widgets/ClickableLabel.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillon::mixer::ui
{

using platform::ToQString;
using widgets::ClickableLabel;

namespace
{

// Gives a control's slot in m_spinBoxes; the array therefore has to be as long as the enum.
std::size_t Index(MixerControl control)
{
    return static_cast<std::size_t>(control);
}

// Leaves the click unconnected and the label outside any layout; the constructor does both.
ClickableLabel* MakeLabel(const MixerControlInfo& info, QWidget* parent)
{
    auto* label = new ClickableLabel(ToQString(info.labelCaption), parent);
    label->setObjectName(ToQString(info.labelName));
    label->setToolTip(ToQString(info.labelHint));
    label->setStatusTip(ToQString(info.labelHint));
    return label;
}

} // namespace

// The presenter receives *this while the widget pointers are still null, which works because its
// constructor only keeps the reference.
MixerPanel::MixerPanel(song::SongDocument& document, song::SongView& status, QWidget* parent)
    : QGroupBox(parent), m_presenter(*this, document, status)
{
    setObjectName(QStringLiteral("GroupBoxMixer"));
    auto* rows = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);

    for (MixerControl control : kMixerControls)
    {
        const MixerControlInfo& info = ControlInfo(control);
        if (control == MixerControl::SongKey)
        {
            continue; // added last, below
        }
        ClickableLabel* label = MakeLabel(info, this);
        // control is captured by value because the loop variable is gone by the time a click
        // arrives.
        connect(label, &ClickableLabel::Clicked, this,
                [this, control] { m_presenter.LabelClicked(control); });
        row->addWidget(label);
        if (control == MixerControl::Balance)
        {
            // Balance gets a track bar instead of a number box, so its slot in m_spinBoxes stays
            // null and Update handles it separately.
            m_balance = new MixerTrackBar(this);
            m_balance->setObjectName(ToQString(info.editName));
            m_balance->setRange(info.minimum, info.maximum);
            m_balance->setToolTip(ToQString(info.editHint));
            m_balance->setStatusTip(ToQString(info.editHint));
            m_balance->setMinimumWidth(120);
            connect(m_balance, &QSlider::valueChanged, this,
                    [this](int value) { m_presenter.ValueChanged(MixerControl::Balance, value); });
            connect(m_balance, &MixerTrackBar::Entered, this,
                    [this] { m_presenter.ControlEntered(MixerControl::Balance); });
            row->addWidget(m_balance);

            m_balancePosition = new ClickableLabel(QString(), this);
            m_balancePosition->setObjectName(ToQString(kBalancePositionName));
            m_balancePosition->setToolTip(ToQString(kBalancePositionHint));
            m_balancePosition->setStatusTip(ToQString(kBalancePositionHint));
            // Reserves room for four digits so the row doesn't shift as the number goes from, say,
            // 99 to 100.
            m_balancePosition->setMinimumWidth(
                m_balancePosition->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
            connect(m_balancePosition, &ClickableLabel::Clicked, this,
                    [this] { m_presenter.LabelClicked(MixerControl::Balance); });
            row->addWidget(m_balancePosition);
        }
        else
        {
            row->addWidget(MakeSpinBox(control));
        }
        row->addSpacing(8);
    }
    // The song key is song-wide, not the tab's: set apart from the tab's controls.
    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    row->addWidget(separator);
    // Kept so that SongKeyWidget() can hide the line once the box is taken out of this row.
    m_songKeySeparator = separator;
    row->addWidget(MakeSpinBox(MixerControl::SongKey));
    row->addStretch(1);

    // The tab's sound and tuning: links that open their dialogs.
    auto* soundRow = new QHBoxLayout;
    rows->addLayout(soundRow);
    // Adds the link to the sound row at the moment of the call, so the order of the calls is the
    // order on screen. The text starts empty and is filled by ShowPatch or ShowTuning.
    const auto makeLink = [this, soundRow](const char* name, const char* hint)
    {
        auto* link = new ClickableLabel(QString(), this);
        link->setObjectName(QString::fromLatin1(name));
        link->setToolTip(QString::fromLatin1(hint));
        link->setStatusTip(QString::fromLatin1(hint));
        QFont bold = link->font();
        bold.setBold(true);
        widgets::ShowAsLink(*link, bold);
        soundRow->addWidget(link);
        soundRow->addSpacing(24);
        return link;
    };
    m_patch = makeLink("LabelSelectPatch", "Click here to choose the sound of this instrument");
    // The tuning label's caption is the open strings alone; a plain label says what they are.
    auto* tuningPrefix = new QLabel(QStringLiteral("Tuning:"), this);
    tuningPrefix->setObjectName(QStringLiteral("LabelTuningPrefix"));
    soundRow->addWidget(tuningPrefix);
    m_tuning = makeLink("LabelSelectTuning", "Click here to change the tuning of this instrument");
    soundRow->addStretch(1);
    // Signal-to-signal connections: the panel passes the click on and opens nothing itself.
    connect(m_patch, &ClickableLabel::Clicked, this, &MixerPanel::PatchLabelClicked);
    connect(m_tuning, &ClickableLabel::Clicked, this, &MixerPanel::TuningLabelClicked);

    // Replaces the widgets' own starting values with the presenter's, for example volume 100 and
    // balance 64. It dereferences the track bar and the number boxes, so it can't move further up.
    Update(m_presenter.Screen());
}

// Creates the box and records it in m_spinBoxes, where Update finds it; placing it in a layout is
// left to the caller.
MixerSpinBox* MixerPanel::MakeSpinBox(MixerControl control)
{
    const MixerControlInfo& info = ControlInfo(control);
    auto* box = new MixerSpinBox(this);
    box->setObjectName(ToQString(info.editName));
    box->setRange(info.minimum, info.maximum);
    box->setToolTip(ToQString(info.editHint));
    box->setStatusTip(ToQString(info.editHint));
    // Connected after setRange on purpose: the range 1 to 16 lifts the channel box from 0 to 1,
    // and with a tab open that signal would reach Update while later widgets are still null.
    connect(box, &QSpinBox::valueChanged, this,
            [this, control](int value) { m_presenter.ValueChanged(control, value); });
    connect(box, &MixerSpinBox::Entered, this,
            [this, control] { m_presenter.ControlEntered(control); });
    // Turned is emitted after the step has been applied, so the presenter gets ValueChanged before
    // SpinTurned.
    connect(box, &MixerSpinBox::Turned, this, [this, control] { m_presenter.SpinTurned(control); });
    m_spinBoxes[Index(control)] = box;
    return box;
}

void MixerPanel::ShowMixer(const song::MixerPanel& panel)
{
    m_presenter.ShowMixer(panel);
    // MixerScreen has no field for the sound name, so it goes straight to its label. The tuning
    // isn't part of this call and needs ShowTuning.
    ShowPatch(ToQString(panel.patchLabel));
}

void MixerPanel::ShowPatch(const QString& label)
{
    m_patch->setText(label);
}

void MixerPanel::ShowTuning(const QString& caption)
{
    m_tuning->setText(caption);
}

void MixerPanel::ShowSongKey(int songKey)
{
    m_presenter.ShowSongKey(songKey);
}

// Each call hides the separator, so ask for the widget only when moving it. The box stays
// connected and stays in m_spinBoxes, so Update still writes to it after the move; it must not be
// destroyed while the panel is in use.
QWidget* MixerPanel::SongKeyWidget()
{
    // Taken elsewhere, it leaves nothing to set apart.
    m_songKeySeparator->hide();
    return m_spinBoxes[Index(MixerControl::SongKey)];
}

void MixerPanel::Update(const MixerScreen& screen)
{
    setTitle(QString::fromStdString(screen.caption));
    const auto set = [this](MixerControl control, int value)
    {
        MixerSpinBox* box = m_spinBoxes[Index(control)];
        // Skipping equal values leaves the text and cursor alone in the box the user is typing in,
        // since its own change leads back here.
        if (box->value() != value)
        {
            // Without the blocker, setValue would run ValueChanged, which writes to the current
            // tab or song key and calls Update again from inside this one.
            const QSignalBlocker blocker(box);
            box->setValue(value);
        }
    };
    set(MixerControl::Volume, screen.volume);
    set(MixerControl::Channel, screen.channel);
    set(MixerControl::Delay, screen.delay);
    set(MixerControl::Transpose, screen.transpose);
    set(MixerControl::SongKey, screen.songKey);
    if (m_balance->value() != screen.balance)
    {
        const QSignalBlocker blocker(m_balance);
        m_balance->setValue(screen.balance);
    }
    // Set every time, outside the check above: when the user drags the bar from 64 to 70, the bar
    // already holds 70 and only this number is out of date.
    m_balancePosition->setText(QString::number(screen.balance));
}

// Runs when the pointer enters the group, not on each movement inside it.
void MixerPanel::enterEvent(QEnterEvent* event)
{
    QGroupBox::enterEvent(event);
    m_presenter.MouseOver();
}

} // namespace quillon::mixer::ui
