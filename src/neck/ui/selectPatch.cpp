#include <neck/ui/selectPatch.h>

#include <instrument/Sounds.h>
#include <platform/qt/QtText.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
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

SoundLabel::SoundLabel(int program, QWidget* parent)
    : QLabel(QString::fromStdString(instrument::SoundCaption(program)), parent), m_program(program)
{
    setObjectName(QStringLiteral("Label%1").arg(program));
    setCursor(Qt::PointingHandCursor);
}

void SoundLabel::mousePressEvent(QMouseEvent* event)
{
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (button && (event->modifiers() & Qt::ShiftModifier))
    {
        m_pressed = false;
        emit ShiftClicked(m_program);
        return;
    }
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void SoundLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
    {
        emit Clicked(m_program);
    }
}

void SoundLabel::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Only a plain left double click chooses; the second press of any other double click must not
    // count as another (Shift-)click.
    event->accept();
    if (event->button() == Qt::LeftButton && !(event->modifiers() & Qt::ShiftModifier))
    {
        emit DoubleClicked(m_program);
    }
}

TfrmSelectPatch::TfrmSelectPatch(midi::TMidiOutputPort& port, platform::UiPump& pump,
                                 const platform::Clock& clock, QWidget* parent)
    : QDialog(parent), m_presenter(*this, port, pump, clock)
{
    setObjectName(QStringLiteral("frmSelectPatch"));
    setWindowTitle(QString());
    setAutoFillBackground(false);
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
            const int program = instrument::kSoundGroups[g].firstProgram + i;
            auto* label = new SoundLabel(program, this);
            connect(label, &SoundLabel::Clicked, this,
                    [this](int p) { m_presenter.LabelClicked(p); });
            connect(label, &SoundLabel::DoubleClicked, this,
                    [this](int p) { m_presenter.LabelDoubleClicked(p); });
            connect(label, &SoundLabel::ShiftClicked, this,
                    [this](int p) { m_presenter.LabelShiftClicked(p); });
            m_labels[static_cast<std::size_t>(program)] = label;
            grid->addWidget(label, top + 1 + i, column);
        }
        grid->setRowMinimumHeight(top + rowsPerGroup - 1, 8);
    }
    outer->addLayout(grid);

    auto* bottom = new QHBoxLayout();
    auto* hint = new QLabel(ToQString(instrument::kSoundDialogHint), this);
    hint->setObjectName(QStringLiteral("LabelShiftHint"));
    bottom->addWidget(hint);
    bottom->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BitBtnClose"));
    close->setAutoDefault(false);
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
    exec();
    return m_presenter.SoundChanged();
}

void TfrmSelectPatch::Update(const SelectPatchScreen& screen)
{
    m_instructions->setText(ToQString(screen.instructions));
}

void TfrmSelectPatch::Close(DialogResult result)
{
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
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0.0, Qt::white);
    gradient.setColorAt(0.6, Qt::white);
    gradient.setColorAt(1.0, QColor(226, 236, 248));
    painter.fillRect(rect(), gradient);
    QDialog::paintEvent(event);
}

} // namespace quillon::neck::ui
