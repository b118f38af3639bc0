#include <widgets/ScreenFit.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace quillon::widgets
{
namespace
{

constexpr char kScrollAreaName[] = "ScreenFitScrollArea";
// The smallest a fitted dialog may be made by hand.
constexpr QSize kSmallest(160, 120);

// A control whose value a wheel turned over it changes.
bool ChangesByWheel(QObject* watched)
{
    return qobject_cast<QAbstractSpinBox*>(watched) || qobject_cast<QComboBox*>(watched) ||
           (qobject_cast<QAbstractSlider*>(watched) && !qobject_cast<QScrollBar*>(watched));
}

// Such a control without the focus, in a scroll area that can scroll: the wheel turned to scroll
// a small window must not change the values it passes over.
bool WheelScrollsPast(QObject* watched)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control == nullptr || !ChangesByWheel(watched) || control->hasFocus())
    {
        return false;
    }
    for (QWidget* above = control->parentWidget(); above; above = above->parentWidget())
    {
        if (auto* area = qobject_cast<QScrollArea*>(above))
        {
            return area->verticalScrollBar()->maximum() > 0 ||
                   area->horizontalScrollBar()->maximum() > 0;
        }
    }
    return false;
}

QScrollArea* ScrollAreaOf(const QWidget& window)
{
    return window.findChild<QScrollArea*>(kScrollAreaName, Qt::FindDirectChildrenOnly);
}

QMargins OwnFrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    return {std::max(inner.left() - frame.left(), 0), std::max(inner.top() - frame.top(), 0),
            std::max(frame.right() - inner.right(), 0),
            std::max(frame.bottom() - inner.bottom(), 0)};
}

// What the window manager's frame adds around the window. Until it has framed a window shown for
// the first time, the frame of the window it belongs to tells what its own will be.
QMargins FrameMargins(const QWidget& window)
{
    const QMargins own = OwnFrameMargins(window);
    if (!own.isNull() || window.parentWidget() == nullptr)
    {
        return own;
    }
    return OwnFrameMargins(*window.parentWidget()->window());
}

// The room the window itself has inside area once its frame is counted.
QSize Room(const QWidget& window, const QRect& area)
{
    return area.size().shrunkBy(FrameMargins(window)).expandedTo(kSmallest);
}

// The size the scrolled contents need: what their layout asks for, or, for widgets placed by
// hand, the rectangle round them with the same margin on the far sides as on the near ones.
QSize NeededSize(const QWidget& contents)
{
    if (contents.layout())
    {
        return contents.layout()->totalSizeHint().expandedTo(contents.layout()->totalMinimumSize());
    }
    const QRect used = contents.childrenRect();
    return QSize(used.right() + 1 + std::max(used.left(), 0),
                 used.bottom() + 1 + std::max(used.top(), 0));
}

// Moves everything the window shows into a scroll area that fills it: its layout with the
// widgets it manages, and the widgets placed by hand at their places, each as shown or hidden
// as it was. Windows the window owns (its own dialogs) stay where they are.
void MoveIntoScrollArea(QWidget& window)
{
    auto* contents = new QWidget;
    contents->setObjectName("ScreenFitContents");
    std::vector<QWidget*> placed;
    for (QObject* child : window.children())
    {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow())
        {
            placed.push_back(widget);
        }
    }
    if (QLayout* layout = window.layout())
    {
        // Taking the layout takes the widgets it manages along.
        contents->setLayout(layout);
    }
    for (QWidget* widget : placed)
    {
        if (widget->parentWidget() != &window)
        {
            continue;
        }
        const bool hidden = widget->isHidden();
        const QRect place = widget->geometry();
        widget->setParent(contents);
        widget->setGeometry(place);
        widget->setVisible(!hidden);
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(kScrollAreaName);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    auto* fill = new QVBoxLayout(&window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area);
}

void MoveInto(QWidget& window, const QRect& area)
{
    const QRect frame(window.pos(), window.size().grownBy(FrameMargins(window)));
    const int x = std::clamp(frame.left(), area.left(),
                             std::max(area.right() + 1 - frame.width(), area.left()));
    const int y = std::clamp(frame.top(), area.top(),
                             std::max(area.bottom() + 1 - frame.height(), area.top()));
    if (x != frame.left() || y != frame.top())
    {
        window.move(x, y);
    }
}

} // namespace

bool ContentsScroll(const QWidget& window)
{
    return ScrollAreaOf(window) != nullptr;
}

void FitIntoArea(QWidget& window, const QRect& area)
{
    const QSize room = Room(window, area);
    const bool mainWindow = qobject_cast<QMainWindow*>(&window) != nullptr;
    QScrollArea* scroll = ScrollAreaOf(window);
    if (scroll == nullptr && window.width() <= room.width() && window.height() <= room.height())
    {
        MoveInto(window, area);
        return;
    }
    // A window whose layout can shrink far enough only shrinks; one that cannot scrolls.
    const QSize smallest = window.minimumSize().expandedTo(window.minimumSizeHint());
    if (scroll == nullptr && !mainWindow &&
        (smallest.width() > room.width() || smallest.height() > room.height()))
    {
        MoveIntoScrollArea(window);
        scroll = ScrollAreaOf(window);
    }
    if (scroll == nullptr)
    {
        // A main window too large for a small screen takes all of it.
        const QSize size = mainWindow ? room : window.size().boundedTo(room);
        window.resize(size.expandedTo(window.minimumSize()));
        MoveInto(window, area);
        return;
    }
    // As large as the contents need now, within the room, with room for a scroll bar across
    // the way the contents do not fit.
    QWidget* contents = scroll->widget();
    QSize needed = NeededSize(*contents);
    if (!contents->layout())
    {
        // A window that fixed its own size (it lays its controls out by hand) says how large
        // they need it.
        if (window.minimumSize() == window.maximumSize())
        {
            needed = needed.expandedTo(window.size());
        }
        contents->setMinimumSize(needed);
    }
    const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll);
    const QSize wanted(needed.width() + (needed.height() > room.height() ? bar : 0),
                       needed.height() + (needed.width() > room.width() ? bar : 0));
    window.setMinimumSize(kSmallest.boundedTo(room));
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(wanted.boundedTo(room));
    MoveInto(window, area);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Polish && ChangesByWheel(watched))
    {
        // A wheel would give such a control the focus before any filter sees it.
        auto* control = static_cast<QWidget*>(watched);
        if (control->focusPolicy() == Qt::WheelFocus)
        {
            control->setFocusPolicy(Qt::StrongFocus);
        }
    }
    if (event->type() == QEvent::Wheel && WheelScrollsPast(watched))
    {
        event->ignore(); // on to the scroll area around it
        return true;
    }
    const bool shown = event->type() == QEvent::Show;
    const bool resized = event->type() == QEvent::Resize;
    if (!shown && !resized)
    {
        return false;
    }
    auto* window = qobject_cast<QWidget*>(watched);
    if (window == nullptr || !window->isWindow() || window->screen() == nullptr ||
        (window->windowFlags() & Qt::WindowType_Mask) == Qt::ToolTip ||
        (window->windowFlags() & Qt::WindowType_Mask) == Qt::Popup)
    {
        return false;
    }
    const QRect area = window->screen()->availableGeometry();
    if (shown)
    {
        FitIntoArea(*window, area);
    }
    else if (window->isVisible() && ContentsScroll(*window))
    {
        // A fitted dialog that sized itself anew while open (it lays its rows out again) is
        // fitted again once it has done so.
        const QSize room = Room(*window, area);
        if (window->width() > room.width() || window->height() > room.height())
        {
            QTimer::singleShot(0, window, [window, area] { FitIntoArea(*window, area); });
        }
    }
    return false;
}

} // namespace quillon::widgets
