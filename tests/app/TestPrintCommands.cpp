// Print, Print preview, Print to PDF and Printer setup as a person uses them, through the real
// spooler's cups-pdf queue (tests/printing/cups-setup.sh); each print is read back with zbarimg.

#include "../barcode/Decode.h"
#include "../printing/LabelPrinters.h"
#include "../printing/SamplePage.h"
#include "../printing/Spooler.h"
#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "app/TPrompts.h"
#include "common/Messages.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/StreamClasses.h"
#include "document/TReportPage.h"
#include "panels/TFormBarcodeProps.h"
#include "panels/TFormCalibration.h"
#include "panels/TFormLabelLayout.h"
#include "panels/TFormPageProps.h"
#include "panels/TFormPrintLabels.h"
#include "panels/TPanelFields.h"
#include "printing/Calibration.h"
#include "printing/TPrintProgressForm.h"
#include "printing/TPrintSetupDialog.h"
#include "tests/panels/PanelTestSupport.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QUndoStack>
#include <QtTest>

#include <sys/stat.h>

namespace {

// The main window with the sample page opened from a document file, as a user opens one.
struct TWindow {
    TRecordingPrompts* Prompts = new TRecordingPrompts;
    TFormMain Form{std::unique_ptr<TPrompts>(Prompts)};
    QTemporaryDir Dir;

    TWindow() {
        TReportPage Sample;
        PlaceSampleItems(Sample);
        const QString Document = Dir.filePath(QStringLiteral("sample.TSM"));
        QFile File(Document);
        if (!File.open(QIODevice::WriteOnly) ||
            File.write(QByteArray::fromStdString(WritePageStream(Sample))) < 0)
            qWarning("cannot write %s", qPrintable(Document));
        File.close();
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            qWarning("main window not shown");
        Prompts->FileAnswer = Document;
        Form.A_Open->trigger();
        Prompts->FileAnswer.clear();
    }

    // The spooler's job id from the status bar's "The page went to Printer as job N".
    std::int32_t SentJob(const QString& Printer = QStringLiteral("TessmiraPDF")) const {
        const QRegularExpression Sent("^The page went to " + Printer + " as job (\\d+)$");
        const QRegularExpressionMatch M = Sent.match(Form.statusBar()->currentMessage());
        return M.hasMatch() ? M.captured(1).toInt() : 0;
    }

    // The document Json describes (as tessmira-cli build takes it) opened as a user opens one.
    void OpenLabels(const char* Json) {
        Prompts->FileAnswer = Dir.filePath(QStringLiteral("labels.TSM"));
        WriteLabels(Prompts->FileAnswer, Json, "sku\n1\n");
        Form.A_Open->trigger();
        Prompts->FileAnswer.clear();
    }
};

// A 4 x 2 in label with one Code 128 symbol.
constexpr const char* LabelJson = R"({"properties": {"Page.PaperSize": "Custom",
    "Page.Values": [0, 508, 0, 1016, 0, 0, 0]}, "items": [{"properties": {"BarcodeType":
    "bcCode128B", "BarcodeText": "Tessmira-42"}, "bounds": [16, 16, 200, 100]}]})";

// Print preview as a person opens and closes it; the pages it showed, -1 when none opened.
int PreviewPages(TFormMain& Form) {
    int Pages = -1;
    // Bound to this call: a preview that never opens leaves no timer behind.
    const QObject Call;
    QTimer::singleShot(0, &Call, [&Pages] {
        auto* Preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (Preview == nullptr)
            return;
        if (auto* Shown = Preview->findChild<QPrintPreviewWidget*>())
            Pages = Shown->pageCount();
        Preview->reject();
    });
    Form.A_PrintPreview->trigger();
    return Pages;
}

// What zbarimg reads on each page of a PDF drawn at 200 dots per inch, symbols joined by "+".
QStringList DecodedSheets(const QString& Pdf) {
    QStringList Sheets;
    for (const QImage& Sheet : RasterizePdf(Pdf, 200)) {
        QStringList Symbols;
        for (const std::string& Symbol : DecodeImage(Sheet))
            Symbols << QString::fromStdString(Symbol);
        Sheets << Symbols.join('+');
    }
    return Sheets;
}

// An Avery L7160 sheet: A4 cut into 3 x 7 labels of 63.5 x 38.1 mm, 7.25 mm from the left and
// right edges and 15.15 mm from the top and bottom, 2.5 mm between the columns and none between
// the rows (Avery's template). Its one Code 128 item, on the first label, prints the column v
// and "${serial}" under it; labels.csv beside the document has Records of v.
void WriteSheetOfLabels(const QString& Document, int Records) {
    TReportPage Page;
    TPageGeometry& Paper = Page.Page();
    Paper.SetPaperSize(TPaperSize::A4);
    Paper.SetUnits(TPageUnit::MM);
    Paper.SetLeftMargin(7.25L);
    Paper.SetRightMargin(7.25L);
    Paper.SetTopMargin(15.15L);
    Paper.SetBottomMargin(15.15L);
    Paper.SetColumns(3);
    Paper.SetColumnSpace(2.5L);
    Page.SetLabelRows(7);
    Page.SetDataSource(QStringLiteral("labels.csv"));
    // At 96 pixels per inch the first label spans 27 to 268 pixels across and 57 to 201 down.
    TBarcodeItem* Item = PlaceItem(Page, {40, 70, 210, 110}, bcCode128B, "REC-00");
    Item->SetDataField(QStringLiteral("v"));
    Item->SetTitleRow1("${serial}");
    WriteDocument(Page, Document);
    QFile Csv(QFileInfo(Document).dir().filePath(QStringLiteral("labels.csv")));
    if (!Csv.open(QIODevice::WriteOnly))
        qWarning("cannot write %s", qPrintable(Csv.fileName()));
    Csv.write("v\n");
    for (int Record = 1; Record <= Records; ++Record)
        Csv.write(QStringLiteral("REC-%1\n").arg(Record, 2, 10, QLatin1Char('0')).toLatin1());
}

// What zbarimg reads on each of the first Count labels of a sheet drawn at Dpi, from the item's
// place on each label.
QStringList DecodedLabels(const QImage& Sheet, const TReportPage& Page, int Dpi, int Count) {
    const TLabelLayout Layout = TLabelLayout::Of(Page);
    const QRect First = SheetRect(Page.Item(0), Dpi, 25);
    QStringList Labels;
    for (int Label = 0; Label < Count; ++Label) {
        const TLabelLayout::TCell Cell = Layout.Cell(Label);
        // Native units are tenths of a millimetre.
        const QPoint Offset(qRound(double(Cell.Left - Layout.Left) * Dpi / 254),
                            qRound(double(Cell.Top - Layout.Top) * Dpi / 254));
        QStringList Symbols;
        for (const std::string& Symbol : DecodeImage(Sheet.copy(First.translated(Offset))))
            Symbols << QString::fromStdString(Symbol);
        Labels << Symbols.join('+');
    }
    return Labels;
}

} // namespace

class TestPrintCommands : public QObject {
    Q_OBJECT

    TStreamClassRegistration FBarcodeItems{BarcodeItemClass()};

private slots:
    void PrintSendsEveryCopyToTheSpooler_data();
    void PrintSendsEveryCopyToTheSpooler();
    void CancelInTheProgressWindowLeavesNoOutput();
    void PreviewAndPdfLeaveTheDocumentAlone();
    void SetupShowsQtsDialogPlacedAndPreset();
    void EveryPrintMakesASheetARecord_data();
    void EveryPrintMakesASheetARecord();
    void LabelPrinterChosenInSetupPrintsThere();
    void SetupChangesShowInThePagePanel();
    void WithoutADefaultTheUserChooses();
    void ThePrinterIsKeptByItsName();
    void AStoppedPrinterIsSaid();
    void CalibrationIsKeptAndPrinted();
    void DataFromOutsideItsFolderIsReadWhenAllowed();
    void ARunBeginsOnAPartlyUsedSheetAndKeepsItsSerial();
    void PrintLabelsAnswersToPdf();
    void ASheetIsDesignedOnceAndPrintedFromThePreview();
    void OneBoundItemAsksForASheetOfLabels();
};

void TestPrintCommands::PrintSendsEveryCopyToTheSpooler_data() {
    QTest::addColumn<int>("Copies");
    QTest::newRow("one copy") << 1;
    QTest::newRow("two copies") << 2;
}

// Copies are chosen in Printer setup, then Ctrl+P prints; the spooler's PDF has one A4 sheet a
// copy, each with every item readable where it stands.
void TestPrintCommands::PrintSendsEveryCopyToTheSpooler() {
    QFETCH(int, Copies);
    TWindow W;
    W.Prompts->PrintDialog = [Copies](QPrinter& Printer) {
        Printer.setCopyCount(Copies);
        return true;
    };
    W.Form.A_PrinterSetup->trigger();
    QCOMPARE(W.Prompts->PrintDialogs, 1);
    QCOMPARE(W.Form.Page()->PrinterSettings().Copies, Copies);
    W.Form.SetModified(false);

    QTest::keyClick(&W.Form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(W.Prompts->Errors, QStringList());
    QVERIFY(!W.Form.Modified());
    const std::int32_t Job = W.SentJob();
    QVERIFY2(Job > 0, qPrintable(W.Form.statusBar()->currentMessage()));
    const QString Pdf = WaitForPrintedPdf(Job);
    QVERIFY(!Pdf.isEmpty());
    const std::vector<QSizeF> Sizes = PdfPageSizesMM(Pdf);
    QCOMPARE(int(Sizes.size()), Copies);
    for (const QSizeF& Size : Sizes) {
        QVERIFY(qAbs(Size.width() - 210) < 0.5);
        QVERIFY(qAbs(Size.height() - 297) < 0.5);
    }
    for (const QImage& Sheet : RasterizePdf(Pdf, 300))
        QCOMPARE(SampleSheetFaults(Sheet, *W.Form.Page(), 300), QStringList());
}

// Cancel in the progress window, pressed as soon as the window shows, abandons the document: the
// spooler gets no job and cups-pdf writes no file.
void TestPrintCommands::CancelInTheProgressWindowLeavesNoOutput() {
    TWindow W;
    const std::size_t Jobs = SpoolerJobCount();
    const QStringList Files = QDir(CupsPdfOutput()).entryList(QDir::Files);
    QString Caption;
    QSize Size;
    QString Info;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&] {
        for (QWidget* Top : QApplication::topLevelWidgets())
            if (auto* Progress = qobject_cast<TPrintProgressForm*>(Top);
                Progress != nullptr && Progress->isVisible() && Caption.isEmpty()) {
                Caption = Progress->windowTitle();
                Size = Progress->size();
                Info = Progress->Info->text();
                QTest::mouseClick(Progress->CancelButton, Qt::LeftButton);
            }
    });
    Watch.start(0);
    QTest::keyClick(&W.Form, Qt::Key_P, Qt::ControlModifier);
    Watch.stop();
    QCOMPARE(Caption, QStringLiteral("Printing progress"));
    QCOMPARE(Size, QSize(149, 97));
    QCOMPARE(Info, QStringLiteral("0%  Completed"));
    QCOMPARE(W.Prompts->Errors, QStringList());
    QCOMPARE(W.SentJob(), 0);
    QCOMPARE(SpoolerJobCount(), Jobs);
    QTest::qWait(500); // what a job would have written by now
    QCOMPARE(QDir(CupsPdfOutput()).entryList(QDir::Files), Files);
}

// The preview shows the page's one sheet; Print to PDF writes it to the chosen file. Neither
// changes the document.
void TestPrintCommands::PreviewAndPdfLeaveTheDocumentAlone() {
    TWindow W;
    QCOMPARE(PreviewPages(W.Form), 1);

    const QString Pdf = W.Dir.filePath(QStringLiteral("copy.pdf"));
    W.Prompts->FileAnswer = Pdf;
    W.Form.A_PrintPdf->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    QCOMPARE(W.Form.statusBar()->currentMessage(), "The page was printed to " + Pdf);
    const std::vector<QImage> Sheets = RasterizePdf(Pdf, 300);
    QCOMPARE(int(Sheets.size()), 1);
    QCOMPARE(SampleSheetFaults(Sheets[0], *W.Form.Page(), 300), QStringList());
    QVERIFY(!W.Form.Modified());
}

// Printer setup through the window's own prompts shows Qt's print dialog: centred across the
// screen with a third of the height it leaves free above it, offering page numbers but neither a
// selection nor a file, preset with the page's copies and orientation, and cancelled here.
void TestPrintCommands::SetupShowsQtsDialogPlacedAndPreset() {
    TWindow W;
    W.Form.Page()->PrinterSettings().Copies = 3;
    W.Form.Page()->Page().SetOrientation(poLandscape);
    TDialogPrompts Platform;
    QRect Placed;
    QRect Screen;
    QString Title;
    QString Confirm;
    QAbstractPrintDialog::PrintDialogOptions Offered;
    int Copies = 0;
    bool Landscape = false;
    QTimer::singleShot(0, [&] {
        auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (Dialog == nullptr)
            return;
        Placed = Dialog->frameGeometry();
        Screen = Dialog->screen()->geometry();
        Title = Dialog->windowTitle();
        if (auto* Buttons = Dialog->findChild<QDialogButtonBox*>())
            Confirm = Buttons->button(QDialogButtonBox::Ok)->text();
        Offered = Dialog->options();
        Copies = Dialog->printer()->copyCount();
        Landscape = Dialog->printer()->pageLayout().orientation() == QPageLayout::Landscape;
        Dialog->reject();
    });
    PrinterSetup(*W.Form.Page(), Platform, &W.Form);
    QVERIFY(!Placed.isEmpty());
    QCOMPARE(Placed.left(), Screen.left() + (Screen.width() - Placed.width()) / 2);
    QCOMPARE(Placed.top(), Screen.top() + (Screen.height() - Placed.height()) / 3);
    QCOMPARE(Title, QStringLiteral("Printer setup"));
    QCOMPARE(Confirm, QStringLiteral("OK"));
    QVERIFY(Offered.testFlag(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(!Offered.testFlag(QAbstractPrintDialog::PrintSelection));
    QVERIFY(!Offered.testFlag(QAbstractPrintDialog::PrintToFile));
    QCOMPARE(Copies, 3);
    QVERIFY(Landscape);
    QCOMPARE(W.Form.Page()->Tag(), 1);
}

void TestPrintCommands::EveryPrintMakesASheetARecord_data() {
    QTest::addColumn<QByteArray>("Csv");
    // Each sheet's EAN-13: the record's value and its check digit.
    QTest::addColumn<QStringList>("Decoded");
    QTest::addColumn<QString>("Error");
    QTest::newRow("three records")
        << QByteArray("sku\n590123412345\n400638133393\n978014300723\n")
        << QStringList{"5901234123457", "4006381333931", "9780143007234"} << QString();
    QTest::newRow("a letter in the second record")
        << QByteArray("sku\n590123412345\n59012341234A\n400638133393\n") << QStringList()
        << QStringLiteral("Record 2 (line 3), column \"sku\": ") + Msg::BarcodeMustBeNumeric;
    // EAN-13 would print 14 digits as 0063813339392, another product's number.
    QTest::newRow("fourteen digits in the second record")
        << QByteArray("sku\n590123412345\n40063813339399\n") << QStringList()
        << QStringLiteral(
               "Record 2 (line 3), column \"sku\": 14 digits where EAN-13 takes 12 or 13");
}

// A page whose one EAN-13 item takes its text from the column sku of labels.csv, one record a
// sheet: Print preview, Print to PDF and Print each make one sheet a record, in order, or, with a
// record the symbology refuses, say why and print nothing (the preview not even opening), leaving
// the PDF of an earlier run as it was. None of them changes the document.
void TestPrintCommands::EveryPrintMakesASheetARecord() {
    QFETCH(QByteArray, Csv);
    QFETCH(QStringList, Decoded);
    QFETCH(QString, Error);
    TWindow W;
    W.Prompts->FileAnswer = W.Dir.filePath(QStringLiteral("labels.TSM"));
    WriteLabels(W.Prompts->FileAnswer, R"({"properties": {"DataSource": "labels.csv"}, "items": [
        {"properties": {"BarcodeText": "123456789012", "DataField": "sku"},
         "bounds": [100, 100, 300, 150]}]})",
                Csv.constData());
    W.Form.A_Open->trigger();
    // Bad data is said before the preview would open, and none opens (-1).
    QCOMPARE(PreviewPages(W.Form), Decoded.isEmpty() ? -1 : int(Decoded.size()));
    const QString Pdf = W.Dir.filePath(QStringLiteral("labels.pdf"));
    QFile Earlier(Pdf);
    QVERIFY(Earlier.open(QIODevice::WriteOnly) && Earlier.write("an earlier run") > 0);
    Earlier.close();
    W.Prompts->FileAnswer = Pdf;
    W.Form.A_PrintPdf->trigger();
    if (Decoded.isEmpty()) {
        QVERIFY(Earlier.open(QIODevice::ReadOnly));
        QCOMPARE(Earlier.readAll(), QByteArray("an earlier run"));
    } else {
        QCOMPARE(int(PdfPageSizesMM(Pdf).size()), int(Decoded.size()));
        QCOMPARE(DecodedSheets(Pdf), Decoded);
    }
    W.Form.A_Print->trigger();
    QCOMPARE(W.SentJob() > 0 ? DecodedSheets(WaitForPrintedPdf(W.SentJob())) : QStringList(),
             Decoded);
    QCOMPARE(W.Prompts->Errors, Error.isEmpty() ? QStringList() : QStringList(3, Error));
    QVERIFY(!W.Form.Modified());
    QCOMPARE(W.Form.UndoStack()->count(), 0);
}

// Printer setup chooses the Zebra label printer and, among its driver's options, a darkness of
// 25; Print then sends the label there, drawn at its 203 dpi: the driver's ZPL sets the darkness
// (~SD25), the label is 4 x 2 in of dots (812 x 406) and its symbol reads where it stands.
void TestPrintCommands::LabelPrinterChosenInSetupPrintsThere() {
    TWindow W;
    W.OpenLabels(LabelJson);
    W.Prompts->PrintDialog = [](QPrinter& Printer) {
        Printer.setPrinterName(QStringLiteral("Zebra203"));
        SetPrinterDriverOptions(Printer, {{"Darkness", "25"}});
        return true;
    };
    W.Form.A_PrinterSetup->trigger();
    QCOMPARE(W.Form.Page()->PrinterSettings().PrinterName, std::string("Zebra203"));
    QCOMPARE(W.Form.Page()->Page().PaperSize(), TPaperSize::Custom); // the label's, kept
    QTest::keyClick(&W.Form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(W.Prompts->Errors, QStringList());
    const std::int32_t Job = W.SentJob(QStringLiteral("Zebra203"));
    QVERIFY2(Job > 0, qPrintable(W.Form.statusBar()->currentMessage()));
    const QByteArray Zpl = WaitForPrinterFile(Job, QStringLiteral("Zebra203"));
    QVERIFY(Zpl.startsWith("~SD25"));
    const std::vector<QImage> Labels = ZplLabels(Zpl);
    QCOMPARE(int(Labels.size()), 1);
    QCOMPARE(Labels[0].size(), QSize(812, 406));
    const TPrintable& Item = W.Form.Page()->Item(0);
    QCOMPARE(DecodeImage(OnWhitePage(Labels[0].copy(SheetRect(Item, 203, 25)), 50)),
             std::vector<std::string>{"Tessmira-42"});
}

// What Printer setup changed shows in the page panel, so that the panel's next edit keeps it: a
// landscape A4 page is 297 mm wide, and a margin typed in the panel leaves it so.
void TestPrintCommands::SetupChangesShowInThePagePanel() {
    TWindow W;
    W.Prompts->PrintDialog = [](QPrinter& Printer) {
        Printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    W.Form.A_PrinterSetup->trigger();
    TFormPageProps& Panel = *W.Form.FormPageProps;
    TLengthField& Top = Field<TLengthField>(Panel, "E_MTop");
    QCOMPARE(Field<QComboBox>(Panel, "CB_Orientation").currentIndex(), int(poLandscape));
    Top.setFocus();
    Top.selectAll();
    QTest::keyClicks(&Top, QStringLiteral("12"));
    QTest::keyClick(&Top, Qt::Key_Return);
    QCOMPARE(W.Form.Page()->Page().NativeValue(TPageGeometry::pvTopMargin), 120.0L);
    QCOMPARE(W.Form.Page()->Page().Orientation(), poLandscape);
    QCOMPARE(W.Form.Page()->Page().NativeValue(TPageGeometry::pvWidth), 2970.0L);
}

// With printers but none the default, Print offers them to choose from and prints on the one
// chosen; Printer setup opens on the first of them.
void TestPrintCommands::WithoutADefaultTheUserChooses() {
    const TNoDefaultPrinter NoDefault;
    TWindow W;
    QString Shown;
    W.Prompts->PrintDialog = [&Shown](QPrinter& Printer) {
        Shown = Printer.printerName();
        return false;
    };
    W.Form.A_PrinterSetup->trigger();
    QCOMPARE(Shown, QStringLiteral("Dymo300"));
    W.Form.A_Print->trigger(); // cancelled: nothing chosen
    QCOMPARE(W.Prompts->PrinterChoices, QStringList({"Dymo300", "TessmiraPDF", "Zebra203"}));
    QCOMPARE(W.SentJob(), 0);
    W.Prompts->PrinterAnswer = QStringLiteral("TessmiraPDF");
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    QVERIFY(!WaitForPrintedPdf(W.SentJob()).isEmpty());
}

// The printer chosen in Printer setup is kept by its name: a queue that comes first in the list
// since does not take its place, and one that has gone since is said before anything prints.
void TestPrintCommands::ThePrinterIsKeptByItsName() {
    TWindow W;
    AddQueue(QStringLiteral("Leaving"));
    W.Prompts->PrintDialog = [](QPrinter& Printer) {
        Printer.setPrinterName(QStringLiteral("TessmiraPDF"));
        return true;
    };
    W.Form.A_PrinterSetup->trigger();
    AddQueue(QStringLiteral("AComingFirst"));
    W.Form.A_Print->trigger();
    DeleteQueue(QStringLiteral("AComingFirst"));
    QCOMPARE(W.Prompts->Errors, QStringList());
    QVERIFY(!WaitForPrintedPdf(W.SentJob()).isEmpty());
    W.Prompts->PrintDialog = [](QPrinter& Printer) {
        Printer.setPrinterName(QStringLiteral("Leaving"));
        return true;
    };
    W.Form.A_PrinterSetup->trigger();
    DeleteQueue(QStringLiteral("Leaving"));
    const std::size_t Jobs = SpoolerJobCount();
    W.Form.statusBar()->clearMessage();
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->Errors,
             QStringList{"The printer \"Leaving\" chosen in Printer setup is no longer installed"});
    QCOMPARE(SpoolerJobCount(), Jobs);
}

// A job for a stopped printer goes to the spooler, and the status bar says that the printer is
// stopped and why.
void TestPrintCommands::AStoppedPrinterIsSaid() {
    TWindow W;
    QVERIFY(RunCupsCommand(QStringLiteral("cupsdisable"), {QStringLiteral("TessmiraPDF")}));
    W.Form.A_Print->trigger();
    RunCupsCommand(QStringLiteral("cupsenable"), {QStringLiteral("TessmiraPDF")});
    const QRegularExpressionMatch Said =
        QRegularExpression(QStringLiteral("^The page went to TessmiraPDF as job (\\d+), but the "
                                          "printer is stopped \\(paused\\): it prints once the "
                                          "printer is started again$"))
            .match(W.Form.statusBar()->currentMessage());
    QVERIFY2(Said.hasMatch(), qPrintable(W.Form.statusBar()->currentMessage()));
    QVERIFY(!WaitForPrintedPdf(Said.captured(1).toInt()).isEmpty());
}

// File > Printer calibration: the user picks the Zebra, types how far its print must move and
// prints the sheet, whose top left cross then stands 10 mm + 2 mm from the left edge and 10 mm
// - 1 mm from the top: round(12 x 203 / 25.4) = 96 and round(9 x 203 / 25.4) = 72 dots. OK keeps
// the offsets for that printer, and the dialog shows them again.
void TestPrintCommands::CalibrationIsKeptAndPrinted() {
    TWindow W;
    const auto Dialog = [&W] {
        W.Form.A_Calibration->trigger();
        auto* Form = W.Form.findChild<TFormCalibration*>();
        return Form != nullptr && Form->isVisible() ? Form : nullptr;
    };
    TFormCalibration* Form = Dialog();
    QVERIFY(Form != nullptr);
    Form->CB_Printer->setCurrentText(QStringLiteral("Zebra203"));
    for (const auto& [Field, Typed] :
         {std::pair{Form->E_OffsetX, "2"}, std::pair{Form->E_OffsetY, "-1"}}) {
        Field->setFocus();
        Field->selectAll();
        QTest::keyClicks(Field, QString::fromLatin1(Typed));
    }
    QTest::mouseClick(Form->B_PrintSheet, Qt::LeftButton);
    QCOMPARE(W.Prompts->Errors, QStringList());
    const QRegularExpressionMatch Sent =
        QRegularExpression(QStringLiteral("^The calibration sheet went to Zebra203 as job (\\d+)$"))
            .match(W.Form.statusBar()->currentMessage());
    QVERIFY2(Sent.hasMatch(), qPrintable(W.Form.statusBar()->currentMessage()));
    const std::vector<QImage> Sheets =
        ZplLabels(WaitForPrinterFile(Sent.captured(1).toInt(), QStringLiteral("Zebra203")));
    QCOMPARE(int(Sheets.size()), 1);
    QCOMPARE(qGray(Sheets[0].pixel(96, 72)), 0);
    QCOMPARE(qGray(Sheets[0].pixel(96 + 24, 72)), 0);
    QCOMPARE(qGray(Sheets[0].pixel(96, 72 + 24)), 0);
    QCOMPARE(qGray(Sheets[0].pixel(96 + 16, 72 + 16)), 255);
    QTest::mouseClick(Form->Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(CalibrationOf(QStringLiteral("Zebra203")) == (TCalibration{2, -1}));
    Form = Dialog();
    QVERIFY(Form != nullptr);
    Form->CB_Printer->setCurrentText(QStringLiteral("Zebra203"));
    QCOMPARE(Form->E_OffsetX->value(), 2.0);
    QCOMPARE(Form->E_OffsetY->value(), -1.0);
    Form->reject();
    SetCalibration(QStringLiteral("Zebra203"), {});
}

// A document whose data lies outside its folder opens without reading it; the first print asks,
// a No prints nothing, a Yes prints the record and is not asked again. One whose data source is
// a pipe opens at once and says why it cannot print.
void TestPrintCommands::DataFromOutsideItsFolderIsReadWhenAllowed() {
    TWindow W;
    QVERIFY(QDir(W.Dir.path()).mkpath(QStringLiteral("docs")));
    QFile Csv(W.Dir.filePath(QStringLiteral("records.csv")));
    QVERIFY(Csv.open(QIODevice::WriteOnly));
    Csv.write("sku\nFROM-ELSEWHERE\n");
    Csv.close();
    QVERIFY(mkfifo(QFile::encodeName(W.Dir.filePath(QStringLiteral("docs/pipe.csv"))), 0600) == 0);
    const auto Open = [&W](const char* Source) {
        W.Prompts->FileAnswer = W.Dir.filePath(QStringLiteral("docs/labels.TSM"));
        WriteDocument(*BuildDocumentPage(QStringLiteral(R"({"properties": {"DataSource": "%1"},
            "items": [{"properties": {"BarcodeType": "bcCode128B", "DataField": "sku"},
            "bounds": [100, 100, 300, 150]}]})")
                                             .arg(QLatin1String(Source))
                                             .toUtf8()
                                             .constData()),
                      W.Prompts->FileAnswer);
        W.Form.A_Open->trigger();
        W.Prompts->FileAnswer.clear();
        W.Form.statusBar()->clearMessage();
    };
    Open("../records.csv");
    const TBarcodeItem* Item = ItemsOf<TBarcodeItem>(*W.Form.Page()).at(0);
    QVERIFY(!Item->ShownValues());
    QCOMPARE(W.Prompts->OutsideDataAsked, QStringList());
    W.Form.A_Print->trigger();
    const QStringList Asked{Csv.fileName()};
    QCOMPARE(W.Prompts->OutsideDataAsked, Asked);
    QCOMPARE(W.SentJob(), 0);
    W.Prompts->OutsideDataAnswer = true;
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->OutsideDataAsked, Asked + Asked);
    QCOMPARE(W.Prompts->Errors, QStringList());
    const QString Pdf = WaitForPrintedPdf(W.SentJob());
    QCOMPARE(DecodeImage(RasterizePdf(Pdf, 200).at(0)), std::vector<std::string>{"FROM-ELSEWHERE"});
    QVERIFY(Item->ShownValues());
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->OutsideDataAsked, Asked + Asked);

    Open("pipe.csv");
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->Errors,
             QStringList{"The data source \"" + W.Dir.filePath(QStringLiteral("docs/pipe.csv")) +
                         "\" is a folder, device or pipe, not a file"});
}

// Ten records printed from label 5 of an L7160 sheet on the spooler's PDF queue: labels 1 to 4
// stay empty and records 1 to 10 fill labels 5 to 14 in rows. The run used serial numbers 1 to
// 10, so 11 is kept as one undo step of a modified document; saved and opened again, the next
// run (Print to PDF, which starts at label 1 again) continues from 11 and keeps 21.
void TestPrintCommands::ARunBeginsOnAPartlyUsedSheetAndKeepsItsSerial() {
    TWindow W;
    const QString Document = W.Dir.filePath(QStringLiteral("sheet.TSM"));
    WriteSheetOfLabels(Document, 10);
    W.Prompts->FileAnswer = Document;
    W.Form.A_Open->trigger();
    W.Prompts->FileAnswer.clear();
    W.Prompts->LabelRun = [](TLabelRunChoice& Choice) {
        Choice.Options.Start = 5;
        return true;
    };
    W.Form.A_Print->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    QCOMPARE(W.Prompts->LabelRuns.size(), 1);
    const TLabelRunChoice& Asked = W.Prompts->LabelRuns.back();
    QCOMPARE(Asked.Slots, 21); // 3 x 7
    QCOMPARE(Asked.Columns, QStringList{"v"});
    QVERIFY(Asked.UsesSerial);
    QCOMPARE(Asked.SerialNumber, 1); // a page's serial numbers begin at 1
    const QRegularExpressionMatch Sent =
        QRegularExpression(QStringLiteral("^The page went to TessmiraPDF as job (\\d+)\\. The "
                                          "next serial number, 11, is kept in the document$"))
            .match(W.Form.statusBar()->currentMessage());
    QVERIFY2(Sent.hasMatch(), qPrintable(W.Form.statusBar()->currentMessage()));
    const std::vector<QImage> Sheets =
        RasterizePdf(WaitForPrintedPdf(Sent.captured(1).toInt()), 200);
    QCOMPARE(int(Sheets.size()), 1);
    QStringList Expected{"", "", "", ""};
    for (int Record = 1; Record <= 10; ++Record)
        Expected << QStringLiteral("REC-%1").arg(Record, 2, 10, QLatin1Char('0'));
    Expected << ""; // label 15, after the last record
    QCOMPARE(DecodedLabels(Sheets[0], *W.Form.Page(), 200, 15), Expected);
    QCOMPARE(W.Form.Page()->SerialNumber(), 11);
    QVERIFY(W.Form.Modified());
    QCOMPARE(W.Form.UndoStack()->count(), 1);
    QCOMPARE(W.Form.UndoStack()->undoText(), QStringLiteral("Next serial number"));

    W.Form.A_Save->trigger();
    QVERIFY(!W.Form.Modified());
    W.Prompts->FileAnswer = Document;
    W.Form.A_Open->trigger();
    W.Prompts->FileAnswer.clear();
    QCOMPARE(W.Form.Page()->SerialNumber(), 11);
    W.Prompts->LabelRun = nullptr;
    W.Prompts->FileAnswer = W.Dir.filePath(QStringLiteral("second.pdf"));
    W.Form.A_PrintPdf->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    QCOMPARE(W.Prompts->LabelRuns.back().Options.Start, 1);
    QCOMPARE(W.Prompts->LabelRuns.back().SerialNumber, 11);
    QCOMPARE(DecodedLabels(RasterizePdf(W.Prompts->FileAnswer, 200).at(0), *W.Form.Page(), 200, 1),
             QStringList{"REC-01"});
    QCOMPARE(W.Form.Page()->SerialNumber(), 21); // 11 + 10 records
    QVERIFY(W.Form.Modified());
}

// Print to PDF of the L7160 sheet with ten records, "Print labels" answered as each row says:
// the errors shown, what the first three labels read, the steps of the document, the serial
// number kept, and the copies the next "Print labels" opens with.
void TestPrintCommands::PrintLabelsAnswersToPdf() {
    using TAnswer = std::function<bool(TLabelRunChoice&)>;
    struct TRow {
        const char* Name;
        TAnswer Answer;
        QString Error;
        QStringList Labels; // none: no file written
        QStringList Steps;
        std::int32_t Serial;
        std::int32_t NextCopies;
    };
    const QStringList Records{"REC-01", "REC-02", "REC-03"};
    const TRow Rows[] = {
        {"as it opens", nullptr, {}, Records, {"Next serial number"}, 11, 1},
        {"cancelled", [](TLabelRunChoice&) { return false; }, {}, {}, {}, 1, 1},
        // Each record's copies share its serial number: 10 records still use 1 to 10.
        {"two of each",
         [](TLabelRunChoice& C) {
             C.Options.Copies = 2;
             return true;
         },
         {},
         {"REC-01", "REC-01", "REC-02"},
         {"Next serial number"},
         11,
         2},
        // 100, 105, ... 145 for the ten records.
        {"serial numbers changed",
         [](TLabelRunChoice& C) {
             C.SerialNumber = 100;
             C.SerialStep = 5;
             return true;
         },
         {},
         Records,
         {"Serial numbers", "Next serial number"},
         150,
         1},
        {"start beyond the sheet",
         [](TLabelRunChoice& C) {
             C.Options.Start = 22;
             return true;
         },
         QString::fromStdString(Format(Msg::StartOutOfRange, {"22", "21"})),
         {},
         {},
         1,
         1},
        {"copies from a column the source lacks",
         [](TLabelRunChoice& C) {
             C.Options.CopiesFrom = QStringLiteral("qty");
             return true;
         },
         QString::fromStdString(Format(Msg::DataColumnMissing, {"qty"})),
         {},
         {},
         1,
         1},
    };
    for (const TRow& Row : Rows) {
        TWindow W;
        const QString Document = W.Dir.filePath(QStringLiteral("sheet.TSM"));
        WriteSheetOfLabels(Document, 10);
        W.Prompts->FileAnswer = Document;
        W.Form.A_Open->trigger();
        const QString Pdf = W.Dir.filePath(QStringLiteral("sheet.pdf"));
        W.Prompts->FileAnswer = Pdf;
        W.Prompts->LabelRun = Row.Answer;
        W.Form.A_PrintPdf->trigger();
        QCOMPARE(W.Prompts->Errors, Row.Error.isEmpty() ? QStringList() : QStringList{Row.Error});
        QCOMPARE(QFile::exists(Pdf), !Row.Labels.isEmpty());
        if (!Row.Labels.isEmpty())
            QCOMPARE(DecodedLabels(RasterizePdf(Pdf, 200).at(0), *W.Form.Page(), 200, 3),
                     Row.Labels);
        QStringList Steps;
        for (int Step = 0; Step < W.Form.UndoStack()->count(); ++Step)
            Steps << W.Form.UndoStack()->text(Step);
        QCOMPARE(Steps, Row.Steps);
        QCOMPARE(W.Form.Modified(), !Row.Steps.isEmpty());
        QCOMPARE(W.Form.Page()->SerialNumber(), Row.Serial);
        W.Prompts->LabelRun = [](TLabelRunChoice&) { return false; };
        W.Form.A_PrintPdf->trigger();
        QCOMPARE(W.Prompts->LabelRuns.back().Options.Copies, Row.NextCopies);
        QCOMPARE(W.Prompts->LabelRuns.back().SerialNumber, Row.Serial);
    }
}

// The way to a sheet of labels as a person goes it: a new page; File > Label layout with "L7160"
// typed and its row picked; Insert barcode, which puts the item on the first label; its data
// field typed as a template, "${serial}", and 12 digits asked for in "Print labels", so that each
// label is an EAN-13 of its own number. The surface shows the other 20 labels as greyed repeats;
// Print preview shows the one sheet, and its Print sends it to the spooler, where the 21 labels
// read 1 to 21 in order, and 22 is kept as the next number.
void TestPrintCommands::ASheetIsDesignedOnceAndPrintedFromThePreview() {
    TWindow W;
    TFormMain& F = W.Form;
    F.A_New->trigger();
    F.A_LabelLayout->trigger();
    TFormLabelLayout* Layout = F.FormLabelLayout;
    QVERIFY(Layout != nullptr && Layout->isVisible());
    QTest::keyClicks(&Field<QLineEdit>(*Layout, "E_Filter"), "L7160");
    auto& Stock = Field<QTableWidget>(*Layout, "G_Stock");
    int Shown = -1;
    for (int Row = 0; Row < Stock.rowCount(); ++Row)
        if (!Stock.isRowHidden(Row))
            Shown = Row;
    QVERIFY(Shown >= 0);
    QTest::mouseClick(Stock.viewport(), Qt::LeftButton, {},
                      Stock.visualItemRect(Stock.item(Shown, 0)).center());
    QTest::mouseClick(Field<QDialogButtonBox>(*Layout, "Buttons").button(QDialogButtonBox::Ok),
                      Qt::LeftButton);
    const TLabelLayout Sheet = TLabelLayout::Of(*F.Page());
    QCOMPARE(Sheet.Count(), std::int64_t{21});

    QTest::mouseClick(F.ToolBar1->widgetForAction(F.A_BarcodeItem), Qt::LeftButton);
    QCOMPARE(F.Page()->ItemCount(), std::size_t{1});
    const TPrintable& Item = F.Page()->Item(0);
    QTest::mouseClick(F.PageView()->ViewOf(Item), Qt::LeftButton, {}, QPoint(5, 5));
    auto& DataField = Field<QComboBox>(*F.FormBarcodeProps, "CB_DataField");
    QVERIFY(ShowActive(*F.FormBarcodeProps));
    QVERIFY(Enter(&DataField));
    DataField.lineEdit()->selectAll();
    QTest::keyClicks(&DataField, "${serial}");
    QTest::keyClick(&DataField, Qt::Key_Return);
    QCOMPARE(dynamic_cast<const TBarcodeItem&>(Item).DataField(), QStringLiteral("${serial}"));
    QCOMPARE(W.Prompts->Errors, QStringList());

    // Each repeat is the label greyed: grey ink and no black.
    Idle();
    const QImage Surface = F.PageView()->grab().toImage();
    for (const std::int64_t K : {std::int64_t{1}, std::int64_t{20}}) {
        const QImage Cell = Surface.copy(F.PageView()->LabelRect(Sheet, K).adjusted(2, 2, -2, -2));
        int Grey = 0;
        int Black = 0;
        for (int Y = 0; Y < Cell.height(); ++Y)
            for (int X = 0; X < Cell.width(); ++X) {
                const int Value = qGray(Cell.pixel(X, Y));
                Grey += Value > 100 && Value < 200 ? 1 : 0;
                Black += Value < 64 ? 1 : 0;
            }
        QVERIFY2(Grey > 100 && Black == 0, qPrintable(QStringLiteral("label %1").arg(K + 1)));
    }

    W.Prompts->LabelRun = [](TLabelRunChoice& Choice) {
        Choice.SerialDigits = 12;
        return true;
    };
    const std::int32_t Before = LastSpoolerJob();
    int Pages = 0;
    QTimer::singleShot(0, [&Pages] {
        auto* Preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
        if (Preview == nullptr)
            return;
        Pages = Preview->findChild<QPrintPreviewWidget*>()->pageCount();
        // Qt's print dialog comes next, confirmed as it opens.
        QTimer::singleShot(0, [] {
            if (auto* Dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                Dialog->accept();
        });
        for (QAction* Action : Preview->findChildren<QAction*>())
            if (Action->text() == QStringLiteral("Print")) {
                Action->trigger();
                return;
            }
        Preview->reject();
    });
    F.A_PrintPreview->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    QCOMPARE(Pages, 1);
    QVERIFY(LastSpoolerJob() > Before);
    const std::vector<QImage> Printed = RasterizePdf(WaitForPrintedPdf(LastSpoolerJob()), 200);
    QCOMPARE(int(Printed.size()), 1);
    QStringList Expected;
    for (int Number = 1; Number <= 21; ++Number) {
        // The twelve digits and the EAN-13 check digit: weights 3 and 1 from the right.
        const QString Digits = QStringLiteral("%1").arg(Number, 12, 10, QLatin1Char('0'));
        int Sum = 0;
        for (int I = 0; I < 12; ++I)
            Sum += Digits[11 - I].digitValue() * (I % 2 == 0 ? 3 : 1);
        Expected << Digits + QString::number((10 - Sum % 10) % 10);
    }
    QCOMPARE(DecodedLabels(Printed[0], *F.Page(), 200, 21), Expected);
    QCOMPARE(F.Page()->SerialNumber(), 22);
    QCOMPARE(F.statusBar()->currentMessage(),
             QStringLiteral("The page was printed from the preview. The next serial number, "
                            "000000000022, is kept in the document"));
}

// A page of one item bound to three records, without a layout, prints three sheets: Print to PDF
// asks first whether a sheet of labels was meant, naming the records. Cancel prints nothing;
// Label layout opens that dialog and prints nothing; One per page prints the three sheets, and
// the document is not asked again.
void TestPrintCommands::OneBoundItemAsksForASheetOfLabels() {
    TWindow W;
    W.Prompts->FileAnswer = W.Dir.filePath(QStringLiteral("one.TSM"));
    WriteLabels(
        W.Prompts->FileAnswer,
        R"({"properties": {"DataSource": "labels.csv", "Page.PaperSize": "A4"}, "items": [{"properties":
                {"BarcodeType": "bcCode128B", "DataField": "sku"}, "bounds": [50, 50, 200, 100]}]})",
        "sku\nA1\nB2\nC3\n");
    W.Form.A_Open->trigger();
    const QString Pdf = W.Dir.filePath(QStringLiteral("one.pdf"));
    const struct {
        TSheetAnswer Answer;
        int Questions; // asked so far
        bool LayoutShown;
        int Sheets; // in the PDF written; 0: none
    } Rows[] = {{shCancel, 1, false, 0},
                {shLabelLayout, 2, true, 0},
                {shPagePerRecord, 3, false, 3},
                {shCancel, 3, false, 3}};
    for (const auto& Row : Rows) {
        QFile::remove(Pdf);
        W.Prompts->SheetAnswer = Row.Answer;
        W.Prompts->FileAnswer = Pdf;
        W.Form.A_PrintPdf->trigger();
        QCOMPARE(W.Prompts->Errors, QStringList());
        QCOMPARE(W.Prompts->SheetQuestions, QStringList(Row.Questions, QStringLiteral("3")));
        TFormLabelLayout* Layout = W.Form.FormLabelLayout;
        QCOMPARE(Layout != nullptr && Layout->isVisible(), Row.LayoutShown);
        if (Layout != nullptr)
            Layout->close();
        QCOMPARE(QFile::exists(Pdf) ? int(RasterizePdf(Pdf, 50).size()) : 0, Row.Sheets);
    }
}

QTEST_MAIN(TestPrintCommands)
#include "TestPrintCommands.moc"
