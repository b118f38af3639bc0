/*
 * Lays out a fixed-size box with a label and one button, whose click is passed to the onStop hook;
 * the click itself leaves the box open, and without a hook it does nothing.
 */
#include <app/ui/waitform.h>

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon::app::ui
{

TfrmWait::TfrmWait(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmWait");
    setWindowTitle("Please Wait");
    auto* stop = new QPushButton("Stop Calculating Chords", this);
    stop->setObjectName("btnStop");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Calculating chords...", this));
    layout->addWidget(stop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(stop, &QPushButton::clicked, this, &TfrmWait::btnStopClick);
}

void TfrmWait::btnStopClick()
{
    if (onStop)
    {
        onStop();
    }
}

} // namespace quillon::app::ui
