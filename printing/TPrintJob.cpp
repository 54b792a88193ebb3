/*
 * Runs one print job, either to the spooler or onto a caller's paged device. Without a device,
 * BeginDoc opens a PDF writer in a fresh spool directory at the queue's resolution, and EndDoc
 * hands the finished file to SpoolPrintFile; with a device, drawing goes straight to it and its
 * owner keeps it. Calls go ApplyPageSettings, BeginDoc, NewPage for each sheet, then EndDoc or
 * AbortDoc, while FStatus moves from idle to busy to ready. Pages outside the page range are drawn
 * into a discarded QPicture. A spooler job whose raster origin falls between dots draws each sheet
 * on a grey bitmap first.
 */
#include "printing/TPrintJob.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "common/Units.h"
#include "document/TReportPage.h"
#include "printing/PrinterChoice.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

// The queue list is read once here and reused by ApplyPageSettings; the default queue, if there is
// one, supplies the starting settings.
TPrintJob::TPrintJob(TReportPage& Page) : FPage(Page), FQueues(SpoolerQueues()) {
    FSettings.PageSettings.UseStandardprinter = Page.PrinterSettings().UseStandardprinter;
    FSettings.PageSettings.MemoryLimit = Page.PrinterSettings().MemoryLimit;
    if (const TPrinterQueue* Default = DefaultQueue(FQueues))
        FSettings.ReadQueue(*Default);
    FTitle = Page.ReportTitle();
}

// FExternal marks the device as the caller's, and the waste margins start from the device's own
// offsets.
TPrintJob::TPrintJob(TReportPage& Page, QPagedPaintDevice& Device)
    : FPage(Page), FExternal(&Device), FDevice(&Device) {
    FSettings.PageSettings.UseStandardprinter = Page.PrinterSettings().UseStandardprinter;
    FSettings.PageSettings.MemoryLimit = Page.PrinterSettings().MemoryLimit;
    FSettings.ReadDevice(Device);
    FLeftWaste = FSettings.LeftOffset;
    FTopWaste = FSettings.TopOffset;
    FTitle = Page.ReportTitle();
}

// A job destroyed in the middle of a document is abandoned rather than left open.
TPrintJob::~TPrintJob() {
    if (FStatus == jsBusy)
        AbortDoc();
}

// A bound of 0 is open: first 3 and last 0 take page 3 onwards, and both 0 take every page.
bool TPrintJob::InRange(std::int64_t Page) const {
    return (FFirstPage == 0 || Page >= FFirstPage) && (FLastPage == 0 || Page <= FLastPage);
}

void TPrintJob::ApplyPageSettings() {
    if (FStatus == jsBusy)
        Raise(Msg::PrintingInProgress);
    if (FExternal == nullptr) {
        TPagePrinterSettings& S = FPage.PrinterSettings();
        const TPrinterQueue* Queue = nullptr;
        // With UseStandardprinter set, the application printer's queue is used when the spooler
        // still lists it; otherwise PagePrinter decides and may raise.
        if (S.UseStandardprinter)
            if (const std::int32_t Index =
                    PrinterIndex(FQueues, ApplicationPrinter().printerName());
                Index >= 0)
                Queue = &FQueues[static_cast<std::size_t>(Index)];
        if (Queue == nullptr)
            Queue = &PagePrinter(S, FQueues);
        FSettings.ReadQueue(*Queue);
        // The page's settings are applied over the queue's, so the page's own choices win.
        FSettings.ApplyPage(FPage);
        FCalibration = CalibrationOf(Queue->Name);
    } else {
        // Whoever made the device decides the copies: one PDF file, or the preview's dialog.
        const std::int32_t DeviceCopies = FSettings.PageSettings.Copies;
        const std::int32_t DeviceCollate = FSettings.PageSettings.Collate;
        FSettings.ApplyPage(FPage);
        FSettings.PageSettings.Copies = DeviceCopies;
        FSettings.PageSettings.Collate = DeviceCollate;
    }
    // Both branches take the page range, after the settings are applied.
    FFirstPage = FPage.PrinterSettings().FirstPage;
    FLastPage = FPage.PrinterSettings().LastPage;
}

void TPrintJob::BeginDoc() {
    // Only an idle job can begin.
    if (FStatus != jsIdle)
        Raise(Msg::PrintJobNotReady);
    if (auto* Printer = dynamic_cast<QPrinter*>(FExternal);
        Printer != nullptr && Printer->printerState() == QPrinter::Active)
        Raise(Msg::PrintingInProgress);
    if (FExternal == nullptr) {
        // Each document gets a fresh spool directory; if it cannot be made, the raise gives its
        // path and error.
        FSpoolDir.emplace();
        if (!FSpoolDir->isValid())
            Raise(Msg::CannotCreateFile,
                  {FSpoolDir->path().toStdString(), FSpoolDir->errorString().toStdString()});
        FWriter = std::make_unique<QPdfWriter>(FSpoolDir->filePath(QStringLiteral("document.pdf")));
        // The spooler's driver rasterises at its resolution: drawn at the same, every dot of
        // the run is one dot of the printer.
        FWriter->setResolution(FSettings.DotsPerInchX);
        FWriter->setCreator(QCoreApplication::applicationName());
        FWriter->setTitle(FTitle);
        FDevice = FWriter.get();
    } else if (auto* Printer = dynamic_cast<QPrinter*>(FExternal)) {
        Printer->setDocName(FTitle);
    } else if (auto* Pdf = dynamic_cast<QPdfWriter*>(FExternal)) {
        // A PDF file shows the same name as its title.
        Pdf->setTitle(FTitle);
    }
    // Offsets are read back only after the page settings are on the device.
    FSettings.WriteDevice(*FDevice);
    FSettings.ReadOffsets(*FDevice);
    // The fractional part of a raster edge in device dots; an edge on a whole dot needs no shift.
    const auto Fraction = [](long double Native, int Dpi) {
        const long double Dots = Native / NativePerInch * Dpi;
        return static_cast<double>(Dots - std::floor(Dots));
    };
    FRasterShift = QPointF(Fraction(FSettings.RasterLeft, FDevice->logicalDpiX()),
                           Fraction(FSettings.RasterTop, FDevice->logicalDpiY()));
    // A twentieth of a dot off leaves every edge on the dot it belongs to.
    constexpr double OnGrid = 0.05;
    const auto Off = [](double Shift) { return std::min(Shift, 1 - Shift) > OnGrid; };
    // Example: a shift of 0.97 counts as on the grid, being 0.03 from the next dot, while 0.3 is
    // off. Only spooler jobs switch to raster sheets.
    FOnRaster = FExternal == nullptr && (Off(FRasterShift.x()) || Off(FRasterShift.y()));
    // A printer that puts its print off by its calibration is sent the print as far the other
    // way.
    FLeftWaste = FSettings.LeftOffset - FCalibration.OffsetX * 10;
    FTopWaste = FSettings.TopOffset - FCalibration.OffsetY * 10;
    // Per-document state starts fresh, so the first in-range NewPage opens the device.
    FPageNumber = 0;
    FStatus = jsBusy;
    FDocumentOpened = false;
    FJobId = 0;
    FStoppedReason.clear();
    ReadFactors();
}

void TPrintJob::ReadFactors() {
    SetResolution(FDevice->logicalDpiX(), FDevice->logicalDpiY());
}

void TPrintJob::CloseScratch() {
    if (!FOnScratch)
        return;
    FScratchCanvas.end();
    FScratch = QPicture();
    FOnScratch = false;
}

void TPrintJob::NewPage() {
    // Counted in 64 bits so that page INT32_MAX plus one does not overflow; the other overload
    // clamps the number.
    NewPage(std::int64_t{FPageNumber} + 1);
}

void TPrintJob::NewPage(std::int64_t Number) {
    if (FStatus != jsBusy)
        Raise(Msg::IllegalNewPage);
    // A sheet on the printer ends when the next begins, the last with the document.
    CloseScratch();
    FPageNumber = static_cast<std::int32_t>(std::min<std::int64_t>(Number, INT32_MAX));
    // A page outside the range records into a QPicture the size of the device's page. Drawing
    // calls still work, but nothing reaches the device and its page does not advance.
    if (!InRange(FPageNumber)) {
        FScratch.setBoundingRect(FDevice->pageLayout().fullRectPixels(FDevice->logicalDpiX()));
        FScratchCanvas.begin(&FScratch);
        FOnScratch = true;
        return;
    }
    // The previous sheet is composited before the device moves on to the next page.
    CloseSheet();
    // The first in-range page begins the painter, which opens the device's first page; later pages
    // call newPage. Skipped leading pages therefore leave no blank sheets.
    if (!FDocumentOpened) {
        if (!FCanvas.begin(FDevice))
            Raise(Msg::PrinterNotValid);
        FDocumentOpened = true;
    } else if (!FDevice->newPage()) {
        Raise(Msg::PrinterNotPrinting);
    }
    // The resolution is read again for each new page.
    ReadFactors();
    if (FOnRaster)
        OpenSheet();
}

void TPrintJob::OpenSheet() {
    const int Dpi = FDevice->logicalDpiX();
    // The bitmap covers the full page including margins, one grey byte per dot; an allocation
    // failure raises with the resolution.
    FSheet = QImage(FDevice->pageLayout().fullRectPixels(Dpi).size(), QImage::Format_Grayscale8);
    if (FSheet.isNull())
        Raise(Msg::PageTooLargeToDraw, {std::to_string(Dpi)});
    FSheet.fill(Qt::white);
    // Point sizes on the bitmap are the printer's.
    FSheet.setDotsPerMeterX(static_cast<int>(std::lround(FDevice->logicalDpiX() / 0.0254)));
    FSheet.setDotsPerMeterY(static_cast<int>(std::lround(FDevice->logicalDpiY() / 0.0254)));
    FSheetCanvas.begin(&FSheet);
    FSheetOpen = true;
}

void TPrintJob::CloseSheet() {
    if (!FSheetOpen)
        return;
    // The sheet's painter must end before its image is drawn onto the device.
    FSheetCanvas.end();
    FSheetOpen = false;
    // A thermal printer's dot is black or white.
    FCanvas.drawImage(FRasterShift,
                      FSheet.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither));
    FSheet = QImage();
}

void TPrintJob::EndDoc() {
    if (FStatus != jsBusy)
        return;
    FStatus = jsReady;
    CloseScratch();
    // No page fell in the range, so nothing was opened, no job is sent and JobId stays 0.
    if (!FDocumentOpened) {
        DropSpoolFile();
        return;
    }
    CloseSheet();
    const bool Written = FCanvas.end();
    // A caller's device is only checked for a failed write; spooling is left to its owner.
    if (FExternal != nullptr) {
        if (!Written)
            Raise(Msg::StreamWriteError);
        return;
    }
    const QString File = FSpoolDir->filePath(QStringLiteral("document.pdf"));
    // The writer is released before its file is checked and handed to the spooler.
    FDevice = nullptr;
    FWriter.reset();
    if (!Written || !QFile::exists(File)) {
        DropSpoolFile();
        Raise(Msg::PrinterNotPrinting);
    }
    // Any failure while spooling removes the spool directory before the error propagates.
    try {
        FJobId = SpoolPrintFile(FSettings.DeviceName, File, FTitle, FSettings.SpoolOptions());
    } catch (...) {
        DropSpoolFile();
        throw;
    }
    DropSpoolFile();
    // The job is the spooler's now; a queue that has stopped is said, not raised.
    try {
        // When several queues share the name, the last one's reason is kept.
        for (const TPrinterQueue& Queue : SpoolerQueues())
            if (Queue.Name == FSettings.DeviceName)
                FStoppedReason = QueueStoppedReason(Queue);
    } catch (const TException&) {
        // The spooler stopped answering after it took the job: nothing more to say of it.
    }
}

void TPrintJob::AbortDoc() {
    // Whether a document began is captured before the status changes. The raster sheet is ended
    // without being drawn, and the painter is ended only if the device was opened.
    const bool Opened = FStatus == jsBusy && FDocumentOpened;
    FStatus = jsReady;
    CloseScratch();
    if (FSheetOpen) {
        FSheetCanvas.end();
        FSheetOpen = false;
    }
    if (Opened)
        FCanvas.end();
    DropSpoolFile();
}

void TPrintJob::DropSpoolFile() {
    // A caller's device and its file are left to the caller.
    if (FExternal != nullptr)
        return;
    // The device pointer and writer are cleared before the directory that holds the writer's file.
    FDevice = nullptr;
    FWriter.reset();
    FSpoolDir.reset();
}
