/*
 * Draws a report page onto any QPaintDevice through the shared page print pass, and can return the
 * page as an in-memory image or write it as a PDF file. RenderImage sizes a white bitmap from the
 * page's paper and the requested resolution, then runs a temporary job on it; RenderPdf hands the
 * same pass to ExportGraphic.
 */
#include "printing/TPaintDevicePrintJob.h"

#include "common/Rounding.h"
#include "document/TReportPage.h"
#include "printing/GraphicExport.h"
#include "printing/PrintPass.h"

#include <QPaintDevice>

TPaintDevicePrintJob::TPaintDevicePrintJob(QPaintDevice& Device) : FCanvas(&Device) {
    SetResolution(Device.logicalDpiX(), Device.logicalDpiY());
}

void TPaintDevicePrintJob::PrintPage(TReportPage& Page) {
    RunPagePrint(Page, *this);
}

QSizeF TPaintDevicePrintJob::PaperSizeMM(const TReportPage& Page) {
    const TPageGeometry& G = Page.Page();
    // The page's native width and length are divided by ten to give millimetres.
    return {static_cast<double>(G.NativeValue(TPageGeometry::pvWidth) / 10),
            static_cast<double>(G.NativeValue(TPageGeometry::pvLength) / 10)};
}

QSize TPaintDevicePrintJob::PixelsOf(const QSizeF& MM, int Dpi) {
    // Millimetres to dots, rounded: 210 mm at 300 dpi is 210 / 25.4 * 300 = 2480.3, so 2480.
    return {RoundToInt(MM.width() / 25.4 * Dpi), RoundToInt(MM.height() / 25.4 * Dpi)};
}

QImage TPaintDevicePrintJob::SheetImage(const QSize& Pixels, int Dpi) {
    QImage Image(Pixels, QImage::Format_RGB32);
    // An image too large to allocate comes back null and unfilled.
    if (Image.isNull())
        return Image;
    Image.fill(Qt::white);
    // Dots per metre carry the resolution into the image: 300 dpi gives 300 / 0.0254 = 11811.
    const int DotsPerMeter = RoundToInt(Dpi / 0.0254);
    Image.setDotsPerMeterX(DotsPerMeter);
    Image.setDotsPerMeterY(DotsPerMeter);
    return Image;
}

QImage TPaintDevicePrintJob::RenderImage(TReportPage& Page, int Dpi) {
    QImage Image = SheetImage(PixelsOf(PaperSizeMM(Page), Dpi), Dpi);
    TPaintDevicePrintJob(Image).PrintPage(Page);
    return Image;
}

void TPaintDevicePrintJob::RenderPdf(TReportPage& Page, const QString& FileName, int Dpi) {
    ExportGraphic(FileName, PaperSizeMM(Page), Dpi,
                  [&Page](TCustomPrintJob& Job) { RunPagePrint(Page, Job); });
}
