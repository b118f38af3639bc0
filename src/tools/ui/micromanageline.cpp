/*
 * Edits one note line through a column of lists per slot: fret, duration and volume, with a
 * fingering list that is filled but stays hidden. Execute opens the presenter with the line, runs
 * the dialog and returns the presenter's line text if it was accepted. Each user change goes to
 * the presenter with its column, and Update copies the resulting screen into the widgets and lays
 * them out again. List positions and note values differ by a fixed offset, which the signal
 * handlers and Update apply in opposite directions.
 */
#include <tools/ui/micromanageline.h>

#include <widgets/DialogButtons.h>

#include <platform/qt/QtText.h>

#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quillon::tools::ui
{

namespace
{

constexpr int kMargin = 10;
constexpr int kLineTop = 10;
constexpr int kLineHeight = 28;
constexpr int kTitleTop = 50;
constexpr int kRowTop = 72;
constexpr int kRowHeight = 30;
constexpr int kLabelWidth = 70;
constexpr int kColumnWidth = 76;
constexpr int kColumnGap = 6;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kShownRows = 3; // Note, Duration, Volume; Fingering is hidden

QComboBox* List(QWidget* parent, const QString& name, const std::vector<std::string>& items,
                bool editable)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(editable);
    list->setMaxVisibleItems(20);
    for (const std::string& item : items)
    {
        list->addItem(platform::ToQString(item));
    }
    return list;
}

// An index of -1 leaves the list with nothing selected.
void SetIndex(QComboBox* list, int index)
{
    if (list->currentIndex() != index)
    {
        list->setCurrentIndex(index);
    }
}

} // namespace

TFrmMicroManage::TFrmMicroManage(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName(QStringLiteral("FrmMicroManage"));
    m_line = new QLabel(this);
    m_line->setObjectName(QStringLiteral("labelQVGLine"));
    m_line->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_line->setAlignment(Qt::AlignCenter);
    m_line->setTextInteractionFlags(Qt::TextSelectableByMouse);

    for (std::size_t row = 0; row < m_rowLabels.size(); ++row)
    {
        m_rowLabels[row] = new QLabel(platform::ToQString(kMicroManageRowLabels[row]), this);
    }
    // The last label belongs to the fingering row, whose lists are hidden too; LayOut places only
    // the first kShownRows labels.
    m_rowLabels.back()->hide();

    const std::vector<std::string> frets = FretItems();
    const std::vector<std::string> durations = DurationItems();
    const std::vector<std::string> volumes = VolumeItems();
    const std::vector<std::string> fingerings = FingeringItems();
    for (int column = 0; column < notation::kSlotCount; ++column)
    {
        ColumnWidgets& widgets = m_columns[static_cast<std::size_t>(column)];
        const int n = column + 1;
        widgets.title = new QLabel(this);
        widgets.title->setAlignment(Qt::AlignCenter);
        widgets.fret = List(this, QStringLiteral("cboFretNumber%1").arg(n), frets, false);
        widgets.duration = List(this, QStringLiteral("cboDur%1").arg(n), durations, true);
        // Without this, pressing Enter on a typed duration would add it to that column's list.
        widgets.duration->setInsertPolicy(QComboBox::NoInsert);
        widgets.volume = List(this, QStringLiteral("cboVol%1").arg(n), volumes, false);
        widgets.fingering = List(this, QStringLiteral("cboFingering%1").arg(n), fingerings, false);
        widgets.fingering->hide();

        // activated and textEdited: the user's changes only, never the copies Update makes.
        connect(widgets.fret, &QComboBox::activated, this,
                [this, column](int index) { m_presenter.NoteChanged(column, index - 1); });
        // activated delivers only an index, while the presenter takes the duration as text, the
        // same form a typed one has.
        connect(widgets.duration, &QComboBox::activated, this,
                [this, column](int index) {
                    m_presenter.DurationChanged(
                        column, Column(column).duration->itemText(index).toStdString());
                });
        connect(widgets.duration->lineEdit(), &QLineEdit::textEdited, this,
                [this, column](const QString& text)
                { m_presenter.DurationChanged(column, text.toStdString()); });
        // Volumes count from 1, so the first entry, index 0, is volume 1.
        connect(widgets.volume, &QComboBox::activated, this,
                [this, column](int index) { m_presenter.VolumeChanged(column, index + 1); });
    }

    m_ok = widgets::DialogButton(this, QStringLiteral("OK"), QStringLiteral("BitBtnOK"), true);
    m_cancel =
        widgets::DialogButton(this, QStringLiteral("Cancel"), QStringLiteral("BitBtnCancel"));
    connect(m_ok, &QPushButton::clicked, this, &TFrmMicroManage::BitBtnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &TFrmMicroManage::BitBtnCancelClick);
}

void TFrmMicroManage::Prepare(const notation::NoteLineContext& context, std::string_view line)
{
    m_presenter.Open(context, line);
}

std::optional<std::string> TFrmMicroManage::Execute(const notation::NoteLineContext& context,
                                                    std::string_view line)
{
    Prepare(context, line);
    // Cancelling gives nullopt, so the caller can tell it from an accepted line that did not
    // change.
    if (exec() != QDialog::Accepted)
    {
        return std::nullopt;
    }
    return m_presenter.LineText();
}

// Places everything by hand and fixes the window size to fit. Only columns 0 to visibleColumns - 1
// get a position, so the columns the screen marks visible must be exactly those.
void TFrmMicroManage::LayOut(int visibleColumns)
{
    // There is one gap fewer than columns: 6 columns take 6 * 82 - 6 = 486, which makes the dialog
    // 10 + 70 + 486 + 10 = 576 wide.
    const int columnsWidth = visibleColumns * (kColumnWidth + kColumnGap) - kColumnGap;
    const int width = kMargin + kLabelWidth + columnsWidth + kMargin;
    // The button row starts at 72 + 3 * 30 + 10 = 172, so a fourth shown row would move it and the
    // window's bottom edge down by 30.
    const int buttonsTop = kRowTop + kShownRows * kRowHeight + kMargin;
    setFixedSize(width, buttonsTop + kButtonHeight + kMargin);
    m_line->setGeometry(kMargin, kLineTop, width - 2 * kMargin, kLineHeight);
    for (int row = 0; row < kShownRows; ++row)
    {
        m_rowLabels[static_cast<std::size_t>(row)]->setGeometry(kMargin, kRowTop + row * kRowHeight,
                                                                kLabelWidth, kButtonHeight);
    }
    for (int column = 0; column < visibleColumns; ++column)
    {
        const ColumnWidgets& widgets = Column(column);
        const int left = kMargin + kLabelWidth + column * (kColumnWidth + kColumnGap);
        widgets.title->setGeometry(left, kTitleTop, kColumnWidth, 20);
        widgets.fret->setGeometry(left, kRowTop, kColumnWidth, kButtonHeight);
        widgets.duration->setGeometry(left, kRowTop + kRowHeight, kColumnWidth, kButtonHeight);
        widgets.volume->setGeometry(left, kRowTop + 2 * kRowHeight, kColumnWidth, kButtonHeight);
    }
    // OK and Cancel at the right edge.
    m_ok->setGeometry(width - kMargin - kButtonWidth, buttonsTop, kButtonWidth, kButtonHeight);
    // At width 576, OK starts at 491 and Cancel at 406, ending at 481, which leaves a gap of one
    // margin between them.
    m_cancel->setGeometry(width - 2 * (kMargin + kButtonWidth), buttonsTop, kButtonWidth,
                          kButtonHeight);
}

void TFrmMicroManage::Update(const MicroManageScreen& screen)
{
    setWindowTitle(platform::ToQString(screen.caption));
    m_line->setText(platform::ToQString(screen.lineText));
    for (int column = 0; column < notation::kSlotCount; ++column)
    {
        const MicroManageColumn& shown = screen.columns[static_cast<std::size_t>(column)];
        const ColumnWidgets& widgets = Column(column);
        // The casts give the braced list a single element type, which the loop could not deduce
        // from QLabel and QComboBox pointers. The fingering list is left out because setVisible
        // would show it.
        for (QWidget* widget :
             {static_cast<QWidget*>(widgets.title), static_cast<QWidget*>(widgets.fret),
              static_cast<QWidget*>(widgets.duration), static_cast<QWidget*>(widgets.volume)})
        {
            widget->setVisible(shown.visible);
        }
        widgets.title->setText(platform::ToQString(shown.title));
        // Reverses the handler's offset: fret -1 selects entry 0 and fret 12 selects entry 13.
        SetIndex(widgets.fret, shown.fret + 1);
        const QString duration = platform::ToQString(shown.duration);
        // Rewriting the same text would move the cursor to the end while the user is typing in the
        // field.
        if (widgets.duration->currentText() != duration)
        {
            widgets.duration->setEditText(duration);
        }
        SetIndex(widgets.volume, shown.volume - 1);
        // findText returns -1 for a text not in the list, which clears the selection.
        widgets.fingering->setCurrentIndex(
            widgets.fingering->findText(platform::ToQString(shown.fingering)));
        widgets.duration->setEnabled(shown.durationEnabled);
        widgets.volume->setEnabled(shown.volumeEnabled);
    }
    // With 0 columns the width sum would count a gap of -6 and make the dialog narrower than its
    // label column and margins, so at least one column is laid out.
    LayOut(std::max(1, screen.visibleColumns));
}

void TFrmMicroManage::Close(notation::DialogResult result)
{
    done(result == notation::DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmMicroManage::showEvent(QShowEvent* event)
{
    // The base class may position the dialog itself, so it runs before the move that centres it.
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        // Uses the area free of taskbars and docks: 1920 by 1040 at the origin has its centre at
        // (959, 519), and a dialog of 576 by 207 has its own at (287, 103), so it moves to (672,
        // 416).
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TFrmMicroManage::reject()
{
    // Escape and the close box only notify the presenter; exec returns once it calls Close.
    m_presenter.CancelClicked();
}

void TFrmMicroManage::BitBtnOKClick()
{
    m_presenter.OkClicked();
}

void TFrmMicroManage::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

} // namespace quillon::tools::ui
