/*
 * Builds the outlines of notes and rests from ellipses, strokes and curves in one design square
 * and turns them into icons. NotePath and RestPath shape the parts with the small helpers and join
 * them through Add, so a glyph ends up as a single path. NoteIcon and RestIcon hand that path to a
 * GlyphEngine, which scales it only when painting, takes the colour from the application palette
 * at that moment and keeps the finished pixmaps for later requests.
 */
#include <neck/ui/NoteGlyphs.h>

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPalette>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace quillon::neck::ui
{

namespace
{

// Side of the design square; the coordinates below are in these units, with y growing downwards.
constexpr qreal kDesign = 24.0;

// A stroke of width w along a path, as a filled outline, so every glyph is one fill.
QPainterPath Stroke(const QPainterPath& path, qreal width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // Flat caps end a stroke exactly at its end points, so a stem drawn up to y = 2.5 does not
    // stick out above its first flag.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// The glyph's parts are joined, not overlaid, so a hollow head stays hollow under any fill rule.
void Add(QPainterPath& path, const QPainterPath& part)
{
    path = path.isEmpty() ? part : path.united(part);
}

QPainterPath Rect(const QRectF& rect)
{
    QPainterPath path;
    path.addRect(rect);
    return path;
}

QPainterPath Line(QPointF from, QPointF to, qreal width)
{
    QPainterPath path(from);
    path.lineTo(to);
    return Stroke(path, width);
}

// A tilted oval note head; hollow for the whole and the half note.
QPainterPath Head(QPointF centre, qreal rx, qreal ry, bool hollow)
{
    QPainterPath outer;
    outer.addEllipse(QPointF(0, 0), rx, ry);
    if (hollow)
    {
        // The hole is turned 25 degrees against the head, which is then turned back 20 as a whole,
        // so the hole ends up nearly level inside a tilted oval. For the whole note (5.0 by 3.4)
        // its radii are 3.1 and 1.7.
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), rx * 0.62, ry * 0.5);
        outer = outer.subtracted(QTransform().rotate(25).map(inner));
    }
    // QTransform applies the last call first: the head turns about its own centre and then moves.
    // With the calls swapped, the turn would also swing the centre around the origin.
    QTransform place;
    place.translate(centre.x(), centre.y());
    place.rotate(-20);
    return place.map(outer);
}

// A closed crescent: out to the tip 8.4 below y, then back to the stem 3.0 below y, the closing
// edge running along the stem.
QPainterPath Flag(qreal stemX, qreal y)
{
    QPainterPath flag(QPointF(stemX, y));
    flag.cubicTo(QPointF(stemX + 0.6, y + 3.2), QPointF(stemX + 6.2, y + 4.0),
                 QPointF(stemX + 4.6, y + 8.4));
    flag.cubicTo(QPointF(stemX + 5.0, y + 5.2), QPointF(stemX + 2.2, y + 4.4),
                 QPointF(stemX, y + 3.0));
    flag.closeSubpath();
    return flag;
}

QPainterPath Dot(QPointF centre, qreal r)
{
    QPainterPath dot;
    dot.addEllipse(centre, r, r);
    return dot;
}

QPainterPath Triplet()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The text becomes an outline that is scaled with the glyph, so this pixel size counts design
    // units.
    font.setPixelSize(8);
    font.setBold(true);
    QPainterPath three;
    three.addText(QPointF(1.5, 8.0), font, QStringLiteral("3"));
    return three;
}

class GlyphEngine : public QIconEngine
{
public:
    explicit GlyphEngine(QPainterPath path) : m_path(std::move(path)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        // Read on each paint, so a new palette needs no new icon. Only Disabled has its own
        // colour; the other modes look alike.
        const QPalette palette = QApplication::palette();
        const QColor colour = mode == QIcon::Disabled
                                  ? palette.color(QPalette::Disabled, QPalette::ButtonText)
                                  : palette.color(QPalette::Active, QPalette::ButtonText);
        // The shorter side decides, which keeps the glyph's proportions: a 32 x 20 rectangle gives
        // 20 / 24.
        const qreal scale = std::min(rect.width(), rect.height()) / kDesign;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // Puts design point (12, 12) on the middle of the rectangle. QRectF matters: the centre of
        // a 32 pixel wide QRect at 0 is 15, that of the QRectF 16.
        painter->translate(QRectF(rect).center());
        painter->scale(scale, scale);
        painter->translate(-kDesign / 2, -kDesign / 2);
        painter->fillPath(m_path, colour);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // Painted afresh at the screen's density, never scaled up from a smaller picture. size is
    // in device pixels already; scale is the device pixel ratio. Buttons ask for their picture
    // on every repaint, so each size, mode and density is painted once.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        // The text colour is part of the key, so a picture in an earlier colour is not found again
        // after it changes. The state is left out because paint ignores it.
        const QString key = QStringLiteral("%1x%2/%3/%4/%5")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(static_cast<int>(mode))
                                .arg(scale)
                                .arg(QApplication::palette().color(QPalette::ButtonText).rgba());
        if (const auto found = m_pictures.constFind(key); found != m_pictures.constEnd())
        {
            return *found;
        }
        QPixmap picture(size);
        picture.setDevicePixelRatio(scale);
        // A new pixmap's content is undefined until it is filled.
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        // The painter works in logical units once the ratio is set: 64 x 64 device pixels at scale
        // 2 are painted as a 32 x 32 rectangle.
        paint(&painter, QRect(QPoint(0, 0), (QSizeF(size) / scale).toSize()), mode, state);
        painter.end();
        m_pictures.insert(key, picture);
        return picture;
    }

    // The copy shares the outline but starts with an empty picture cache.
    QIconEngine* clone() const override { return new GlyphEngine(m_path); }

private:
    QPainterPath m_path;
    QHash<QString, QPixmap> m_pictures;
};

} // namespace

QPainterPath NotePath(int value, int row)
{
    // Values outside the range draw the nearest note: 0 the whole note, 9 the sixty-fourth.
    value = std::clamp(value, 1, 7);
    QPainterPath path;
    QPointF headCentre(10.0, 18.0);
    if (value == 1)
    {
        headCentre = QPointF(11.0, 14.0);
        Add(path, Head(headCentre, 5.0, 3.4, true));
    }
    else
    {
        Add(path, Head(headCentre, 4.0, 2.9, value == 2));
        const qreal stemX = 13.4;
        Add(path, Line(QPointF(stemX, 17.2), QPointF(stemX, 2.5), 1.3));
        // The eighth (value 4) has one flag, the sixty-fourth four; half and quarter give -1 and
        // 0, so the loop does not run.
        const int flags = value - 3;
        // Three or four flags move closer together: the fourth then starts at 10.3 and its tip
        // ends at 18.7 instead of 21.1.
        const qreal spacing = flags > 2 ? 2.6 : 3.4;
        for (int i = 0; i < flags; ++i)
        {
            // The stem is 1.3 wide, so 0.6 right of its middle still overlaps it and the union
            // leaves no seam.
            Add(path, Flag(stemX + 0.6, 2.5 + i * spacing));
        }
    }
    if (row == 1)
    {
        Add(path, Dot(QPointF(headCentre.x() + 7.5, headCentre.y() + 0.5), 1.5));
    }
    else if (row == 2)
    {
        Add(path, Triplet());
    }
    return path;
}

QPainterPath RestPath(char letter)
{
    QPainterPath path;
    switch (letter)
    {
    case 'W': // hangs from a line
        Add(path, Line(QPointF(4, 9), QPointF(20, 9), 0.9));
        Add(path, Rect(QRectF(7.5, 9, 9, 3.6)));
        break;
    case 'H': // sits on a line
        Add(path, Line(QPointF(4, 15), QPointF(20, 15), 0.9));
        Add(path, Rect(QRectF(7.5, 11.4, 9, 3.6)));
        break;
    case 'E':
    case 'S':
    case 'T':
    case 'F':
    {
        // The letters are matched in upper case only; a lower-case one falls through to the
        // quarter rest.
        const int hooks = letter == 'E' ? 1 : letter == 'S' ? 2 : letter == 'T' ? 3 : 4;
        const QPointF top(16.0, 3.0);
        const QPointF bottom(10.5, 22.0);
        Add(path, Line(top, bottom, 1.3));
        const qreal spacing = hooks > 2 ? 3.8 : 4.4;
        for (int i = 0; i < hooks; ++i)
        {
            const qreal y = top.y() + 0.8 + i * spacing;
            // The point of the slanted stem at height y, by linear interpolation. The first hook
            // has y = 3.8 and x = 16 - 0.8 * 5.5 / 19, about 15.8; lower hooks shift left with the
            // stem.
            const qreal x = top.x() - (y - top.y()) * (top.x() - bottom.x()) / (bottom.y() - top.y());
            Add(path, Dot(QPointF(x - 5.0, y + 1.6), 1.9));
            // Starts inside the dot and ends on the stem's centre line, so the union connects all
            // three.
            QPainterPath hook(QPointF(x - 5.2, y + 3.2));
            hook.cubicTo(QPointF(x - 3.0, y + 3.6), QPointF(x - 1.2, y + 2.4), QPointF(x, y));
            Add(path, Stroke(hook, 1.1));
        }
        break;
    }
    default: // the quarter rest's zigzag
    {
        // This is the outline itself, down the right side and back up the left, filled without a
        // stroke.
        QPainterPath zig(QPointF(10.0, 2.5));
        zig.lineTo(15.2, 8.4);
        zig.lineTo(12.0, 12.2);
        zig.lineTo(15.4, 17.0);
        zig.cubicTo(12.0, 15.4, 10.2, 17.4, 12.6, 21.5);
        zig.cubicTo(8.6, 19.4, 8.8, 14.4, 12.4, 15.2);
        zig.lineTo(8.8, 11.0);
        zig.lineTo(12.2, 7.2);
        zig.closeSubpath();
        Add(path, zig);
        break;
    }
    }
    return path;
}

QIcon NoteIcon(int value, int row)
{
    // QIcon takes ownership of the engine.
    return QIcon(new GlyphEngine(NotePath(value, row)));
}

QIcon RestIcon(char letter)
{
    return QIcon(new GlyphEngine(RestPath(letter)));
}

} // namespace quillon::neck::ui
