/*
 * Lets the user set a tuning string by string from drop-down lists or pick a whole row from a set
 * of links. The constructor makes a fixed stock of lists, labels and buttons; Update gives them
 * their texts, visibility and most of their positions from the presenter's screen. User actions go
 * to the presenter, and Execute reports whether the dialog was accepted. RowFont also serves the
 * scale-type dialog.
 */
#include <neck/ui/selecttuning.h>

#include <widgets/ClickableLabel.h>
#include <widgets/DialogButtons.h>

#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace quillon::neck::ui
{

namespace
{

constexpr int kMargin = 10;
constexpr int kListTop = 10;
constexpr int kListWidth = 70;
constexpr int kListGap = 8;
constexpr int kRowsTop = 46;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kPlayWidth = 100;

} // namespace

QFont RowFont()
{
    // The system's fixed-pitch font lines up captions that are padded with spaces; the pixel size
    // makes it independent of the screen's DPI.
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

TfrmSelectTuning::TfrmSelectTuning(midi::TMidiOutputPort& port, platform::UiPump& pump,
                                   const platform::Clock& clock, QWidget* parent)
    : QDialog(parent), m_presenter(*this, port, pump, clock)
{
    setObjectName(QStringLiteral("frmSelectTuning"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(241, 251, 248));
    setPalette(palette);
    setAutoFillBackground(true);

    const QFont fixed = RowFont();
    // Slots are laid out from right to left: the last slot's list starts at x = 10, the one before
    // it at 88, and slot 0 is the rightmost.
    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cboStr%1").arg(slot + 1));
        list->setFont(fixed);
        for (int index = 0; index < instrument::kPickListEntries; ++index)
        {
            list->addItem(QString::fromStdString(instrument::PickListEntry(slot, index)));
        }
        list->setMaxVisibleItems(20);
        // Lowest string at the left: cboStr6 first.
        list->setGeometry(kMargin + (instrument::kSlotCount - 1 - slot) * (kListWidth + kListGap),
                          kListTop, kListWidth, kButtonHeight);
        // activated: the user's pick only, never the copies Update makes.
        connect(list, &QComboBox::activated, this,
                [this, slot](int index) { m_presenter.ListChanged(slot, index); });
        m_lists[static_cast<std::size_t>(slot)] = list;
    }

    for (std::size_t i = 0; i < m_rowLabels.size(); ++i)
    {
        auto* label = new widgets::ClickableLabel(this);
        label->setObjectName(QStringLiteral("LabelRow%1").arg(i + 1));
        widgets::ShowAsLink(*label, fixed);
        label->hide();
        // A tag of -1 marks a label that shows no row.
        m_rowTags[i] = -1;
        // Captures the label's position and reads the tag at the time of the click, because Update
        // may give the same label a different row.
        connect(label, &widgets::ClickableLabel::Clicked, this,
                [this, i] { RowLabelClick(m_rowTags[i]); });
        m_rowLabels[i] = label;
    }

    m_play =
        widgets::DialogButton(this, QStringLiteral("Play Tuning"), QStringLiteral("btnPlayTuning"));
    m_ok = widgets::DialogButton(this, QStringLiteral("OK"), QStringLiteral("BitBtnOK"), true);
    m_cancel =
        widgets::DialogButton(this, QStringLiteral("Cancel"), QStringLiteral("BitBtnCancel"));
    connect(m_play, &QPushButton::clicked, this, &TfrmSelectTuning::btnPlayTuningClick);
    connect(m_ok, &QPushButton::clicked, this, &TfrmSelectTuning::BitBtnOKClick);
    connect(m_cancel, &QPushButton::clicked, this, &TfrmSelectTuning::BitBtnCancelClick);
}

void TfrmSelectTuning::Prepare(song::TTabStorage& tab)
{
    m_presenter.Open(tab);
}

bool TfrmSelectTuning::Execute(song::TTabStorage& tab)
{
    Prepare(tab);
    // Only a Close with Ok makes this true; Cancel, Esc and the close box go through the presenter
    // first.
    return exec() == QDialog::Accepted;
}

void TfrmSelectTuning::Update(const SelectTuningScreen& screen)
{
    setWindowTitle(QString::fromStdString(screen.caption));
    setFixedSize(screen.layout.width, screen.layout.height);

    for (int slot = 0; slot < instrument::kSlotCount; ++slot)
    {
        QComboBox* list = m_lists[static_cast<std::size_t>(slot)];
        // A hidden list still receives its index below, so it is up to date when shown again.
        list->setVisible(screen.listShown[static_cast<std::size_t>(slot)]);
        const int index = screen.listIndices[static_cast<std::size_t>(slot)];
        if (list->currentIndex() != index)
        {
            list->setCurrentIndex(index);
        }
    }

    // Two columns below the lists, filled top to bottom, the left column first.
    const int rowCount = static_cast<int>(screen.rows.size());
    // Rounded up, so the left column takes the odd row: 7 rows split into 4 and 3.
    const int perColumn = (rowCount + 1) / 2;
    // Three margins: at the left, between the columns and at the right. A width of 500 gives
    // columns of 235.
    const int columnWidth = (screen.layout.width - 3 * kMargin) / 2;
    // As tall as the font needs, but never running into the buttons.
    const int room = screen.layout.buttonsTop - kRowsTop - 4;
    // With the buttons at 300 the room is 250, so 20 rows a column get at most 12 pixels each. The
    // max avoids a division by zero when there are no rows.
    const int lineHeight =
        std::min(QFontMetrics(RowFont()).height() + 1, room / std::max(perColumn, 1));
    for (std::size_t i = 0; i < m_rowLabels.size(); ++i)
    {
        widgets::ClickableLabel* label = m_rowLabels[i];
        // Surplus labels are emptied and hidden. With no rows at all each label leaves here, so
        // the divisions by perColumn below never see zero.
        if (i >= screen.rows.size())
        {
            m_rowTags[i] = -1;
            label->clear();
            label->hide();
            continue;
        }
        const int n = static_cast<int>(i);
        m_rowTags[i] = screen.rows[i].row;
        label->setText(QString::fromStdString(screen.rows[i].text));
        // Quotient and remainder give column and line: with 4 rows a column, n = 5 is the second
        // line of the right column.
        label->setGeometry(kMargin + (n / perColumn) * (columnWidth + kMargin),
                           kRowsTop + (n % perColumn) * lineHeight, columnWidth, lineHeight);
        label->show();
    }

    const int top = screen.layout.buttonsTop;
    m_play->setGeometry(kMargin, top, kPlayWidth, kButtonHeight);
    m_ok->setGeometry(screen.layout.okLeft, top, kButtonWidth, kButtonHeight);
    // Cancel stands left of OK with one margin between them: for okLeft 400 it spans 315 to 390.
    m_cancel->setGeometry(screen.layout.okLeft - kMargin - kButtonWidth, top, kButtonWidth,
                          kButtonHeight);
}

void TfrmSelectTuning::Close(DialogResult result)
{
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmSelectTuning::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
    {
        // Centres on the part of the primary screen not taken by task bars or docks. This runs on
        // each show, so an earlier position is not kept.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void TfrmSelectTuning::reject()
{
    m_presenter.CancelClicked(); // Esc and the close box cancel like the Cancel button
}

void TfrmSelectTuning::BitBtnOKClick()
{
    m_presenter.OkClicked();
}

void TfrmSelectTuning::BitBtnCancelClick()
{
    m_presenter.CancelClicked();
}

void TfrmSelectTuning::RowLabelClick(int row)
{
    // Receives the row number from the label's tag, not the label's position.
    m_presenter.RowClicked(row);
}

void TfrmSelectTuning::btnPlayTuningClick()
{
    m_presenter.PlayTuningClicked();
}

} // namespace quillon::neck::ui
