/*
 * Lists the sounds as clickable labels in a grid of groups and forwards single, double and Shift
 * clicks to the presenter with the program number. The constructor builds the whole grid from the
 * sound tables, so Update has only the instruction line to refresh. Execute hands the tab and the
 * note line context to the presenter, waits for the modal loop to end and then asks whether the
 * sound changed. The white backdrop with its fade is painted by the dialog itself.
 */
#include <neck/ui/selectPatch.h>

#include <instrument/Sounds.h>
#include <platform/qt/QtText.h>
#include <widgets/ClickableLabel.h>
#include <widgets/DialogButtons.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::neck::ui
{

using platform::ToQString;

namespace
{

constexpr int kGroupColumns = 4;
constexpr int kSoundsPerGroup = 8;

} // namespace

TfrmSelectPatch::TfrmSelectPatch(midi::TMidiOutputPort& port, platform::UiPump& pump,
                                 const platform::Clock& clock, QWidget* parent)
    : QDialog(parent), m_presenter(*this, port, pump, clock)
{
    setObjectName(QStringLiteral("frmSelectPatch"));
    setWindowTitle(QString());
    setAutoFillBackground(false);
    // Fixed colours, inherited by the labels, keep the text dark on the pale backdrop even when
    // the desktop theme is dark.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto* outer = new QVBoxLayout(this);
    m_instructions = new QLabel(this);
    m_instructions->setObjectName(QStringLiteral("LabelInstructions"));
    QFont bold = m_instructions->font();
    bold.setBold(true);
    m_instructions->setFont(bold);
    outer->addWidget(m_instructions);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(1);
    const int rowsPerGroup = kSoundsPerGroup + 2; // heading, eight sounds, a gap
    for (std::size_t g = 0; g < instrument::kSoundGroups.size(); ++g)
    {
        const int column = static_cast<int>(g) % kGroupColumns;
        // Groups fill the grid row by row. Group 5 goes to column 1 with its heading in grid row
        // 10, its sounds in rows 11 to 18 and the gap in row 19.
        const int top = static_cast<int>(g) / kGroupColumns * rowsPerGroup;
        auto* heading = new QLabel(ToQString(instrument::kSoundGroups[g].heading), this);
        heading->setObjectName(QStringLiteral("LabelGroup%1").arg(g));
        QFont headingFont = heading->font();
        headingFont.setBold(true);
        headingFont.setUnderline(true);
        heading->setFont(headingFont);
        grid->addWidget(heading, top, column);
        for (int i = 0; i < kSoundsPerGroup; ++i)
        {
            // A group is eight consecutive programs from its first one. The number also indexes
            // m_labels without a check, so the table must keep it within 0 to 127.
            const int program = instrument::kSoundGroups[g].firstProgram + i;
            auto* label = new widgets::ClickableLabel(
                QString::fromStdString(instrument::SoundCaption(program)), this);
            label->setObjectName(QStringLiteral("Label%1").arg(program));
            label->SetShiftClicks(true);
            // The program is captured by value, since the loop variable is gone by the time of a
            // click.
            connect(label, &widgets::ClickableLabel::Clicked, this,
                    [this, program] { m_presenter.LabelClicked(program); });
            connect(label, &widgets::ClickableLabel::DoubleClicked, this,
                    [this, program] { m_presenter.LabelDoubleClicked(program); });
            connect(label, &widgets::ClickableLabel::ShiftClicked, this,
                    [this, program] { m_presenter.LabelShiftClicked(program); });
            m_labels[static_cast<std::size_t>(program)] = label;
            grid->addWidget(label, top + 1 + i, column);
        }
        // The last row of the group holds no widget; its minimum height alone separates the group
        // from the one below.
        grid->setRowMinimumHeight(top + rowsPerGroup - 1, 8);
    }
    outer->addLayout(grid);

    auto* bottom = new QHBoxLayout();
    auto* hint = new QLabel(ToQString(instrument::kSoundDialogHint), this);
    hint->setObjectName(QStringLiteral("LabelShiftHint"));
    bottom->addWidget(hint);
    bottom->addStretch(1);
    QPushButton* close =
        widgets::DialogButton(this, QStringLiteral("Close"), QStringLiteral("BitBtnClose"));
    connect(close, &QPushButton::clicked, this, &TfrmSelectPatch::BitBtnCloseClick);
    bottom->addWidget(close);
    outer->addLayout(bottom);
}

void TfrmSelectPatch::Prepare(song::TTabStorage& tab, notation::NoteLineContext context)
{
    m_presenter.Open(tab, std::move(context));
}

bool TfrmSelectPatch::Execute(song::TTabStorage& tab, notation::NoteLineContext context)
{
    Prepare(tab, std::move(context));
    // The result of exec is ignored on purpose: whether the sound changed is the presenter's
    // knowledge, however the dialog was closed.
    exec();
    return m_presenter.SoundChanged();
}

void TfrmSelectPatch::Update(const SelectPatchScreen& screen)
{
    m_instructions->setText(ToQString(screen.instructions));
}

void TfrmSelectPatch::Close(DialogResult result)
{
    // Ends the modal loop in Execute, whose return value does not depend on this result.
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmSelectPatch::reject()
{
    // Esc (and the window's close box) close like OK, without change.
    m_presenter.EscapePressed();
}

void TfrmSelectPatch::BitBtnCloseClick()
{
    m_presenter.CloseClicked();
}

void TfrmSelectPatch::paintEvent(QPaintEvent* event)
{
    // The backdrop behind the labels: white fading into a pale blue at the foot.
    QPainter painter(this);
    // Built anew on each paint from the current height, so the fade follows a resize. The first 60
    // percent stays white: at a height of 500 the blue begins below 300.
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(0.6, Qt::white);
    gradient.setColorAt(1.0, QColor(226, 236, 248));
    painter.fillRect(rect(), gradient);
    // The base class comes last, after the backdrop has covered the whole area; child labels are
    // painted later, on top of it.
    QDialog::paintEvent(event);
}

} // namespace quillon::neck::ui
