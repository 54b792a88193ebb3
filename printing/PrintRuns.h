#pragma once

#include "document/DataMerge.h"
#include "printing/PrintCheck.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QWidget;
struct TPrinterQueue;
class TDataSource;
class TReportPage;

struct TPrintOutcome {
    bool Cancelled = false;
    // The spooler's id of the job and the printer's name; 0 when nothing went to a spooler.
    std::int32_t JobId = 0;
    QString Printer;
    // Why the printer does not print its jobs now (it is stopped); empty while it prints.
    QString StoppedReason;
    // The serial number the page's next run begins at; none when the page uses none.
    std::optional<std::int32_t> NextSerial;
};

// The check before a run: told what would not scan at the run's resolution (after the records
// have been tried), Ask says whether to print anyway; it may raise to stop the run with a
// message. Without Ask the run prints unchecked.
struct TCheckGate {
    std::function<bool(const std::vector<TItemCheck>& Checks, int Dpi)> Ask;
};

// The name a run of the page has at the spooler and in the print dialog's preview: the page's
// report title, else the document's file name without its folder, else "Untitled".
QString JobName(const TReportPage& Page, const QString& DocumentFile);

// The Print command's run: a job for the page on the page's printer (or onto Device), the
// progress window when the page asks for one and Progress allows it, the page in native units
// with the page's printer settings, one sheet with every item and the page's frame, and the
// document handed to the spooler, or abandoned when the user cancels. Raises "No printer is
// installed" without a device when the system has no printer, and says so when the page range
// leaves out the one page. With Data, the sheets a data merge makes of the page print instead,
// each record tried first, so that bad data stops the run before the printer sees anything.
// DocumentFile is the document's file, which names the job (JobName).
TPrintOutcome PrintReport(TReportPage& Page, QPagedPaintDevice* Device = nullptr,
                          bool Progress = true, TDataSource* Data = nullptr,
                          const TRunOptions& Options = {}, const QString& DocumentFile = {},
                          const TCheckGate& Gate = {});

// The calibration sheet on the named printer (the default for an empty name), on its current
// paper, with the printer's calibration applied.
TPrintOutcome PrintCalibrationSheet(const QString& Printer);

// The dots per inch a run on the page's printer draws at; Qt's 1200 for a PDF when the printer
// cannot be asked.
int PrinterResolution(const TReportPage& Page);
// Qt's own resolution of a PDF, taken where the page's printer cannot be asked.
inline constexpr int PdfResolution = 1200;
// The same of the spooler's Queues; raises as PagePrinter does.
int PrinterResolution(const TReportPage& Page, const std::vector<TPrinterQueue>& Queues);

// The same run into a PDF file on the page's paper, at the page's printer's resolution.
TPrintOutcome PrintReportToPdf(TReportPage& Page, const QString& FileName, bool Progress = true,
                               TDataSource* Data = nullptr, const TRunOptions& Options = {},
                               const QString& DocumentFile = {}, const TCheckGate& Gate = {});

// A preview window on the page's printer fed by the same run, so that it shows what prints. The
// outcome of a print made from the window, none when it was only looked at.
std::optional<TPrintOutcome> ShowPrintPreview(TReportPage& Page, QWidget* Parent,
                                              TDataSource* Data = nullptr,
                                              const TRunOptions& Options = {},
                                              const QString& DocumentFile = {});
