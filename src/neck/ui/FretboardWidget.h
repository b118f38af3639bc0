#pragma once

#include <neck/NeckPresenter.h>

#include <QHash>
#include <QStaticText>
#include <QWidget>

namespace quillon::neck::ui
{

// PaintBoxInstrument: the painted fretboard. Every paint asks the presenter for the display list
// at the widget's current size and draws exactly that; mouse presses, moves and hints go back to
// the presenter with the same size, so what the user sees is what the user clicks.
class FretboardWidget : public QWidget
{
    Q_OBJECT

public:
    FretboardWidget(NeckPresenter& presenter, QWidget* parent = nullptr);

    // The area the presenter computes with: this widget's size and its window's width.
    PaintArea Area() const;
    // The laid-out texts of the fret numbers and scale labels, kept from paint to paint.
    class TextCache
    {
    public:
        const QStaticText& Get(const QFont& font, const QString& text);

    private:
        QHash<QString, QStaticText> m_texts;
    };

    // Draws the display list onto painter in its current font (the paint event; also a
    // benchmark's entry).
    static void Paint(QPainter& painter, const std::vector<NeckShape>& shapes,
                      const QColor& buttonFace, TextCache& texts);

    QSize sizeHint() const override { return {800, 200}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    NeckPresenter& m_presenter;
    TextCache m_texts;
};

} // namespace quillon::neck::ui
