/*
 * Builds a modal picker of clickable chord-type labels and forwards mouse and button activity to a
 * presenter, which drives the window through Update() and Close(). ChooseChordType() opens the
 * presenter, blocks in exec() and then reads the presenter's result. Hovering is reported by two
 * routes, the event filter on the labels and the dialog's own move handler.
 */
#include <chords/ui/selectchordtype.h>

#include <platform/qt/QtText.h>
#include <widgets/ClickableLabel.h>

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::chords::ui
{

namespace
{

constexpr std::array<std::pair<ChordTypeGroup, const char*>, 4> kGroups = {{
    {ChordTypeGroup::Major, "Major"},
    {ChordTypeGroup::Minor, "Minor"},
    {ChordTypeGroup::Misc, "Misc"},
    {ChordTypeGroup::Seventh, "Seventh"},
}};

// Entries fill a column downwards before starting the next: the entry with index 13 lands in row 0
// of column 1.
constexpr int kRowsPerColumn = 13;

} // namespace

TfrmSelectChordType::TfrmSelectChordType(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName("frmSelectChordType");
    setMouseTracking(true);
    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    layout->addLayout(groups);
    for (const auto& [group, heading] : kGroups)
    {
        auto* box = new QGroupBox(heading, this);
        // Qt sets mouse tracking per widget. Without it here, moves over the box's empty space
        // with no button down would not pass on to the dialog's mouseMoveEvent().
        box->setMouseTracking(true);
        auto* grid = new QGridLayout(box);
        int index = 0;
        for (const ChordTypeEntry& entry : ChordTypeEntries())
        {
            if (entry.group != group)
            {
                continue;
            }
            auto* label = new widgets::ClickableLabel(platform::ToQString(entry.caption), box);
            label->setObjectName(QString("lblChordType%1").arg(entry.number));
            widgets::ShowAsLink(*label, label->font());
            const int number = entry.number;
            connect(label, &widgets::ClickableLabel::Clicked, this,
                    [this, number] { m_presenter.EntryClicked(number); });
            label->setMouseTracking(true);
            label->installEventFilter(this);
            // eventFilter() reads this number back to tell which label the mouse is over.
            label->setProperty("entry", entry.number);
            grid->addWidget(label, index % kRowsPerColumn, index / kRowsPerColumn);
            m_entries[entry.number] = label;
            ++index;
        }
        groups->addWidget(box, 0, Qt::AlignTop);
    }
    m_suggestion = new QLabel(this);
    m_suggestion->setObjectName("lblScaleSuggestion");
    layout->addWidget(m_suggestion);
    auto* close = new QPushButton("Close", this);
    close->setObjectName("BitBtnClose");
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &TfrmSelectChordType::BitBtnCloseClick);
}

std::optional<int> TfrmSelectChordType::ChooseChordType()
{
    m_presenter.Open();
    exec();
    // A negative result stands for no choice; 0 and up are returned as the entry picked.
    const int result = m_presenter.Result();
    return result < 0 ? std::nullopt : std::optional<int>(result);
}

QLabel* TfrmSelectChordType::EntryLabel(int number) const
{
    const auto it = m_entries.find(number);
    return it == m_entries.end() ? nullptr : it->second;
}

void TfrmSelectChordType::Update(const SelectChordTypeScreen& screen)
{
    setWindowTitle(platform::ToQString(screen.caption));
    m_suggestion->setText(platform::ToQString(screen.suggestion));
}

void TfrmSelectChordType::Close(DialogResult result)
{
    // done() doesn't go through the virtual reject(), so ending the dialog here can't loop back
    // into the presenter.
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

bool TfrmSelectChordType::eventFilter(QObject* watched, QEvent* event)
{
    const int number = watched->property("entry").toInt();
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
    {
        m_presenter.EntryHovered(number);
        return event->type() == QEvent::MouseMove; // not the background's move as well
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmSelectChordType::mouseMoveEvent(QMouseEvent* event)
{
    m_presenter.BackgroundHovered();
    QDialog::mouseMoveEvent(event);
}

void TfrmSelectChordType::reject()
{
    // Escape and the title bar's close button arrive here. The base reject() isn't called, so the
    // window is ended by Close() alone.
    m_presenter.CloseClicked();
}

void TfrmSelectChordType::BitBtnCloseClick()
{
    m_presenter.CloseClicked();
}

} // namespace quillon::chords::ui
