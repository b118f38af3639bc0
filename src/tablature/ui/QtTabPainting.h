#pragma once

// Painting the tablature's drawing items with Qt: on the screen, on a printer and into a PDF
// document, each measured with its own device's fonts.

#include <tablature/TabView.h>

#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include <map>
#include <string>
#include <utility>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;
class QWidget;

namespace quillon::tablature::ui
{

// The Qt font for a font the drawing names. A family this system lacks is replaced by one of the
// same kind (sans serif, serif or fixed pitch).
QFont ToQFont(const TabFont& font);

// Text sizes on one paint device (a widget, a printer, a PDF writer).
class QtTabFontMetrics : public TabFontMetrics
{
public:
    explicit QtTabFontMetrics(const QPaintDevice* device) : m_device(device) {}

    int TextWidth(const TabFont& font, std::string_view text) const override;
    int TextHeight(const TabFont& font) const override;
    // The ascent, for turning a text's top into its baseline.
    int Ascent(const TabFont& font) const;

private:
    const QFontMetrics& MetricsOf(const TabFont& font) const;

    const QPaintDevice* m_device;
    mutable std::map<std::pair<std::string, int>, QFontMetrics> m_cache;
};

// Paints the items of drawing in order; with a clip rectangle only those that reach into it (a
// long song's paint box repaints only what scrolls into view).
void PaintTabDrawing(QPainter& painter, const TabDrawing& drawing, const QtTabFontMetrics& fonts,
                     const QRect& clip = {});

// Lays the sheet out for device's page and paints every page, a new page between pages. Returns
// the error text, empty on success.
std::string PaintTabPages(QPagedPaintDevice& device, const TabSheet& sheet);

// The sheet as a PDF document made in memory: A4 (Letter where the locale measures in inches) at
// 300 dots per inch, its title in the metadata.
PdfResult RenderTabPdf(const TabSheet& sheet);

// The printer seam over Qt's print dialog, print preview and PDF writer.
class QtTabPrinter : public TabPrinter
{
public:
    // parent: the window the dialogs belong to; may be null.
    explicit QtTabPrinter(QWidget* parent) : m_parent(parent) {}

    PrintResult Print(const TabSheet& sheet) override;
    void Preview(const TabSheet& sheet) override;
    PdfResult RenderPdf(const TabSheet& sheet) override { return RenderTabPdf(sheet); }

private:
    QWidget* m_parent;
};

} // namespace quillon::tablature::ui
