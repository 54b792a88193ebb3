// Check page, the red marks of the surface and the check before a print, as a person uses them,
// on the test spooler's Zebra 203 dpi queue (tests/printing/cups-setup.sh).

#include "../barcode/Decode.h"
#include "../printing/Spooler.h"
#include "AppTestSupport.h"

#include "app/TFormMain.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "panels/TFormCheckReport.h"

#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <array>

namespace {

// Three EAN-13 items on A4, 300 x 140 px each. At Modul 1 a module is 1 px, 0.265 mm, and prints
// 2 dots at 203 dpi, 0.250 mm: under EAN-13's 0.264 mm. At Modul 2 it prints 4 dots, 0.500 mm
// (as in tests/tools/TestDocumentCli.cpp's CheckSaysWhatWouldNotScan). The second and third
// stand far apart: 160 px between them.
constexpr const char* ThreeItems = R"({"items": [
    {"properties": {"BarcodeType": "bcCodeEAN13", "BarcodeText": "400638133393", "Modul": 1},
     "bounds": [40, 40, 300, 140]},
    {"properties": {"BarcodeType": "bcCodeEAN13", "BarcodeText": "590123412345", "Modul": 2},
     "bounds": [40, 300, 300, 140]},
    {"properties": {"BarcodeType": "bcCodeEAN13", "BarcodeText": "978020137962", "Modul": 2},
     "bounds": [40, 600, 300, 140]}]})";

struct TCheckWindow {
    TRecordingPrompts* Prompts = new TRecordingPrompts;
    TFormMain Form{std::unique_ptr<TPrompts>(Prompts)};
    QTemporaryDir Dir;

    explicit TCheckWindow(const char* Json = ThreeItems, const char* Csv = "sku\n1\n") {
        Form.show();
        if (!QTest::qWaitForWindowExposed(&Form))
            qWarning("main window not shown");
        Prompts->FileAnswer = Dir.filePath(QStringLiteral("check.TSM"));
        WriteLabels(Prompts->FileAnswer, Json, Csv);
        Form.A_Open->trigger();
        Prompts->FileAnswer.clear();
        // The page's printer, chosen in Printer setup as a person chooses it.
        Prompts->PrintDialog = [](QPrinter& Printer) {
            Printer.setPrinterName(QStringLiteral("Zebra203"));
            return true;
        };
        Form.A_PrinterSetup->trigger();
        // The marks ask the printer on a thread of their own.
        if (!QTest::qWaitFor([this] { return Form.CheckMarks().TargetKnown(); }, 20000))
            qWarning("the printer did not answer");
    }
    TItemView* View(int Index) const {
        return Form.PageView()->ViewOf(*ItemsOf<TBarcodeItem>(*Form.Page())[Index]);
    }
    // Which items show the red mark, in page order.
    std::array<bool, 3> Marked() const { return {Failed(0), Failed(1), Failed(2)}; }
    bool Failed(int Index) const { return View(Index)->CheckFailed(); }
    // Drags an item by Offset pixels as a person drags it.
    void Drag(int Index, QPoint Offset) {
        TItemView* Item = View(Index);
        const QPoint From = Item->mapTo(Form.PageView(), QPoint(20, 20));
        QTest::mousePress(Item, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseMove(Form.PageView(), From + Offset / 2);
        QTest::mouseMove(Form.PageView(), From + Offset);
        QTest::mouseRelease(Form.PageView(), Qt::LeftButton, {}, From + Offset);
    }
    // Clicks the named button of the would-not-scan box once it shows; Default gets the name of
    // the box's default button.
    void AnswerBox(const char* Button) {
        Prompts->RealUnscannableBox = true;
        Default.clear();
        QTimer::singleShot(0, &Form, [this, Button] {
            for (QWidget* Top : QApplication::topLevelWidgets())
                if (auto* Box = qobject_cast<QMessageBox*>(Top);
                    Box != nullptr && Box->objectName() == QStringLiteral("D_Unscannable") &&
                    Box->isVisible()) {
                    if (Box->defaultButton() != nullptr)
                        Default = Box->defaultButton()->objectName();
                    if (auto* Pressed = Box->findChild<QPushButton*>(QString::fromLatin1(Button)))
                        QTest::mouseClick(Pressed, Qt::LeftButton);
                }
        });
    }
    QString Default;
};

} // namespace

class TestCheckPage : public QObject {
    Q_OBJECT

    TStreamClassRegistration FBarcodeItems{BarcodeItemClass()};

private slots:
    void MarksFollowEdits();
    void CheckPageListsAndSelects();
    void EveryRecordIsChecked();
    void PrintAsksFirst();
};

// The Modul 1 item is marked, with its reason as tool tip; the others are not. Dragging the third
// item over the second's right edge puts its bars in the second's right quiet zone (and the
// second's in its own left one): both are marked, and only those two are checked again. Dragged
// away down, the marks go, and only the moved item is checked: the second's neighbourhood is as
// it was, its outcome kept.
void TestCheckPage::MarksFollowEdits() {
    TCheckWindow W;
    QCOMPARE(W.Form.CheckMarks().Target().Dpi, 203); // the Zebra's resolution
    QCOMPARE(W.Marked(), (std::array<bool, 3>{true, false, false}));
    QVERIFY2(W.View(0)->toolTip().contains(QStringLiteral("the module prints 0.250 mm wide")),
             qPrintable(W.View(0)->toolTip()));
    QCOMPARE(W.View(1)->toolTip(), QString());
    struct TRow {
        QPoint Offset;
        std::array<bool, 3> Marked;
        std::int64_t Checked; // items checked again
    };
    // 210 px right and 300 up lays the third item's bars from about 287 px across, where the
    // second's symbol (226 px centred in 40..340) ends at 303; 300 down again is 160 px below it.
    constexpr std::array<TRow, 2> Rows = {{
        {{210, -300}, {true, true, true}, 2},
        {{0, 300}, {true, false, false}, 1},
    }};
    for (const TRow& Row : Rows) {
        const std::int64_t Before = W.Form.CheckMarks().ChecksRun();
        W.Drag(2, Row.Offset);
        QCOMPARE(W.Marked(), Row.Marked);
        QCOMPARE(W.Form.CheckMarks().ChecksRun() - Before, Row.Checked);
    }
}

// F7 checks the page at the Zebra's 203 dpi: the report names the Modul 1 item with its reason,
// and clicking its row selects it on the surface.
void TestCheckPage::CheckPageListsAndSelects() {
    TCheckWindow W;
    W.Form.Designer1->SelectList({W.View(2)});
    QTest::keyClick(&W.Form, Qt::Key_F7);
    QCOMPARE(W.Prompts->Errors, QStringList());
    TFormCheckReport* Report = W.Form.FormCheckReport;
    QVERIFY(Report != nullptr && Report->isVisible());
    QCOMPARE(Report->L_Summary->text(),
             QStringLiteral("1 of 3 barcodes would not scan at 203 dpi"));
    QCOMPARE(Report->TV_Failures->topLevelItemCount(), 1);
    QTreeWidgetItem* Row = Report->TV_Failures->topLevelItem(0);
    // The items have no names: the report names them by place (Msg::CheckUnnamedItem).
    QCOMPARE(Row->text(0), QStringLiteral("Item 1"));
    QVERIFY(Row->childCount() >= 1);
    QVERIFY(Row->child(0)->text(0).startsWith(QStringLiteral("the module prints 0.250 mm")));
    const QRect Place = Report->TV_Failures->visualItemRect(Row);
    QTest::mouseClick(Report->TV_Failures->viewport(), Qt::LeftButton, {}, Place.center());
    const TDesignerSelectedComponents& Selection = W.Form.Designer1->SelectedComponents();
    QCOMPARE(Selection.Count(), 1);
    QCOMPARE(Selection.Items(0), static_cast<QObject*>(W.View(0)));
}

// With a data source Check page checks every record as a print would: one Modul 1 EAN-13 item
// bound to sku fails with each of the two records (0.250 mm at 203 dpi, as above), each row
// naming its record; clicking the second selects the one item that carries them both.
void TestCheckPage::EveryRecordIsChecked() {
    TCheckWindow W(R"({"properties": {"DataSource": "labels.csv"}, "items": [{"properties":
        {"BarcodeType": "bcCodeEAN13", "DataField": "sku", "Modul": 1},
        "bounds": [40, 40, 300, 140]}]})",
                   "sku\n400638133393\n590123412345\n");
    QTest::keyClick(&W.Form, Qt::Key_F7);
    QCOMPARE(W.Prompts->Errors, QStringList());
    TFormCheckReport* Report = W.Form.FormCheckReport;
    QVERIFY(Report != nullptr && Report->isVisible());
    QCOMPARE(Report->L_Summary->text(),
             QStringLiteral("2 of 2 barcodes would not scan at 203 dpi"));
    QStringList Titles;
    for (int I = 0; I < Report->TV_Failures->topLevelItemCount(); ++I)
        Titles << Report->TV_Failures->topLevelItem(I)->text(0);
    QCOMPARE(Titles, QStringList({"Item 1 (record 1)", "Item 1 (record 2)"}));
    W.Form.Designer1->SelectList({});
    QTreeWidgetItem* Second = Report->TV_Failures->topLevelItem(1);
    QTest::mouseClick(Report->TV_Failures->viewport(), Qt::LeftButton, {},
                      Report->TV_Failures->visualItemRect(Second).center());
    const TDesignerSelectedComponents& Selection = W.Form.Designer1->SelectedComponents();
    QCOMPARE(Selection.Count(), 1);
    QCOMPARE(Selection.Items(0),
             static_cast<QObject*>(W.Form.PageView()->ViewOf(W.Form.Page()->Item(0))));
}

// Print to PDF asks first, at the Zebra's 203 dpi, Go back the default: Go back writes nothing
// and opens the report; Print anyway writes the PDF, where zbarimg reads the Modul 2 items. Print
// and Print preview ask the same, and Go back sends the spooler nothing and opens no preview.
void TestCheckPage::PrintAsksFirst() {
    TCheckWindow W;
    const QString Pdf = W.Dir.filePath(QStringLiteral("labels.pdf"));
    W.Prompts->FileAnswer = Pdf;
    W.AnswerBox("B_GoBack");
    W.Form.A_PrintPdf->trigger();
    QCOMPARE(W.Prompts->UnscannableAsked.size(), 1);
    QVERIFY2(W.Prompts->UnscannableAsked[0].startsWith(
                 QStringLiteral("1 of 3 barcodes would not scan at 203 dpi\n\nItem 1: would not "
                                "scan: the module prints 0.250 mm")),
             qPrintable(W.Prompts->UnscannableAsked[0]));
    QVERIFY(!QFile::exists(Pdf));
    QCOMPARE(W.Default, QStringLiteral("B_GoBack"));
    QVERIFY(W.Form.FormCheckReport != nullptr && W.Form.FormCheckReport->isVisible());
    QCOMPARE(W.Form.FormCheckReport->TV_Failures->topLevelItemCount(), 1);

    W.AnswerBox("B_PrintAnyway");
    W.Form.A_PrintPdf->trigger();
    QCOMPARE(W.Prompts->UnscannableAsked.size(), 2);
    QCOMPARE(W.Prompts->Errors, QStringList());
    const std::vector<QImage> Sheets = RasterizePdf(Pdf, 300);
    QCOMPARE(int(Sheets.size()), 1);
    std::vector<std::string> Read = DecodeImage(Sheets[0]);
    std::sort(Read.begin(), Read.end());
    // The Modul 2 items' texts with their check digits (GS1's mod 10).
    QVERIFY2(std::find(Read.begin(), Read.end(), "5901234123457") != Read.end() &&
                 std::find(Read.begin(), Read.end(), "9780201379624") != Read.end(),
             qPrintable(QString::fromStdString(Read.empty() ? "" : Read.front())));

    const std::size_t Jobs = SpoolerJobCount();
    W.AnswerBox("B_GoBack");
    // Back in the main window from the report, as a person clicks it.
    QApplication::setActiveWindow(&W.Form);
    QTest::keyClick(&W.Form, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(W.Prompts->UnscannableAsked.size(), 3);
    QCOMPARE(SpoolerJobCount(), Jobs);

    // Print preview asks before it opens; Go back opens none.
    bool Previewed = false;
    QTimer Watch;
    QObject::connect(&Watch, &QTimer::timeout, [&Previewed] {
        if (auto* Preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
            Previewed = true;
            Preview->reject();
        }
    });
    Watch.start(0);
    W.AnswerBox("B_GoBack");
    QApplication::setActiveWindow(&W.Form);
    W.Form.A_PrintPreview->trigger();
    Watch.stop();
    QCOMPARE(W.Prompts->UnscannableAsked.size(), 4);
    QVERIFY(!Previewed);
}

QTEST_MAIN(TestCheckPage)
#include "TestCheckPage.moc"
