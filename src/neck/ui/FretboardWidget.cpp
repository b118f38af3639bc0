/*
 * Paints a display list of simple shapes and passes mouse and hint events to the presenter that
 * made the list. Each paint and each event computes the area afresh, so drawing and hit testing
 * use the same geometry even after a resize. Painting goes through the shapes in list order, so
 * later ones cover earlier ones. Text layouts are cached across paints, keyed by font and text,
 * since laying out text costs far more than drawing it again.
 */
#include <neck/ui/FretboardWidget.h>

#include <widgets/QtColours.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace quillon::neck::ui
{

namespace
{

QRect ToRect(const NeckRect& r)
{
    return QRect(r.x, r.y, r.width, r.height);
}

// ShapeFill::None leaves the switch and gives the empty brush, so ellipses and polygons can set
// the result without a test of their own.
QBrush BrushOf(const NeckShape& shape, const QColor& buttonFace)
{
    switch (shape.fill)
    {
    case ShapeFill::Solid:
        return QBrush(widgets::ToQColor(shape.brush));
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
    // Without tracking, Qt sends move events only while a button is held, and hovering would not
    // reach the presenter.
    setMouseTracking(true);
    // The display list need not cover the whole widget, so Qt has to erase the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

PaintArea FretboardWidget::Area() const
{
    return {width(), height(), window() ? window()->width() : width()};
}

const QStaticText& FretboardWidget::TextCache::Get(const QFont& font, const QString& text)
{
    // The font is part of the key because the same text has another size and layout in another
    // font. Entries stay for the life of the cache.
    const QString key = font.key() + QLatin1Char('|') + text;
    auto found = m_texts.find(key);
    if (found == m_texts.end())
    {
        QStaticText prepared(text);
        // Plain text keeps Qt from reading a label as markup. The format is set before prepare,
        // which does the layout for the font the text will be drawn with; drawing in a different
        // font would force a new layout.
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
        found = m_texts.insert(key, prepared);
    }
    // The reference points into the hash, and a later insertion may move its entries, so callers
    // use it before they call Get again.
    return *found;
}

void FretboardWidget::Paint(QPainter& painter, const std::vector<NeckShape>& shapes,
                            const QColor& buttonFace, TextCache& texts)
{
    // Rectangles are filled, outlines included, as solid spans: the raster engine's fastest
    // path, and exactly the pixels the display list names.
    const QFont normal = painter.font();
    QFont label = normal;
    // Font sizes are clamped to 6 or more, so -1 matches none of them and the first centred text
    // sets the size.
    int labelPixels = -1;
    bool antialiased = false;
    // Changes the render hint only when it differs from the last one set. The flag starts as
    // false, which is why the painter is set to false before the loop: the two must agree from the
    // start.
    const auto antialias = [&](bool on)
    {
        if (on != antialiased)
        {
            antialiased = on;
            painter.setRenderHint(QPainter::Antialiasing, on);
        }
    };
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const NeckShape& shape : shapes)
    {
        switch (shape.kind)
        {
        case ShapeKind::Rectangle:
        {
            const QRect rect = ToRect(shape.rect);
            if (rect.isEmpty())
            {
                break;
            }
            // A small outlined square: the outline's colour under a fill one pixel inside.
            constexpr int kSmall = 64 * 64;
            // Two fills replace the fill and four edge strips of the general case. Both sides must
            // exceed 2 so that something is left inside: 3 x 3 leaves a single pixel. An unfilled
            // shape can't come this way, because the first fill would cover its interior with the
            // outline's colour.
            if (shape.pen && shape.fill != ShapeFill::None && rect.width() > 2 &&
                rect.height() > 2 && rect.width() * rect.height() <= kSmall)
            {
                painter.fillRect(rect, widgets::ToQColor(shape.penColour));
                painter.fillRect(rect.adjusted(1, 1, -1, -1), BrushOf(shape, buttonFace));
                break;
            }
            if (shape.fill != ShapeFill::None)
            {
                painter.fillRect(rect, BrushOf(shape, buttonFace));
            }
            if (shape.pen)
            {
                const QColor pen = widgets::ToQColor(shape.penColour);
                // QRect's bottom() and right() name the last pixel inside the rectangle, so all
                // four strips stay within it.
                painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), pen);
                painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), pen);
                painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), pen);
                painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), pen);
            }
            break;
        }
        case ShapeKind::Ellipse:
            antialias(true);
            // A pen of width 0 is cosmetic: one pixel wide whatever the painter's scale.
            painter.setPen(shape.pen ? QPen(widgets::ToQColor(shape.penColour), 0)
                                     : QPen(Qt::NoPen));
            painter.setBrush(BrushOf(shape, buttonFace));
            // The outline is centred on the path, so the path is moved in by half its width. A box
            // from 0 to 10 gives a path from 0.5 to 9.5, and the stroke ends exactly at the box's
            // edges.
            painter.drawEllipse(QRectF(ToRect(shape.rect)).adjusted(0.5, 0.5, -0.5, -0.5));
            break;
        case ShapeKind::Line:
            antialias(false);
            painter.setPen(QPen(widgets::ToQColor(shape.penColour), 0));
            painter.drawLine(shape.points[0].x, shape.points[0].y, shape.points[1].x,
                             shape.points[1].y);
            break;
        case ShapeKind::Polygon:
        {
            antialias(false);
            painter.setPen(shape.pen ? QPen(widgets::ToQColor(shape.penColour), 0)
                                     : QPen(Qt::NoPen));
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
            painter.setPen(widgets::ToQColor(shape.penColour));
            const QRect box = ToRect(shape.rect);
            if (shape.align == TextAlign::Centre)
            {
                // Every label of a board has the same height: one font for all of them.
                const int pixels = std::clamp(shape.rect.height * 3 / 5, 6, 40);
                if (pixels != labelPixels)
                {
                    labelPixels = pixels;
                    label.setPixelSize(pixels);
                }
                painter.setFont(label);
                const QStaticText& prepared = texts.Get(label, text);
                const QSizeF size = prepared.size();
                // A text larger than its box gets a negative offset and overhangs equally on both
                // sides; nothing is clipped or shortened here.
                painter.drawStaticText(QPointF(box.left() + (box.width() - size.width()) / 2,
                                               box.top() + (box.height() - size.height()) / 2),
                                       prepared);
                // Left- and right-aligned texts are laid out for the normal font and set no font
                // themselves, so it must be back in place before the next shape.
                painter.setFont(normal);
            }
            else
            {
                const QStaticText& prepared = texts.Get(normal, text);
                // right() is the last pixel inside, so 1 is added to reach the edge: a box at 10
                // with width 30 has right() 39, and the text ends at 40.
                const qreal x = shape.align == TextAlign::Right
                                    ? box.right() + 1 - prepared.size().width()
                                    : box.left();
                painter.drawStaticText(QPointF(x, box.top()), prepared);
            }
            break;
        }
        }
    }
}

void FretboardWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    Paint(painter, m_presenter.Drawing(Area()), palette().color(QPalette::Button), m_texts);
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
        // Extra buttons, such as back and forward, never reach the presenter.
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
            // Takes down a hint left from an earlier position once the mouse rests where there is
            // none.
            QToolTip::hideText();
        }
        else
        {
            QToolTip::showText(help->globalPos(), QString::fromStdString(hint), this);
        }
        return true;
    }
    // The base class dispatches paint, mouse and all other events to their handlers, so whatever
    // is not handled above must go on to it.
    return QWidget::event(event);
}

} // namespace quillon::neck::ui
