// The main window's print commands: print, print preview, print to PDF, printer setup, printer
// calibration and the data source the prints take their records from.

#include "app/TFormMain.h"

#include "app/TPrompts.h"
#include "app/WindowShared.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "designer/TDesignManager.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "docops/DocumentFile.h"
#include "docops/DocumentHistory.h"
#include "docops/ItemCommands.h"
#include "document/DataMerge.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormCheckReport.h"
#include "panels/TFormDataSource.h"
#include "panels/TFormPageProps.h"
#include "panels/TFormPrintLabels.h"
#include "panels/TPanelFields.h"
#include "printing/Calibration.h"
#include "printing/CupsSpooler.h"
#include "printing/GraphicExport.h"
#include "printing/PrintCheck.h"
#include "printing/PrintPass.h"
#include "printing/PrintRuns.h"
#include "printing/PrinterChoice.h"
#include "printing/TPrintSetupDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStatusBar>

#include <algorithm>

#include <vector>

// Sent is the message used when the job finished without a stop reason. With a reason,
// PrintSentStopped is used and the reason becomes its third argument. The printer name and job id
// fill the first two in both cases.
void TFormMain::ShowSpooled(const TPrintOutcome& Outcome, const char* Sent) {
    const std::string Printer = Outcome.Printer.toStdString();
    const std::string Job = std::to_string(Outcome.JobId);
    if (Outcome.StoppedReason.isEmpty())
        ShowDone(Sent, {Printer, Job});
    else
        ShowDone(Msg::PrintSentStopped, {Printer, Job, Outcome.StoppedReason.toStdString()});
}

// Each step can end the command: listing the queues, choosing a printer, the data-source
// permission, the run options, and the print with its scan gate. The printed message and
// RunPrinted follow only when the print was not cancelled.
void TFormMain::A_PrintExecute() {
    // With no printer to print on, a PDF file is the paper at hand.
    std::vector<TPrinterQueue> Queues;
    // The default text, used when the listing succeeds but finds no queue. A spooler error
    // replaces it, so the PDF question says why no printer can be reached.
    QString Unreachable = QString::fromUtf8(Msg::NoPrinterInstalled);
    try {
        Queues = SpoolerQueues();
    } catch (const TSpoolerError& E) {
        Unreachable = QString::fromUtf8(E.what());
    }
    // Empty both when nothing is installed and when the listing failed, since Queues keeps its
    // empty initial value after the exception.
    if (Queues.empty()) {
        if (FPrompts->AskPrintToPdf(this, Unreachable))
            A_PrintPdfExecute();
        return;
    }
    TPagePrinterSettings& Settings = FPage->PrinterSettings();
    // When the page's stored printer has to be picked again, the chosen name and its index in the
    // queue list are written into the page's printer settings.
    if (PrinterToChoose(Settings, Queues)) {
        QString Chosen;
        if (!FPrompts->ChoosePrinter(this, PrinterNames(Queues), Chosen))
            return;
        Settings.PrinterName = Chosen.toStdString();
        Settings.PrinterIndex = PrinterIndex(Queues, Chosen);
    }
    // The record source is opened only after the permission check, so a source outside the
    // document folder is not read unless allowed.
    if (!DataSourceAllowed())
        return;
    // Data is held until the end of the command and is null when the page has no record source.
    const std::unique_ptr<TDataSource> Data = OpenPageSource(*FPage, DocumentFolder(), true);
    TRunOptions Options;
    if (!AskRunOptions(Data.get(), Options))
        return;
    // PrintGate lets the print stop on barcodes that would not scan, asking the user through
    // AskUnscannable.
    const TPrintOutcome Outcome =
        PrintReport(*FPage, nullptr, true, Data.get(), Options, FFileName, PrintGate());
    // A cancelled print shows no message and skips RunPrinted, so the start label and serial
    // number stay as they were.
    if (Outcome.Cancelled)
        return;
    // ShowSpooled runs before RunPrinted, which reads the status bar's current message to build
    // its own.
    ShowSpooled(Outcome, Msg::PrintSent);
    RunPrinted(Outcome);
}

// Goes through the same permission, source and options steps as Print. The sheets are built once
// beforehand in their own scope, only to raise bad data before the preview window opens.
void TFormMain::A_PrintPreviewExecute() {
    if (!DataSourceAllowed())
        return;
    const std::unique_ptr<TDataSource> Data = OpenPageSource(*FPage, DocumentFolder(), true);
    TRunOptions Options;
    if (!AskRunOptions(Data.get(), Options))
        return;
    // Every record tried as a print tries it, before the window opens: bad data is said at once,
    // in place of an empty preview.
    { const TPageSheets Checked(*FPage, Data.get(), PrinterResolution(*FPage), Options); }
    // The preview has no check of its own: the labels are checked as the print would.
    const TCheckTarget Target = PrinterCheckTarget(*FPage);
    // A cancelled check ends the command. Failed checks end it too unless the user chooses to go
    // on; in that case AskUnscannable has already opened the report.
    bool Cancelled = false;
    const std::vector<TItemCheck> Checks = CheckRunShown(Data.get(), Options, Target, Cancelled);
    if (Cancelled || (CheckFailures(Checks) > 0 && !AskUnscannable(Checks, Target.Dpi)))
        return;
    // Only a print made from within the preview advances the run through RunPrinted. Closing the
    // preview without printing leaves everything unchanged.
    if (const std::optional<TPrintOutcome> Printed =
            ShowPrintPreview(*FPage, this, Data.get(), Options, FFileName)) {
        ShowDone(Msg::PreviewPrinted, {});
        RunPrinted(*Printed);
    }
}

// The file name is asked first, then the data permission, then the options. Declining any of them
// ends the command without printing.
void TFormMain::A_PrintPdfExecute() {
    QString Name;
    // The default name is the document's path with .pdf in place of its last suffix:
    // "a/labels.v2.xyz" becomes "a/labels.v2.pdf". An untitled document starts with an empty name.
    if (!FFileName.isEmpty()) {
        const QFileInfo Document(FFileName);
        Name = Document.dir().filePath(Document.completeBaseName() + QStringLiteral(".pdf"));
    }
    if (!FPrompts->GetFileName(this, Name,
                               {QStringLiteral("PDF (*.pdf)|*.pdf"), QStringLiteral("*.pdf"),
                                QStringLiteral("Print to PDF"), QDir::currentPath(), true}))
        return;
    if (!DataSourceAllowed())
        return;
    const std::unique_ptr<TDataSource> Data = OpenPageSource(*FPage, DocumentFolder(), true);
    TRunOptions Options;
    if (!AskRunOptions(Data.get(), Options))
        return;
    const TPrintOutcome Outcome =
        PrintReportToPdf(*FPage, Name, true, Data.get(), Options, FFileName, PrintGate());
    if (Outcome.Cancelled)
        return;
    ShowDone(Msg::PrintedToFile, {Name.toStdString()});
    RunPrinted(Outcome);
}

// Wraps AskUnscannable for the print functions: true lets the print go on. False stops it, after
// the report has been shown. The gate captures this, so it is valid only while the window lives.
TCheckGate TFormMain::PrintGate() {
    return {[this](const std::vector<TItemCheck>& Checks, int Dpi) {
        return AskUnscannable(Checks, Dpi);
    }};
}

// The report opens once the check ends. A cancelled check shows how many results were gathered
// instead.
void TFormMain::A_CheckPageExecute() {
    if (!DataSourceAllowed())
        return;
    const std::unique_ptr<TDataSource> Data = OpenPageSource(*FPage, DocumentFolder(), true);
    const TCheckTarget Target = PrinterCheckTarget(*FPage);
    std::vector<TItemCheck> Checks;
    // A page without records and without a label layout is checked once, as a single sheet.
    if (Data == nullptr && !TLabelLayout::Of(*FPage).Labels()) {
        Checks = CheckPage(*FPage, Target);
    } else {
        // As the next run would print: the options of the last one, from its start label.
        const TRunOptions Options = FRunDocument == FFileName ? FRunOptions : TRunOptions{};
        bool Cancelled = false;
        Checks = CheckRunShown(Data.get(), Options, Target, Cancelled);
        if (Cancelled) {
            ShowDone(Msg::CheckCancelled, {std::to_string(Checks.size())});
            return;
        }
    }
    ShowCheckReport(std::move(Checks), Target.Dpi);
}

// Checks every label of a run behind a cancellable progress window. Cancelled tells the caller
// whether the user stopped it; the returned checks are those gathered until then.
std::vector<TItemCheck> TFormMain::CheckRunShown(TDataSource* Data, const TRunOptions& Options,
                                                 const TCheckTarget& Target, bool& Cancelled) {
    // The records counted for the navigator measure the way; without them the bar only moves.
    const int Records =
        Data == nullptr ? 0
                        : static_cast<int>(std::min<std::int64_t>(FDataPreview.Count(), 1 << 30));
    // The maximum is the counted record total, capped at 1 << 30 (1073741824) so that it fits an
    // int. With no data source it is 0.
    QProgressDialog Progress(QString::fromUtf8(Msg::CheckProgress), QStringLiteral("Cancel"), 0,
                             Records, this);
    Progress.setObjectName(QStringLiteral("D_CheckProgress"));
    Progress.setWindowTitle(QString::fromUtf8(Msg::CheckReportCaption));
    Progress.setWindowModality(Qt::WindowModal);
    // The window appears only if the check runs past about 400 ms, so short checks show no window.
    Progress.setMinimumDuration(400);
    // With auto reset off, reaching the maximum does not reset the window before wasCanceled is
    // read below.
    Progress.setAutoReset(false);
    std::int64_t Labels = 0;
    std::vector<TItemCheck> Checks =
        CheckRun(*FPage, Data, Target, Options, [&](std::int64_t Record) {
            // Counts the labels checked. With no record count, the bar's value cycles through
            // 0..99 from this counter.
            ++Labels;
            // A modal progress window takes the events waiting: the window keeps painting.
            Progress.setValue(Records > 0
                                  ? static_cast<int>(std::min<std::int64_t>(Record, Records))
                                  : static_cast<int>(Labels % 100));
            return !Progress.wasCanceled();
        });
    // Read after CheckRun returns. CheckRun stops early when the callback returns false.
    Cancelled = Progress.wasCanceled();
    return Checks;
}

bool TFormMain::AskUnscannable(const std::vector<TItemCheck>& Checks, int Dpi) {
    // The first few lines say what and where; the report says the rest.
    constexpr int ShownLines = 5;
    QStringList Lines{CheckSummary(Checks, Dpi), QString()};
    std::int64_t Failed = 0;
    // Failed counts every failing check, but the post-increment test adds a line only for the
    // first five.
    for (const TItemCheck& Check : Checks)
        if (!Check.Passes() && Failed++ < ShownLines)
            Lines << QString::fromStdString(CheckLine(Check));
    if (Failed > ShownLines)
        Lines << QString::fromStdString(
            Format(Msg::CheckAskMore, {std::to_string(Failed - ShownLines)}));
    Lines << QString() << QString::fromUtf8(Msg::CheckAskQuestion);
    if (FPrompts->AskPrintUnscannable(this, Lines.join(QLatin1Char('\n'))))
        return true;
    ShowCheckReport(Checks, Dpi);
    return false;
}

// The report window is created once and reused; OnChoose is set only at creation. show and raise
// bring an already open report to the front with the new checks.
void TFormMain::ShowCheckReport(std::vector<TItemCheck> Checks, int Dpi) {
    if (FormCheckReport == nullptr) {
        FormCheckReport = new TFormCheckReport(this);
        FormCheckReport->OnChoose = [this](const TItemCheck& Check) {
            RunCommand([this, &Check] { ShowChecked(Check); });
        };
    }
    FormCheckReport->ShowChecks(std::move(Checks), Dpi);
    FormCheckReport->show();
    FormCheckReport->raise();
}

// Finds the page's barcode whose CheckedName, given its position among the barcodes, equals the
// result's item name. It selects that item's view alone and scrolls the design panel to it. With
// no match or no view, nothing changes.
void TFormMain::ShowChecked(const TItemCheck& Check) {
    // A record's outcome is the page's item that carries it.
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(*FPage);
    for (std::size_t I = 0; I < Items.size(); ++I)
        if (CheckedName(*Items[I], I) == Check.ItemName) {
            TItemView* View = FPageView->ViewOf(*Items[I]);
            if (View == nullptr)
                return;
            Designer1->SelectList({View});
            DesignPanel1->ensureWidgetVisible(View);
            return;
        }
}

// Recomputes the page's check marks against the current printer.
void TFormMain::RefreshCheckMarks() {
    FCheckMarks.Refresh(*FPage, *FPageView);
}

// A page of one bound item prints a sheet a record: right for a roll of labels (a Custom or the
// printer's default paper), a surprise on A4 with 30 records. Asked once a document whether a
// sheet of labels was meant.
bool TFormMain::SheetPerRecordMeant(const TDataSource* Data) {
    // Returns true, so printing goes on unasked, in each listed case. These include no records,
    // roll paper, a label layout, another merge mode, anything other than one item, and fewer than
    // two records. The last test means the user already answered page-per-record for this file.
    const TPaperSize Paper = FPage->Page().PaperSize();
    if (Data == nullptr || Paper == TPaperSize::Custom || Paper == TPaperSize::Default ||
        TLabelLayout::Of(*FPage).Labels() || FPage->MergeMode() != mmRecordPerPage ||
        FPage->ItemCount() != 1 || FDataPreview.Count() < 2 || FSheetPerRecordFor == FFileName)
        return true;
    // The question is asked only when the single item is a barcode that the merge binds to the
    // records.
    const auto* Item = dynamic_cast<const TBarcodeItem*>(&FPage->Item(0));
    if (Item == nullptr || !MergeBinds(*Item))
        return true;
    // At or beyond MaxCountedRecords, the count is shown as RecordsBeyond text, since the preview
    // stops counting there.
    const QString Records = FDataPreview.Count() >= MaxCountedRecords
                                ? QString::fromStdString(Format(
                                      Msg::RecordsBeyond, {std::to_string(MaxCountedRecords)}))
                                : QString::number(FDataPreview.Count());
    // Choosing the label layout opens its dialog and stops this run. Cancel also stops it.
    switch (FPrompts->AskSheetOfLabels(this, Records)) {
    case shLabelLayout:
        A_LabelLayoutExecute();
        return false;
    // Remembered per file name, so the same document is not asked again.
    case shPagePerRecord:
        FSheetPerRecordFor = FFileName;
        return true;
    case shCancel:
        break;
    }
    return false;
}

// Returns false to stop the calling command; on true, Options holds the run's settings. The
// question about one sheet per record comes first.
bool TFormMain::AskRunOptions(TDataSource* Data, TRunOptions& Options) {
    if (!SheetPerRecordMeant(Data))
        return false;
    // Tried on a copy: a run fills the page it is given.
    TReportPage Copy(*FPage);
    // The probe measures slots and serial use on a copy of the page, since a run fills the page it
    // is given.
    const TMergeRun Probe(Copy, Data);
    // A plain page with no labels, no data and no serial number needs no question, and Options
    // stays at its defaults.
    if (!TLabelLayout::Of(*FPage).Labels() && Data == nullptr && !Probe.UsesSerial())
        return true;
    // The remembered options belong to one document; switching files resets them.
    if (FRunDocument != FFileName) {
        FRunDocument = FFileName;
        FRunOptions = {};
    }
    TLabelRunChoice Choice;
    Choice.Slots = static_cast<std::int64_t>(Probe.Slots());
    if (Data != nullptr)
        for (const QString& Column : Data->Columns())
            Choice.Columns << Column;
    Choice.UsesSerial = Probe.UsesSerial();
    Choice.Options = FRunOptions;
    // The layout may have fewer labels since the last run.
    Choice.Options.Start = std::min(Choice.Options.Start, Choice.Slots);
    // A copies column that the source no longer has is cleared.
    if (!Choice.Columns.contains(Choice.Options.CopiesFrom))
        Choice.Options.CopiesFrom.clear();
    Choice.SerialNumber = FPage->SerialNumber();
    Choice.SerialStep = FPage->SerialStep();
    Choice.SerialDigits = FPage->SerialDigits();
    if (!FPrompts->AskLabelRun(this, Choice))
        return false;
    FRunOptions = Choice.Options;
    Options = Choice.Options;
    // The serial fields are written back to the page, and recorded as a step, only when the page
    // uses a serial number.
    if (Choice.UsesSerial) {
        FPage->SetSerialNumber(Choice.SerialNumber);
        FPage->SetSerialStep(Choice.SerialStep);
        FPage->SetSerialDigits(Choice.SerialDigits);
        RecordStep(QStringLiteral("Serial numbers"));
    }
    return true;
}

// Called after a run completes. The next run for the same document starts at label 1 again.
void TFormMain::RunPrinted(const TPrintOutcome& Outcome) {
    if (FRunDocument == FFileName)
        FRunOptions.Start = 1;
    // Without a next serial number, the status message from the print stays as it is.
    if (!Outcome.NextSerial)
        return;
    // The print's message is read first, so the new message can repeat it together with the stored
    // serial number.
    const std::string Done = statusBar()->currentMessage().toStdString();
    FPage->SetSerialNumber(*Outcome.NextSerial);
    RecordStep(QStringLiteral("Next serial number"));
    // As the next label prints it.
    const std::string Next = QString::number(*Outcome.NextSerial)
                                 .rightJustified(FPage->SerialDigits(), QLatin1Char('0'))
                                 .toStdString();
    // The next serial is padded with zeros to the page's digit count: 42 with 5 digits reads
    // "00042". rightJustified does not truncate, so 123456 with 5 digits stays whole.
    ShowDone(Msg::RunDoneSerialStored, {Done, Format(Msg::NextSerialStored, {Next})});
}

// Runs the printer setup on the page. The page panel is then reloaded, a step is recorded and the
// check marks are redone for the printer now set.
void TFormMain::A_PrinterSetupExecute() {
    PrinterSetup(*FPage, *FPrompts, this);
    // The panel shows what the dialog changed, so that its next edit keeps it.
    FormPageProps->LoadPage(FPage.get());
    RecordStep(QStringLiteral("Printer setup"));
    // Another printer is no stored change: the marks are checked at it here.
    RefreshCheckMarks();
}

// Raise ends the command with a message when no printer queue exists.
void TFormMain::A_CalibrationExecute() {
    const std::vector<TPrinterQueue> Queues = SpoolerQueues();
    if (Queues.empty())
        Raise(Msg::NoPrinterInstalled);
    TPagePrinterSettings Page = FPage->PrinterSettings();
    // Empty when the page's printer must be chosen again, so the dialog preselects no printer.
    const QString Current =
        PrinterToChoose(Page, Queues) ? QString() : PagePrinter(Page, Queues).Name;
    TFormCalibration::TAsk Ask;
    // Reads a printer's stored offsets when the dialog switches to it.
    Ask.Load = [](const QString& Printer) {
        const TCalibration Kept = CalibrationOf(Printer);
        return TFormCalibration::TOffsets{double(Kept.OffsetX), double(Kept.OffsetY)};
    };
    // Stores the offsets before printing the test sheet, so the sheet prints with them. Errors are
    // shown over the dialog and do not escape the callback.
    Ask.PrintSheet = [this](QWidget* Parent, const QString& Printer,
                            TFormCalibration::TOffsets Offsets) {
        try {
            // The offsets are kept even when the sheet then fails to print.
            SetCalibration(Printer, {Offsets.X, Offsets.Y});
            ShowSpooled(PrintCalibrationSheet(Printer), Msg::CalibrationSent);
        } catch (const TException& E) {
            FPrompts->ShowError(Parent, QString::fromUtf8(E.what()));
        }
    };
    // Any earlier dialog is deleted, so only one calibration dialog exists at a time.
    delete FormCalibration;
    FormCalibration = new TFormCalibration(PrinterNames(Queues), Current, double(CalibrationLimit),
                                           std::move(Ask), this);
    connect(FormCalibration, &QDialog::accepted, this,
            [this] { RunCommand([this] { FormCalibrationAccept(); }); });
    FormCalibration->open();
}

// Stores the accepted offsets for the printer chosen in the dialog.
void TFormMain::FormCalibrationAccept() {
    const TFormCalibration::TOffsets Offsets = FormCalibration->OffsetsValue();
    SetCalibration(FormCalibration->PrinterValue(), {Offsets.X, Offsets.Y});
}

// The callbacks let the dialog pick a CSV file and report errors through FPrompts. The dialog
// starts in the document's folder.
void TFormMain::A_DataSourceExecute() {
    delete FormDataSource;
    TFormDataSource::TAsk Ask;
    Ask.FileName = [this](QWidget* Parent, QString& Name, const QString& Folder) {
        return FPrompts->GetFileName(
            Parent, Name,
            {QStringLiteral("CSV files (*.csv *.txt)|*.csv;*.txt|All files (*)|*"), QString(),
             QStringLiteral("Data source"), Folder, false});
    };
    Ask.Error = [this](QWidget* Parent, const QString& Text) { FPrompts->ShowError(Parent, Text); };
    FormDataSource = new TFormDataSource(*FPage, DocumentFolder(), std::move(Ask), this);
    connect(FormDataSource, &QDialog::accepted, this,
            [this] { RunCommand([this] { FormDataSourceAccept(); }); });
    FormDataSource->open();
}

// After the source and merge mode are set, the chosen file is allowed at once, so
// DataSourceAllowed will not ask about it again. Inside the folder, FAllowedData becomes empty.
void TFormMain::FormDataSourceAccept() {
    FPage->SetDataSource(FormDataSource->DataSourceValue());
    FPage->SetMergeMode(FormDataSource->MergeModeValue());
    // The user chose this file: it is read wherever it lies.
    FAllowedData = DataSourceOutside(*FPage, DocumentFolder());
    RecordStep(QStringLiteral("Data source"));
}

// Returns false to stop the calling command.
bool TFormMain::DataSourceAllowed() {
    const QString Outside = DataSourceOutside(*FPage, DocumentFolder());
    // An empty result, or the path already allowed, passes without a question.
    if (Outside.isEmpty() || Outside == FAllowedData)
        return true;
    // Declining stops the command, and nothing is remembered.
    if (!FPrompts->AskReadOutsideData(this, Outside))
        return false;
    // The path is remembered, so the next command does not ask again, and the data preview is
    // refreshed from it.
    FAllowedData = Outside;
    ShowDataPreview();
    return true;
}
