/*
 * Turns a chart's display list into pixels, for the screen and for an image. Both ways share one
 * paint routine and differ in who lays the picture out: the widget asks DrawChordChart at its
 * current size on every repaint, the image asks ChordChartForClipboard. The widget stores the
 * chart and not the picture, so a new size needs no extra step.
 */
#include <chords/ui/ChordChartWidget.h>

#include <platform/qt/QtText.h>
#include <widgets/QtColours.h>

#include <QMouseEvent>
#include <QPainter>

namespace quillon::chords::ui
{

using widgets::ToQColor;

void PaintChordChart(QPainter& painter, const ChordChartPicture& picture)
{
    painter.fillRect(0, 0, picture.width, picture.height, ToQColor(picture.background));
    // Off for the one-pixel lines, which would blur across neighbouring pixels; on again below for
    // the round edges of the dots.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 1));
    for (const ChartLine& line : picture.lines)
    {
        painter.drawLine(line.x1, line.y1, line.x2, line.y2);
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const ChartDot& dot : picture.dots)
    {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ToQColor(dot.colour));
        painter.drawEllipse(dot.x, dot.y, dot.size, dot.size);
    }
    QFont font = painter.font();
    // Pixels rather than points, so the text keeps to the picture's own units whatever the
    // screen's DPI.
    font.setPixelSize(picture.fontHeight);
    font.setBold(true);
    painter.setFont(font);
    const QFontMetrics metrics(font);
    for (const ChartText& text : picture.texts)
    {
        const QString label = platform::ToQString(text.text);
        const QRect rect(text.x, text.y, metrics.horizontalAdvance(label), metrics.height());
        if (text.box)
        {
            painter.fillRect(rect, ToQColor(*text.box));
        }
        painter.setPen(ToQColor(text.colour));
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop, label);
    }
}

QImage ChordChartImage(const TCurrChordBox& chart, int width, int height)
{
    // A new QImage holds undefined pixels, so the picture is laid out at the same size for its
    // background fill to cover them.
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    PaintChordChart(painter, ChordChartForClipboard(chart, width, height));
    return image;
}

ChordChartWidget::ChordChartWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName("PaintBoxChord");
    setCursor(Qt::PointingHandCursor);
    setMinimumSize(150, 180);
}

void ChordChartWidget::SetChart(const TCurrChordBox& chart)
{
    if (chart == m_chart)
    {
        return;
    }
    m_chart = chart;
    update();
}

void ChordChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    PaintChordChart(painter, DrawChordChart(m_chart, width(), height()));
}

void ChordChartWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit Clicked();
    }
}

} // namespace quillon::chords::ui
