#pragma once

// Shows a time in milliseconds as hours, minutes, seconds and hundredths: "01:02:03.45".

#include <midi/ui/DisplayStyle.h>

#include <QWidget>

#include <string>

namespace quillon::midi::ui
{

// "hh:mm:ss.cc" for a time in milliseconds >= 0 (negative counts as 0); the hours take more
// digits past 99.
std::string TimeDisplayText(int timeMs);

class TTimeDisplay : public QWidget
{
    Q_OBJECT

public:
    // 100 x 20 pixels.
    explicit TTimeDisplay(QWidget* parent = nullptr);

    // Milliseconds; repaints only when it changes.
    int Time() const { return m_time; }
    void SetTime(int timeMs);
    int Hours() const { return m_time / 3600000; }
    int Mins() const { return m_time / 60000 % 60; }
    int Secs() const { return m_time / 1000 % 60; }
    // The text drawn.
    QString Text() const;

    Bevel BevelInner() const { return m_bevelInner; }
    void SetBevelInner(Bevel bevel);
    Bevel BevelOuter() const { return m_bevelOuter; }
    void SetBevelOuter(Bevel bevel);
    ui::BorderStyle BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(ui::BorderStyle style);
    TextAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TextAlignment alignment);

    QSize sizeHint() const override { return {100, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_time = 0;
    Bevel m_bevelInner = Bevel::None;
    Bevel m_bevelOuter = Bevel::Lowered;
    ui::BorderStyle m_borderStyle = ui::BorderStyle::None;
    TextAlignment m_alignment = TextAlignment::Center;
};

} // namespace quillon::midi::ui
