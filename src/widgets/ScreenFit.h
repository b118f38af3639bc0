#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace quillon::widgets
{

// Fits window (a top-level window about to be shown) into area, the free part of its screen: a
// window larger than area becomes as large as area allows, and a dialog's contents then scroll,
// so every control stays in reach on a small or high-density screen (a 1920 x 1080 screen at
// 200 % has 960 x 540 logical pixels). A window that fits keeps its size; either way it is moved
// wholly into area. A main window scrolls its own contents: one too large takes the whole area.
void FitIntoArea(QWidget& window, const QRect& area);

// True once FitIntoArea has put window's contents into a scroll area.
bool ContentsScroll(const QWidget& window);

// Installed on the application, fits every top-level window into its screen's free area each
// time it is shown. A wheel turned over a spin box, slider or list without the focus, where the
// window scrolls, scrolls it instead of changing the control.
class ScreenFit final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace quillon::widgets
