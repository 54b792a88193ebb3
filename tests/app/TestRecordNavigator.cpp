#include "AppTestSupport.h"

#include "../barcode/Decode.h"
#include "app/RecordNavigator.h"
#include "app/TFormMain.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/LabelLayout.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "tests/panels/PanelTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <array>
#include <string>
#include <vector>

namespace {

// Four records, each a Code 128 text of its own.
constexpr const char* FourRecords = "sku\nR-0001\nR-0002\nR-0003\nR-0004\n";

// The main window with a document of Items (JSON items) bound to FourRecords, opened from a
// temporary folder.
struct TWindow {
    TStreamClassRegistration BarcodeItems{BarcodeItemClass()};
    TMetricSystem Metric;
    QTemporaryDir Dir;
    TRecordingPrompts* Prompts = new TRecordingPrompts;
    TFormMain Form{std::unique_ptr<TPrompts>(Prompts)};

    explicit TWindow(const char* Properties, const char* Items, const char* Csv = FourRecords) {
        Form.show();
        QApplication::setActiveWindow(&Form);
        if (!QTest::qWaitForWindowActive(&Form))
            qWarning("main window did not become active");
        const QString Path = Dir.filePath(QStringLiteral("labels.TSM"));
        WriteLabels(
            Path,
            QStringLiteral(R"({"properties": {"DataSource": "labels.csv"%1}, "items": [%2]})")
                .arg(QLatin1String(Properties), QLatin1String(Items))
                .toUtf8()
                .constData(),
            Csv);
        Prompts->FileAnswer = Path;
        Form.A_Open->trigger();
        Prompts->FileAnswer.clear();
    }
    std::vector<TBarcodeItem*> Items() const { return ItemsOf<TBarcodeItem>(*Form.Page()); }
    // What the surface shows of each item's barcode text.
    QStringList Shown() const {
        QStringList Texts;
        for (const TBarcodeItem* Item : Items())
            Texts << QString::fromStdString(Item->ShownValues() ? Item->ShownValues()->BarcodeText
                                                                : "(stored)");
        return Texts;
    }
    void Click(QToolButton* Button) {
        Idle();
        QTest::mouseClick(Button, Qt::LeftButton);
    }
};

constexpr const char* BoundItem = R"({"properties": {"BarcodeType": "bcCode128B",
    "BarcodeText": "STORED", "DataField": "sku"}, "bounds": [40, 40, 300, 140]})";

} // namespace

class TestRecordNavigator : public QObject {
    Q_OBJECT
private slots:
    void StepsThroughTheRecords();
    void EachItemShowsItsOwnRecord();
    void ExportAndCopyTakeTheShownRecord();
    void HiddenWithoutDataAndCappedForHugeFiles();
    void LabelsOfASheetShowTheRecordsAfter();
};

// First, previous, next and last as a person clicks them on one bound item.
void TestRecordNavigator::StepsThroughTheRecords() {
    TWindow W("", BoundItem);
    TRecordNavigator& N = *W.Form.RecordNavigator1;
    QVERIFY(N.isVisible());
    QCOMPARE(W.Shown(), QStringList{"R-0001"});
    QCOMPARE(N.L_Record->text(), QStringLiteral("Record 1 of 4"));
    QVERIFY(!N.B_First->isEnabled());
    struct TStep {
        QToolButton* TRecordNavigator::*Button;
        const char* Shown; // FourRecords' record reached
        const char* Place;
    };
    constexpr std::array<TStep, 5> Steps = {{
        {&TRecordNavigator::B_Next, "R-0002", "Record 2 of 4"},
        {&TRecordNavigator::B_Next, "R-0003", "Record 3 of 4"},
        {&TRecordNavigator::B_Last, "R-0004", "Record 4 of 4"},
        {&TRecordNavigator::B_Prior, "R-0003", "Record 3 of 4"},
        {&TRecordNavigator::B_First, "R-0001", "Record 1 of 4"},
    }};
    for (const TStep& Step : Steps) {
        W.Click(N.*Step.Button);
        QCOMPARE(W.Shown(), QStringList{Step.Shown});
        QCOMPARE(N.L_Record->text(), QString::fromLatin1(Step.Place));
    }
    // The item stores what it stored, and stepping changed nothing of the document.
    QCOMPARE(W.Items().at(0)->BarcodeText(), std::string("STORED"));
    QVERIFY(!W.Form.Modified());
}

// One record per item: the three bound items show records N, N + 1 and N + 2 in the order they
// were made, as the print fills them; past the last record an item shows what it stores.
void TestRecordNavigator::EachItemShowsItsOwnRecord() {
    const QString Three =
        QStringLiteral(
            R"(%1, %1, {"properties": {"BarcodeType": "bcCode128B", "BarcodeText": "FIXED"},
               "bounds": [400, 40, 600, 140]}, %1)")
            .arg(QLatin1String(BoundItem));
    const QByteArray Items = Three.toUtf8();
    TWindow W(R"(, "MergeMode": "mmRecordPerItem")", Items.constData());
    TRecordNavigator& N = *W.Form.RecordNavigator1;
    struct TStep {
        QToolButton* TRecordNavigator::*Button; // nullptr: as opened
        QStringList Shown; // FourRecords from the navigator's record on; the third item unbound
    };
    const std::array<TStep, 3> Steps = {{
        {nullptr, {"R-0001", "R-0002", "(stored)", "R-0003"}},
        {&TRecordNavigator::B_Next, {"R-0002", "R-0003", "(stored)", "R-0004"}},
        {&TRecordNavigator::B_Last, {"R-0004", "STORED", "(stored)", "STORED"}},
    }};
    for (const TStep& Step : Steps) {
        if (Step.Button != nullptr)
            W.Click(N.*Step.Button);
        QCOMPARE(W.Shown(), Step.Shown);
    }
}

// On record 3, Export barcode graphic and Copy give that record's bars, as zbarimg reads them,
// and the clipboard's text; a paste would still bring the bound item back.
void TestRecordNavigator::ExportAndCopyTakeTheShownRecord() {
    TWindow W("", BoundItem);
    TRecordNavigator& N = *W.Form.RecordNavigator1;
    W.Click(N.B_Next);
    W.Click(N.B_Next);
    TBarcodeItem* Item = W.Items().at(0);
    QTest::mouseClick(W.Form.PageView()->ViewOf(*Item), Qt::LeftButton, {}, QPoint(5, 5));
    Idle();
    QVERIFY(W.Form.A_GraphExport->isEnabled());
    W.Prompts->FileAnswer = W.Dir.filePath(QStringLiteral("item.png"));
    W.Prompts->ResolutionAnswer = 300;
    W.Form.A_GraphExport->trigger();
    QCOMPARE(W.Prompts->Errors, QStringList());
    const std::vector<std::string> Record3{"R-0003"}; // FourRecords' third
    QCOMPARE(DecodeImage(OnWhitePage(QImage(W.Prompts->FileAnswer), 40)), Record3);

    QGuiApplication::clipboard()->clear();
    QTest::keyClick(&W.Form, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* Data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(Data != nullptr);
    QCOMPARE(Data->text(), QStringLiteral("R-0003"));
    const QImage Picture = QImage::fromData(Data->data(QStringLiteral("image/png")), "PNG");
    QCOMPARE(DecodeImage(OnWhitePage(Picture, 40)), Record3);
    QCOMPARE(Item->BarcodeText(), std::string("STORED"));
}

// A document without data shows no navigator; a file of more records than are counted says so
// and steps on without a last record.
void TestRecordNavigator::HiddenWithoutDataAndCappedForHugeFiles() {
    TWindow Plain("", BoundItem);
    Plain.Form.A_New->trigger();
    QVERIFY(!Plain.Form.RecordNavigator1->isVisible());

    QByteArray Huge = "sku\n";
    for (int I = 1; I <= MaxCountedRecords + 5; ++I)
        Huge += "H" + QByteArray::number(I) + '\n';
    TWindow W("", BoundItem, Huge.constData());
    TRecordNavigator& N = *W.Form.RecordNavigator1;
    QCOMPARE(N.L_Record->text(), QStringLiteral("Record 1 of more than 100000"));
    QVERIFY(!N.B_Last->isEnabled());
    W.Click(N.B_Next);
    QCOMPARE(W.Shown(), QStringList{"H2"});
}

// On a sheet of 2 x 2 labels, record N on the first label's item and N + k on label k: the
// greyed repeat of a record looks the same on whichever label shows it, and another record looks
// otherwise. (The surface's one-pixel modules are too fine for zbarimg to read.)
void TestRecordNavigator::LabelsOfASheetShowTheRecordsAfter() {
    TWindow W("", BoundItem);
    W.Form.Page()->Page().SetColumns(2);
    W.Form.Page()->SetLabelRows(2);
    W.Click(W.Form.RecordNavigator1->B_Next);
    QCOMPARE(W.Shown(), QStringList{"R-0002"});
    const TLabelLayout Layout = TLabelLayout::Of(*W.Form.Page());
    QCOMPARE(Layout.Count(), 4);
    const TBarcodeItem& Item = *W.Items().at(0);
    // The bars across the middle of the item's place on label K as the surface shows them now,
    // dark and light from the first dark pixel to the last, wherever the label's pixels fall.
    const auto OnLabel = [&](std::int64_t K) {
        const QRect First = W.Form.PageView()->LabelRect(Layout, 0);
        const QRect Label = W.Form.PageView()->LabelRect(Layout, K);
        const QImage Surface = W.Form.PageView()->grab().toImage();
        const QRect Place = Item.Bounds().translated(Label.topLeft() - First.topLeft());
        QString Bars;
        for (int X = Place.left(); X <= Place.right(); ++X)
            Bars += Surface.pixelColor(X, Place.center().y()).lightness() < 200 ? '1' : '0';
        return Bars.mid(Bars.indexOf('1'), Bars.lastIndexOf('1') - Bars.indexOf('1') + 1);
    };
    // FourRecords' third and fourth on labels 1 and 2 from record 2 on.
    const QString Record3 = OnLabel(1);
    const QString Record4 = OnLabel(2);
    QVERIFY(!Record3.isEmpty() && Record3 != Record4);
    W.Click(W.Form.RecordNavigator1->B_Prior);
    QCOMPARE(W.Shown(), QStringList{"R-0001"});
    // From record 1 on, label 2 shows the third, label 1 the second.
    QCOMPARE(OnLabel(2), Record3);
    QVERIFY(OnLabel(1) != Record3);
    QVERIFY(OnLabel(1) != Record4);
}

QTEST_MAIN(TestRecordNavigator)
#include "TestRecordNavigator.moc"
