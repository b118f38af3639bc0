/*
 * Paints the program's icon in code, once for each of five sizes, and collects the pictures in one
 * QIcon, from which Qt picks a fitting size.
 */
#include <app/ui/AppIcon.h>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quillon::app::ui
{

QIcon AppIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128})
    {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // The shapes below use a 64 by 64 grid, so one set of coordinates serves each size; at 16
        // pixels the factor is 0.25.
        painter.scale(size / 64.0, size / 64.0);
        QPainterPath pick;
        pick.moveTo(32, 60);
        pick.cubicTo(12, 44, 2, 24, 8, 12);
        pick.cubicTo(14, 2, 50, 2, 56, 12);
        pick.cubicTo(62, 24, 52, 44, 32, 60);
        painter.setPen(QPen(QColor(90, 40, 10), 2));
        painter.setBrush(QColor(214, 120, 40));
        painter.drawPath(pick);
        // From here on shapes are filled without an outline, so the note stays plain white.
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPointF(26, 38), 7, 5.5);
        painter.fillRect(QRectF(31, 14, 3.5, 25), Qt::white);
        QPainterPath flag;
        flag.moveTo(34, 14);
        flag.cubicTo(44, 18, 46, 24, 42, 30);
        flag.cubicTo(42, 24, 38, 22, 34, 21);
        painter.drawPath(flag);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quillon::app::ui
