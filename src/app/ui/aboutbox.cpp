/*
 * Builds a small dialog from the title and version the caller hands in, with its widgets stacked
 * in one column. The dialog owns the widgets as their parent, and OK ends it through
 * QDialog::accept.
 */
#include <app/ui/aboutbox.h>

#include <app/ui/AppIcon.h>

#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::app::ui
{

TAboutBox::TAboutBox(const QString& title, const QString& version, QWidget* parent)
    : QDialog(parent)
{
    setObjectName("AboutBox");
    setWindowTitle("About " + title);
    auto* picture = new QLabel(this);
    picture->setObjectName("ProgramIcon");
    picture->setPixmap(AppIcon().pixmap(96, 96));
    picture->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(title, this);
    name->setObjectName("ProductName");
    QFont big = name->font();
    // Sized relative to the label's own font, so the title follows the desktop's setting: 9 points
    // become 15.
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    name->setFont(big);
    name->setAlignment(Qt::AlignCenter);
    auto* versionLabel = new QLabel("Version " + version, this);
    versionLabel->setObjectName("Version");
    versionLabel->setAlignment(Qt::AlignCenter);
    auto* comments = new QLabel("A song-writing program for the guitar.", this);
    comments->setObjectName("Comments");
    comments->setAlignment(Qt::AlignCenter);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("OKButton");
    // The default button also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture);
    layout->addWidget(name);
    layout->addWidget(versionLabel);
    layout->addWidget(comments);
    layout->addSpacing(8);
    layout->addWidget(ok, 0, Qt::AlignCenter);
    // Holds the dialog at the size its contents ask for: a longer title widens it, and the user
    // can't resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace quillon::app::ui
