#include <neck/ui/FretboardWidget.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace quillon::neck::ui
{

namespace
{

QColor ToColour(instrument::Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

QRect ToRect(const NeckRect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

QBrush BrushOf(const NeckShape& shape, const QColor& buttonFace)
{
    switch (shape.fill)
    {
    case ShapeFill::Solid:
        return QBrush(ToColour(shape.brush));
    case ShapeFill::ButtonFace:
        return QBrush(buttonFace);
    case ShapeFill::None:
        break;
    }
    return Qt::NoBrush;
}

} // namespace

FretboardWidget::FretboardWidget(NeckPresenter& presenter, QWidget* parent)
    : QWidget(parent), m_presenter(presenter)
{
    setObjectName(QStringLiteral("PaintBoxInstrument"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PaintArea FretboardWidget::Area() const
{
    return {width(), height(), window() ? window()->width() : width()};
}

void FretboardWidget::Paint(QPainter& painter, const std::vector<NeckShape>& shapes,
                            const QColor& buttonFace)
{
    const QFont normal = painter.font();
    for (const NeckShape& shape : shapes)
    {
        painter.setPen(shape.pen ? QPen(ToColour(shape.penColour), 0) : QPen(Qt::NoPen));
        switch (shape.kind)
        {
        case ShapeKind::Rectangle:
        {
            painter.setRenderHint(QPainter::Antialiasing, false);
            const QRect rect = ToRect(shape.rect);
            if (shape.pen)
            {
                painter.setBrush(BrushOf(shape, buttonFace));
                // The outline lies on the rectangle's own last column and row.
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
            else if (shape.fill != ShapeFill::None)
            {
                painter.fillRect(rect, BrushOf(shape, buttonFace));
            }
            break;
        }
        case ShapeKind::Ellipse:
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setBrush(BrushOf(shape, buttonFace));
            painter.drawEllipse(QRectF(ToRect(shape.rect)).adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case ShapeKind::Line:
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawLine(shape.points[0].x, shape.points[0].y, shape.points[1].x,
                             shape.points[1].y);
            break;
        case ShapeKind::Polygon:
        {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setBrush(BrushOf(shape, buttonFace));
            const QPoint points[] = {{shape.points[0].x, shape.points[0].y},
                                     {shape.points[1].x, shape.points[1].y},
                                     {shape.points[2].x, shape.points[2].y},
                                     {shape.points[3].x, shape.points[3].y}};
            painter.drawPolygon(points, 4);
            break;
        }
        case ShapeKind::Text:
        {
            const QString text = QString::fromStdString(shape.text);
            if (shape.align == TextAlign::Centre)
            {
                QFont small = normal;
                small.setPixelSize(std::clamp(shape.rect.height * 3 / 5, 6, 40));
                painter.setFont(small);
                painter.drawText(ToRect(shape.rect), Qt::AlignCenter, text);
                painter.setFont(normal);
            }
            else
            {
                const Qt::Alignment side =
                    shape.align == TextAlign::Right ? Qt::AlignRight : Qt::AlignLeft;
                painter.drawText(ToRect(shape.rect), side | Qt::AlignTop | Qt::TextDontClip,
                                 text);
            }
            break;
        }
        }
    }
}

void FretboardWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, m_presenter.Drawing(Area()), palette().color(QPalette::Button));
}

void FretboardWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    NeckButton button = NeckButton::Left;
    if (event->button() == Qt::RightButton)
    {
        button = NeckButton::Right;
    }
    else if (event->button() == Qt::MiddleButton)
    {
        button = NeckButton::Middle;
    }
    else if (event->button() != Qt::LeftButton)
    {
        return;
    }
    m_presenter.MouseDown(Area(), at.x(), at.y(), button,
                          event->modifiers().testFlag(Qt::ControlModifier));
}

void FretboardWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    m_presenter.MouseMove(Area(), at.x(), at.y());
}

bool FretboardWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::string hint = m_presenter.HintAt(Area(), help->pos().x(), help->pos().y());
        if (hint.empty())
        {
            QToolTip::hideText();
        }
        else
        {
            QToolTip::showText(help->globalPos(), QString::fromStdString(hint), this);
        }
        return true;
    }
    return QWidget::event(event);
}

} // namespace quillon::neck::ui
