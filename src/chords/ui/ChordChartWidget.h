#pragma once

#include <chords/ChordChart.h>

#include <QImage>
#include <QWidget>

class QPainter;

namespace quillon::chords::ui
{

// Draws a chart's display list as it stands.
void PaintChordChart(QPainter& painter, const ChordChartPicture& picture);
// The chart as the clipboard gets it: the picture at the given size with the chord's name.
QImage ChordChartImage(const TCurrChordBox& chart, int width, int height);

// The chart area of the calculator: paints the chart of the voicing shown (DrawChordChart at the
// widget's size); a click asks to sound it.
class ChordChartWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ChordChartWidget(QWidget* parent = nullptr);

    void SetChart(const TCurrChordBox& chart);
    const TCurrChordBox& Chart() const { return m_chart; }

signals:
    void Clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TCurrChordBox m_chart;
};

} // namespace quillon::chords::ui
