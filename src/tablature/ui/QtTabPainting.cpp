/*
 * Turns a tab sheet into Qt output for the screen, a printer, a print preview or a PDF document.
 * PaintTabDrawing is the shared last step: it walks a drawing's items in order and issues the
 * painter calls. For paper, PaintTabPages first has PrintPages lay the sheet out for the device's
 * page and fonts, then paints one drawing per page. Page size, margins and resolution must
 * therefore be settled on the device before PaintTabPages is called.
 */
#include <tablature/ui/QtTabPainting.h>

#include <platform/qt/QtText.h>

#include <QBuffer>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace quillon::tablature::ui
{

namespace
{

constexpr int kPdfDotsPerInch = 300;
constexpr qreal kPdfMarginMillimetres = 10.0;

PageGeometry GeometryOf(const QPagedPaintDevice& device)
{
    return {device.width(), device.height(), device.logicalDpiY()};
}

} // namespace

QFont ToQFont(const TabFont& font)
{
    QFont result(platform::ToQString(font.name), font.pointSize);
    if (font.name == kSerifFontName)
    {
        result.setStyleHint(QFont::Serif);
    }
    else if (font.name == kMemoFontName)
    {
        // Both settings ask for equal character widths, so the tab's columns still line up when
        // another font has to stand in.
        result.setStyleHint(QFont::TypeWriter);
        result.setFixedPitch(true);
    }
    else
    {
        result.setStyleHint(QFont::SansSerif);
    }
    return result;
}

// Builds the metrics of a font on its first use and keeps them. The key holds just name and size,
// not the device, so an instance serves one device. The returned reference stays good when more
// fonts are added, because a std::map does not move its elements.
const QFontMetrics& QtTabFontMetrics::MetricsOf(const TabFont& font) const
{
    const auto key = std::make_pair(font.name, font.pointSize);
    auto found = m_cache.find(key);
    if (found == m_cache.end())
    {
        found = m_cache.emplace(key, QFontMetrics(ToQFont(font), m_device)).first;
    }
    return found->second;
}

int QtTabFontMetrics::TextWidth(const TabFont& font, std::string_view text) const
{
    return MetricsOf(font).horizontalAdvance(platform::ToQString(text));
}

int QtTabFontMetrics::TextHeight(const TabFont& font) const
{
    return MetricsOf(font).height();
}

int QtTabFontMetrics::Ascent(const TabFont& font) const
{
    return MetricsOf(font).ascent();
}

// Fills are painted whatever the clip is; lines and texts are tested by their vertical extent
// alone. A clip from y 100 with height 50 has bottom 149: a horizontal line at 149 is drawn, one
// at 150 is skipped.
void PaintTabDrawing(QPainter& painter, const TabDrawing& drawing, const QtTabFontMetrics& fonts,
                     const QRect& clip)
{
    // The default QRect is null, which means no clipping: printed pages are painted whole.
    const bool clipped = !clip.isNull();
    const auto outside = [&](int top, int bottom)
    { return clipped && (bottom < clip.top() || top > clip.bottom()); };
    // Width 0 makes a cosmetic pen: one device pixel wide at any resolution.
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    for (const TabItem& item : drawing.items)
    {
        if (const auto* fill = std::get_if<TabFill>(&item))
        {
            painter.fillRect(fill->x, fill->y, fill->width, fill->height, Qt::white);
        }
        else if (const auto* line = std::get_if<TabLine>(&item))
        {
            // A line may run upwards, so its ends are sorted before the test.
            if (!outside(std::min(line->y1, line->y2), std::max(line->y1, line->y2)))
            {
                painter.drawLine(line->x1, line->y1, line->x2, line->y2);
            }
        }
        else
        {
            const auto& text = std::get<TabText>(item);
            if (!outside(text.y, text.y + fonts.TextHeight(text.font)))
            {
                painter.setFont(ToQFont(text.font));
                // The item's y is the top of the text, but drawText at a point expects the
                // baseline: top 40 with an ascent of 12 gives 52.
                painter.drawText(text.x, text.y + fonts.Ascent(text.font),
                                 platform::ToQString(text.text));
            }
        }
    }
}

std::string PaintTabPages(QPagedPaintDevice& device, const TabSheet& sheet)
{
    const QtTabFontMetrics fonts(&device);
    // Measured with the same device that is painted on, so the widths used in the layout match the
    // printed text.
    const std::vector<TabDrawing> pages = PrintPages(sheet, GeometryOf(device), fonts);
    QPainter painter;
    if (!painter.begin(&device))
    {
        return "The printer could not be started.";
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
    {
        // Starting the painter already opens the first page; a new one is asked for from the
        // second drawing on, which leaves no blank page at the front or the end.
        if (i > 0 && !device.newPage())
        {
            painter.end();
            return "A new page could not be started.";
        }
        PaintTabDrawing(painter, pages[i], fonts);
    }
    // Ending the painter is what completes the document, so its result counts as an error like the
    // others.
    if (!painter.end())
    {
        return "The pages could not be finished.";
    }
    return {};
}

PdfResult RenderTabPdf(const TabSheet& sheet)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    std::string error;
    {
        // The writer lives in its own block so that it is gone before the buffer under it is
        // closed and the bytes are read.
        QPdfWriter writer(&buffer);
        writer.setTitle(platform::ToQString(sheet.title));
        writer.setCreator(QStringLiteral("Quillon"));
        writer.setResolution(kPdfDotsPerInch);
        // Letter is chosen for the US system alone; a locale with the UK imperial system gets A4.
        const bool inches = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
        // The margins reduce the area the layout gets: A4 is 210 mm wide, which leaves 190 mm, or
        // about 2244 dots at 300 per inch.
        writer.setPageLayout(QPageLayout(QPageSize(inches ? QPageSize::Letter : QPageSize::A4),
                                         QPageLayout::Portrait,
                                         QMarginsF(kPdfMarginMillimetres, kPdfMarginMillimetres,
                                                   kPdfMarginMillimetres, kPdfMarginMillimetres),
                                         QPageLayout::Millimeter));
        error = PaintTabPages(writer, sheet);
    }
    buffer.close();
    if (!error.empty())
    {
        // Bytes written before the failure are dropped, so a partial document is not returned.
        return {{}, error};
    }
    return {bytes.toStdString(), {}};
}

PrintResult QtTabPrinter::Print(const TabSheet& sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(platform::ToQString(sheet.title));
    QPrintDialog dialog(&printer, m_parent);
    if (dialog.exec() != QDialog::Accepted)
    {
        return {PrintResult::Kind::Cancelled, {}};
    }
    // Painted after the dialog is accepted, so the layout follows the paper and resolution chosen
    // there.
    std::string error = PaintTabPages(printer, sheet);
    if (!error.empty())
    {
        return {PrintResult::Kind::Failed, std::move(error)};
    }
    return {};
}

void QtTabPrinter::Preview(const TabSheet& sheet)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(platform::ToQString(sheet.title));
    QPrintPreviewDialog preview(&printer, m_parent);
    // The preview asks for the pages again when its page settings change, and each request lays
    // the sheet out anew for the target it passes. The sheet is captured by reference; it stays
    // valid because exec() returns after the preview has closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&sheet](QPrinter* target) { PaintTabPages(*target, sheet); });
    preview.exec();
}

} // namespace quillon::tablature::ui
