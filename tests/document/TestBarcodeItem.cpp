#include "PageTestSupport.h"

#include "common/TException.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QtTest>

#include <functional>
#include <optional>

namespace {

std::optional<std::string> ErrorOf(const std::function<void()>& Action) {
    try {
        Action();
    } catch (const TException& E) {
        return std::string(E.what());
    }
    return std::nullopt;
}

} // namespace

class TestBarcodeItem : public QObject {
    Q_OBJECT

private slots:
    void ConstructionDefaults();
    void SettersValidateThroughTheEngine();
    void ReadingAppliesStoredSettingsOnce();
};

void TestBarcodeItem::ConstructionDefaults() {
    const TFixedSystem System(false);
    TReportPage Page;
    TBarcodeItem* Item = NewItem(Page);
    QCOMPARE(Item->Angle(), ba0);
    QCOMPARE(Item->BarcodeType(), bcCodeEAN13);
    QCOMPARE(Item->BarcodeText(), std::string());
    QCOMPARE(Item->Checksum(), true);
    QCOMPARE(Item->CheckSumMethod(), csmModulo10);
    QCOMPARE(Item->Color(), clWhite);
    QVERIFY(Item->ColorIsOwn());
    QCOMPARE(Item->ColorBar(), clBlack);
    QCOMPARE(Item->Modul(), 1);
    QCOMPARE(Item->Ratio(), 2.0);
    QVERIFY(Item->TitleRow1().empty() && Item->TitleRow2().empty());
    QVERIFY(Item->Enabled());
    QVERIFY(Item->Frame().Color() == clBlack && !Item->Frame().AnyLine());
    QCOMPARE(Item->Frame().Width(), 1);
    QCOMPARE(Item->Barcode().Checksum(), true);
    QCOMPARE(Item->Barcode().Angle(), 0.0);

    // The font is the page's until the item gets one of its own.
    QVERIFY(!Item->FontIsOwn());
    QCOMPARE(Item->Font(), Page.Font());
    TFont Courier = Page.Font();
    Courier.Name = QStringLiteral("Courier New");
    Item->SetFont(Courier);
    TFont Times = Page.Font();
    Times.Name = QStringLiteral("Times New Roman");
    Page.SetFont(Times);
    QVERIFY(Item->FontIsOwn());
    QCOMPARE(Item->Font().Name, QStringLiteral("Courier New"));
}

// Each step is one setter; a rejected value keeps the old one in the item and the engine.
void TestBarcodeItem::SettersValidateThroughTheEngine() {
    const TFixedSystem System(false);
    TReportPage Page;
    TBarcodeItem* Item = NewItem(Page);
    struct TStep {
        const char* Label;
        std::function<void(TBarcodeItem&)> Set;
        const char* Error;   // nullptr when accepted
        std::string Text;    // the item's BarcodeText afterwards
        std::string Working; // the engine's Text afterwards
    };
    const TStep Steps[] = {
        // Padded to twelve digits with check digit 6 (3 * 3 + 2 + 1 * 3 = 14, 10 - 4 = 6).
        {"EAN-13 text", [](TBarcodeItem& I) { I.SetBarcodeText("123"); }, nullptr, "123",
         "0000000001236"},
        {"equal text leaves the working text", [](TBarcodeItem& I) { I.SetBarcodeText("123"); },
         nullptr, "123", "0000000001236"},
        {"letters rejected", [](TBarcodeItem& I) { I.SetBarcodeText("12a"); },
         "Barcode must be numeric", "123", "123"},
        {"type clears the text", [](TBarcodeItem& I) { I.SetBarcodeType(bcCode39); }, nullptr, "",
         ""},
        {"Code 93 rejects lower case",
         [](TBarcodeItem& I) {
             I.SetBarcodeType(bcCode93);
             I.SetBarcodeText("ab");
         },
         "TBarcodeEngine:Code93 bad Data <ab>", "", ""},
        {"EAN-128 B letters without check digit",
         [](TBarcodeItem& I) {
             I.SetBarcodeType(bcCodeEAN128B);
             I.SetChecksum(false);
             I.SetBarcodeText("AB12");
         },
         nullptr, "AB12", "AB12"},
        {"EAN-128 B check digit over letters", [](TBarcodeItem& I) { I.SetChecksum(true); },
         "'A' is not a valid integer value", "AB12", "AB12"},
        // The working text already has thirteen digits: turning the check digit on keeps it.
        {"EAN-13 without check digit",
         [](TBarcodeItem& I) {
             I.SetBarcodeType(bcCodeEAN13);
             I.SetBarcodeText("123");
         },
         nullptr, "123", "0000000000123"},
        {"check digit on", [](TBarcodeItem& I) { I.SetChecksum(true); }, nullptr, "123",
         "0000000000123"},
    };
    for (const TStep& S : Steps) {
        const std::optional<std::string> Error = ErrorOf([&] { S.Set(*Item); });
        QVERIFY2(Error == (S.Error ? std::optional<std::string>(S.Error) : std::nullopt),
                 qPrintable(QString::fromStdString(S.Label + std::string(": ") +
                                                   Error.value_or("no error"))));
        QVERIFY2(Item->BarcodeText() == S.Text, S.Label);
        QVERIFY2(Item->Barcode().Text() == S.Working,
                 qPrintable(QString::fromStdString(S.Label + (": " + Item->Barcode().Text()))));
    }
    QCOMPARE(Item->Checksum(), true);
    QVERIFY(Item->Barcode().Checksum());

    // Ratio keeps the value as set; the engine keeps its own copy within 2 to 3.
    const std::pair<double, double> Ratios[] = {{1.5, 2.0}, {3.5, 3.0}, {2.5, 2.5}};
    for (const auto& [Set, Engine] : Ratios) {
        Item->SetRatio(Set);
        QCOMPARE(Item->Ratio(), Set);
        QCOMPARE(Item->Barcode().Ratio(), Engine);
    }
    Item->SetAngle(ba270);
    Item->SetColorBar(0xFF0000);
    QCOMPARE(Item->Barcode().Angle(), 270.0);
    QCOMPARE(Item->Barcode().ColorBar(), 0xFF0000);
}

// A reader creates the item, applies the stored properties in file order and ends reading: the
// engine then starts from the stored settings, so the item draws what it drew when it was saved.
void TestBarcodeItem::ReadingAppliesStoredSettingsOnce() {
    const TFixedSystem System(false);
    using TApply = std::function<void(TBarcodeItem&)>;
    const auto Type = [](TBarcodeType T) { return [T](TBarcodeItem& I) { I.SetBarcodeType(T); }; };
    const auto Text = [](std::string S) { return [S](TBarcodeItem& I) { I.SetBarcodeText(S); }; };
    const TApply ChecksumOff = [](TBarcodeItem& I) { I.SetChecksum(false); };
    struct TCase {
        const char* Label;
        std::vector<TApply> Stored;
        const char* Error;
        std::string Text;
        std::string Working;
    };
    const TCase Cases[] = {
        // Applied one by one with validation the text would become 0000000001236.
        {"EAN-13 without check digit",
         {Type(bcCodeEAN13), Text("123"), ChecksumOff},
         nullptr,
         "123",
         "0000000000123"},
        // With validation at every step the check digit would reject the letters.
        {"EAN-128 B letters",
         {Type(bcCodeEAN128B), Text("AB12"), ChecksumOff},
         nullptr,
         "AB12",
         "AB12"},
        {"text before type is lost", {Text("ABC"), Type(bcCode39)}, nullptr, "", ""},
        {"stored text the engine rejects",
         {Type(bcCodeEAN13), Text("12a")},
         "Barcode must be numeric",
         "12a",
         "12a"},
    };
    for (const TCase& C : Cases) {
        TReportPage Page;
        auto Created = std::make_unique<TBarcodeItem>();
        Created->BeginReading();
        auto* Item = static_cast<TBarcodeItem*>(&Page.InsertItem(std::move(Created)));
        for (const TApply& Apply : C.Stored)
            Apply(*Item);
        const std::optional<std::string> Error = ErrorOf([Item] { Item->AfterReading(); });
        QVERIFY2(Error == (C.Error ? std::optional<std::string>(C.Error) : std::nullopt), C.Label);
        QVERIFY2(Item->BarcodeText() == C.Text, C.Label);
        QVERIFY2(Item->Barcode().Text() == C.Working,
                 qPrintable(QString::fromStdString(C.Label + (": " + Item->Barcode().Text()))));
    }
}

QTEST_GUILESS_MAIN(TestBarcodeItem)
#include "TestBarcodeItem.moc"
