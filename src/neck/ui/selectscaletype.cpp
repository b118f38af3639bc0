/*
 * Offers the scale rows as text links in two columns, with a legend and two buttons below. The
 * constructor creates empty links from the presenter's groups and stores them by row number;
 * Update then fills in the captions, at the end of construction and whenever it is called again.
 * Clicks only inform the presenter, and Execute returns its Choice once the modal loop has ended.
 */
#include <neck/ui/selectscaletype.h>

#include <neck/ui/selecttuning.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::neck::ui
{

TfrmSelectScaleType::TfrmSelectScaleType(QWidget* parent) : QDialog(parent), m_presenter(*this)
{
    setObjectName(QStringLiteral("frmSelectScaleType"));
    const SelectScaleTypeScreen& screen = m_presenter.Screen();
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    // Two columns: the major and melodic minor modes, then the rest.
    QVBoxLayout* column = nullptr;
    // Sized by the captions because the groups name their rows by number. Each such number must be
    // below this size, as the store in the loop is unchecked.
    m_rows.resize(screen.rowCaptions.size(), nullptr);
    for (std::size_t g = 0; g < screen.groups.size(); ++g)
    {
        // Group 0 opens the left column and group 2 the right one, which takes all later groups.
        // Since group 0 comes first, column is set before its first use.
        if (g == 0 || g == 2)
        {
            column = new QVBoxLayout;
            column->setSpacing(1);
            columns->addLayout(column);
        }
        auto* heading = new QLabel(QString::fromStdString(screen.groups[g].heading), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        // Only a heading below another group gets the gap, so the tops of both columns stay level.
        column->addSpacing(g == 0 || g == 2 ? 0 : 8);
        column->addWidget(heading);
        for (const int row : screen.groups[g].rows)
        {
            auto* link = new widgets::ClickableLabel(this);
            // Object names count from 1: row 0 is LabelScale1.
            link->setObjectName(QStringLiteral("LabelScale%1").arg(row + 1));
            widgets::ShowAsLink(*link, RowFont());
            connect(link, &widgets::ClickableLabel::Clicked, this,
                    [this, row] { m_presenter.RowClicked(row); });
            column->addWidget(link);
            m_rows[static_cast<std::size_t>(row)] = link;
        }
        // The stretch after a column's last group takes up the spare height, so the shorter column
        // stays packed at the top.
        if (g == 1 || g + 1 == screen.groups.size())
        {
            column->addStretch();
        }
    }
    auto* bottom = new QHBoxLayout;
    for (const std::string& entry : screen.legend)
    {
        bottom->addWidget(new QLabel(QString::fromStdString(entry), this));
        bottom->addSpacing(12);
    }
    bottom->addStretch();
    auto* clear = new QPushButton(QStringLiteral("Clear Scale"), this);
    clear->setObjectName(QStringLiteral("btnClearScale"));
    // Keeps Enter from pressing this button, which would otherwise be auto-default in a dialog.
    clear->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("BitBtnClose"));
    close->setAutoDefault(false);
    bottom->addWidget(clear);
    bottom->addWidget(close);
    layout->addLayout(bottom);
    connect(clear, &QPushButton::clicked, this, &TfrmSelectScaleType::btnClearScaleClick);
    connect(close, &QPushButton::clicked, this, &TfrmSelectScaleType::BitBtnCloseClick);
    Update(screen);
}

void TfrmSelectScaleType::Prepare()
{
    m_presenter.Open();
}

ScaleTypeChoice TfrmSelectScaleType::Execute()
{
    Prepare();
    // The result of exec is not needed, because the choice itself tells the outcomes apart.
    exec();
    return m_presenter.Choice();
}

void TfrmSelectScaleType::Update(const SelectScaleTypeScreen& screen)
{
    setWindowTitle(QString::fromStdString(screen.caption));
    for (std::size_t row = 0; row < m_rows.size() && row < screen.rowCaptions.size(); ++row)
    {
        m_rows[row]->setText(QString::fromStdString(screen.rowCaptions[row]));
    }
}

void TfrmSelectScaleType::Close(DialogResult result)
{
    done(result == DialogResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

void TfrmSelectScaleType::reject()
{
    // Esc and the close box count as a press of Close.
    m_presenter.CloseClicked();
}

void TfrmSelectScaleType::btnClearScaleClick()
{
    m_presenter.ClearScaleClicked();
}

void TfrmSelectScaleType::BitBtnCloseClick()
{
    m_presenter.CloseClicked();
}

} // namespace quillon::neck::ui
