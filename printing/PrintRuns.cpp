#include "printing/PrintRuns.h"

#include "common/FileWrite.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "document/TReportPage.h"
#include "printing/CalibrationSheet.h"
#include "printing/PrintPass.h"
#include "printing/PrinterChoice.h"
#include "printing/TPrintJob.h"
#include "printing/TPrintProgressForm.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string RangeText(std::int32_t First, std::int32_t Last) {
    if (Last == 0)
        return "from " + std::to_string(First);
    return std::to_string(First) + " to " + std::to_string(Last);
}

TPrintOutcome Run(TReportPage& Page, TPrintJob& Job, bool Progress, TDataSource* Data,
                  const TRunOptions& Options, const QString& DocumentFile, const TCheckGate& Gate) {
    // Every run is named here, whatever it prints on.
    Job.SetTitle(JobName(Page, DocumentFile));
    // The printer's resolution first: a merged symbol must fit its item in that printer's dots.
    Job.ApplyPageSettings();
    const int Dpi = Job.Settings().DotsPerInchX;
    auto Sheets = std::make_unique<TPageSheets>(Page, Data, Dpi, Options);
    if (Gate.Ask) {
        // Once the records are known good: each label as this printer prints it, its unprintable
        // edges taken alike on the far sides.
        TCheckTarget Target;
        Target.Dpi = Dpi;
        const auto Left = static_cast<double>(Job.Settings().LeftOffset);
        const auto Top = static_cast<double>(Job.Settings().TopOffset);
        Target.Unprintable = QMarginsF(Left, Top, Left, Top);
        const std::vector<TItemCheck> Checks = CheckRun(Page, Data, Target, Options);
        if (CheckFailures(Checks) > 0 && !Gate.Ask(Checks, Dpi)) {
            TPrintOutcome Outcome;
            Outcome.Cancelled = true;
            return Outcome;
        }
        // The check read the records: the run starts from the first again.
        Sheets = std::make_unique<TPageSheets>(Page, Data, Dpi, Options);
    }
    std::unique_ptr<TPrintProgressForm> Form;
    if (Progress && Page.ShowProgress()) {
        Form = std::make_unique<TPrintProgressForm>(Job);
        Form->show();
        QCoreApplication::processEvents();
    }
    Job.BeginDoc();
    const std::int64_t Count = Sheets->Count();
    // The run makes the copies itself, in the order the page asks for, whatever a queue's device
    // does with a copy count: sets (1, 2, 1, 2) when collated, else each sheet in a row
    // (1, 1, 2, 2), as a roll of labels wants them.
    const std::int64_t Copies = std::max(1, Job.Settings().PageSettings.Copies);
    const bool Collated = Job.Settings().PageSettings.Collate != 0;
    const std::int64_t Sets = Collated ? Copies : 1;
    const std::int64_t Repeats = Collated ? 1 : Copies;
    const std::int64_t Total = Count * Copies;
    std::int64_t Drawn = 0;
    for (std::int64_t Set = 0; Set < Sets && !Job.Cancelled(); ++Set) {
        if (Set > 0) {
            // The next set fills its sheets from the first record again.
            Sheets = std::make_unique<TPageSheets>(Page, Data, Dpi, Options);
        }
        for (std::int64_t Sheet = 1; !Job.Cancelled() && Sheets->Next(); ++Sheet) {
            for (std::int64_t Repeat = 0; Repeat < Repeats && !Job.Cancelled(); ++Repeat) {
                // A sheet outside the range is drawn once, where it reaches no paper.
                if ((Set > 0 || Repeat > 0) && !Job.InRange(Sheet))
                    break;
                Job.NewPage(Sheet);
                Sheets->Print(Job, [&](int Done, int Of) {
                    if (Form) {
                        Form->SetProgress(
                            static_cast<int>((Drawn * Of + Done) * 100 / (Total * Of)));
                        QCoreApplication::processEvents();
                    }
                    return !Job.Cancelled();
                });
                ++Drawn;
            }
        }
    }
    TPrintOutcome Outcome;
    if (Job.Cancelled()) {
        Job.AbortDoc();
        Outcome.Cancelled = true;
        return Outcome;
    }
    Job.EndDoc();
    if (!Job.DocumentOpened()) {
        const std::string Range = RangeText(Job.FirstPage(), Job.LastPage());
        if (Data == nullptr)
            Raise(Msg::NoPageInRange, {Range});
        Raise(Msg::NoSheetInRange, {Range, std::to_string(Count)});
    }
    if (Form)
        Form->SetProgress(100);
    Outcome.JobId = Job.JobId();
    Outcome.Printer = Job.Settings().DeviceName;
    Outcome.StoppedReason = Job.StoppedReason();
    Outcome.NextSerial = Sheets->NextSerial();
    return Outcome;
}

} // namespace

QString JobName(const TReportPage& Page, const QString& DocumentFile) {
    if (!Page.ReportTitle().isEmpty())
        return Page.ReportTitle();
    if (const QString Name = QFileInfo(DocumentFile).fileName(); !Name.isEmpty())
        return Name;
    return QString::fromUtf8(Msg::UntitledJob);
}

TPrintOutcome PrintReport(TReportPage& Page, QPagedPaintDevice* Device, bool Progress,
                          TDataSource* Data, const TRunOptions& Options,
                          const QString& DocumentFile, const TCheckGate& Gate) {
    if (Device != nullptr) {
        TPrintJob Job(Page, *Device);
        return Run(Page, Job, Progress, Data, Options, DocumentFile, Gate);
    }
    TPrintJob Job(Page);
    if (!Job.PrintersAvailable())
        Raise(Msg::NoPrinterInstalled);
    // A damaged or hostile count would print once, or without end; refused before any record
    // is read.
    if (const std::int32_t Copies = Page.PrinterSettings().Copies; Copies < 1 || Copies > MaxCopies)
        Raise(Msg::CopiesOutOfRange, {std::to_string(Copies), std::to_string(MaxCopies)});
    return Run(Page, Job, Progress, Data, Options, DocumentFile, Gate);
}

TPrintOutcome PrintCalibrationSheet(const QString& Printer) {
    TReportPage Page;
    Page.Page().SetPaperSize(TPaperSize::Default);
    Page.PrinterSettings().PrinterName = Printer.toStdString();
    TPrintJob Job(Page);
    if (!Job.PrintersAvailable())
        Raise(Msg::NoPrinterInstalled);
    Job.SetTitle(QStringLiteral("Calibration"));
    Job.ApplyPageSettings();
    Job.BeginDoc();
    Job.NewPage();
    const TPrinterSettings& Sheet = Job.Settings();
    PaintCalibrationSheet(Job, Sheet.PaperWidth, Sheet.PaperLength, Sheet.DeviceName,
                          Job.Calibration());
    Job.EndDoc();
    return {false, Job.JobId(), Sheet.DeviceName, Job.StoppedReason(), std::nullopt};
}

int PrinterResolution(const TReportPage& Page) {
    try {
        return PrinterResolution(Page, SpoolerQueues());
    } catch (const TException&) {
        return PdfResolution;
    }
}

int PrinterResolution(const TReportPage& Page, const std::vector<TPrinterQueue>& Queues) {
    TPagePrinterSettings Settings = Page.PrinterSettings();
    TPrinterSettings Printer;
    Printer.ReadQueue(PagePrinter(Settings, Queues));
    Printer.TakeDriverOptions(Settings);
    return Printer.DotsPerInchX;
}

TPrintOutcome PrintReportToPdf(TReportPage& Page, const QString& FileName, bool Progress,
                               TDataSource* Data, const TRunOptions& Options,
                               const QString& DocumentFile, const TCheckGate& Gate) {
    // Written beside its name and put in place once whole: a run that fails or is cancelled
    // leaves a PDF that was there as it was.
    QSaveFile File(FileName);
    OpenToWrite(File);
    TPrintOutcome Outcome;
    {
        QPdfWriter Pdf(&File);
        // A PDF has no dots; drawn at the page's printer's resolution, its modules land on
        // whole dots when that printer prints it.
        Pdf.setResolution(PrinterResolution(Page));
        Pdf.setCreator(QCoreApplication::applicationName());
        Outcome = PrintReport(Page, &Pdf, Progress, Data, Options, DocumentFile, Gate);
    }
    if (Outcome.Cancelled)
        File.cancelWriting();
    else if (!File.commit())
        Raise(Msg::CannotWriteFile, {FileName.toStdString(), File.errorString().toStdString()});
    return Outcome;
}

std::optional<TPrintOutcome> ShowPrintPreview(TReportPage& Page, QWidget* Parent, TDataSource* Data,
                                              const TRunOptions& Options,
                                              const QString& DocumentFile) {
    std::vector<TPrinterQueue> Queues;
    try {
        Queues = SpoolerQueues();
    } catch (const TSpoolerError& E) {
        // Qt's printer would wait for a scheduler that does not answer; one that is not there
        // leaves a PDF printer to show the page on.
        if (E.Running())
            throw;
    }
    std::unique_ptr<QPrinter> Printer;
    TPagePrinterSettings Settings = Page.PrinterSettings();
    if (!Queues.empty() && !PrinterToChoose(Settings, Queues)) {
        const TPrinterQueue& Queue = PagePrinter(Settings, Queues);
        Printer = std::make_unique<QPrinter>(QPrinterInfo::printerInfo(Queue.Name),
                                             QPrinter::HighResolution);
        Printer->setResolution(PrinterResolution(Page));
    } else {
        Printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        Printer->setOutputFormat(QPrinter::PdfFormat);
    }
    QPrintPreviewDialog Preview(Printer.get(), Parent);
    // An error must not cross Qt's signal; it is raised once the window has closed.
    std::optional<TException> Error;
    TPrintOutcome Last;
    QObject::connect(&Preview, &QPrintPreviewDialog::paintRequested, &Preview,
                     [&Page, &Error, &Last, Data, &Options, &DocumentFile](QPrinter* Device) {
                         try {
                             Last = PrintReport(Page, Device, false, Data, Options, DocumentFile);
                         } catch (const TException& E) {
                             Error = E;
                         }
                     });
    // The window is accepted only by its Print, whose run comes last.
    const bool Printed = Preview.exec() == QDialog::Accepted;
    if (Error)
        throw *Error;
    if (!Printed)
        return std::nullopt;
    return Last;
}
