#include "../document/PageTestSupport.h"
#include "SamplePage.h"

#include "../barcode/Decode.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "printing/PrintCheck.h"
#include "printing/TPaintDevicePrintJob.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string Joined(const TItemCheck& Check) {
    std::string Text;
    for (const std::string& Reason : Check.Reasons)
        Text += Reason + "; ";
    return Text;
}

} // namespace

// One fault planted on a page that passes without it; each must be reported with its reason.
// The item stands at 200, 200 px (96 per inch: 52.9 mm) and is 300 x 140 px (79.4 x 37.0 mm),
// its symbol centred in it.
TEST(PrintCheck, PlantedFaultsAreReportedWithTheirReasons) {
    const TFixedSystem System(false);
    struct TRow {
        const char* Name;
        TBarcodeType Type;
        const char* Text;
        int Modul;
        double Ratio; // a new item's 2.0 but where the row says
        int Dpi;
        long double UnprintableLeft;
        std::function<void(TReportPage&, TBarcodeItem&)> Fault;
        const char* Reason;
    };
    const TRow Rows[] = {
        // 1 px at 96 per inch is 0.265 mm, 2.1 dots at 203 dpi: 2 dots, 0.250 mm, under EAN-13's
        // 0.264 mm (80 % of 0.330 mm); 2 px make 4 dots, 0.500 mm.
        {"module under the minimum at 203 dpi", bcCodeEAN13, "590123412345", 2, 2.0, 203, 0,
         [](TReportPage&, TBarcodeItem& Item) { Item.SetModul(1); },
         "the module prints 0.250 mm wide (2 dots at 203 dpi)"},
        // Code 128's 10-module quiet zone before its symbol: 167 modules of 3 dots at 300 dpi
        // centred in the W + 2 pixels of the item's picture start at 275 px, so the zone is 30
        // dots (9.6 px) before that; a neighbour's frame line at 272 px stands in it.
        {"a neighbour in the left quiet zone", bcCode128B, "TESSMIRA-42", 1, 2.0, 300, 0,
         [](TReportPage& Page, TBarcodeItem&) {
             TBarcodeItem* Other = PlaceItem(Page, QRect(100, 200, 172, 140), bcCode128B, "X");
             Other->SetName(QStringLiteral("Neighbour"));
             Other->Frame().SetDrawRight(true);
         },
         "the left quiet zone (2.54 mm) holds ink of \"Neighbour\""},
        {"an item half off the page", bcCode128B, "TESSMIRA-42", 1, 2.0, 300, 0,
         [](TReportPage&, TBarcodeItem& Item) { Item.SetLeft(-150); },
         "the symbol lies partly off the paper"},
        // A printer that cannot print the first 25 mm: the item moved to the paper's edge puts
        // its symbol 17 mm in.
        {"an item in the unprintable margin", bcCode128B, "TESSMIRA-42", 1, 2.0, 300, 250,
         [](TReportPage&, TBarcodeItem& Item) { Item.SetLeft(0); },
         "the symbol lies partly in the printer's unprintable margin"},
        // Code 39 at 1 px, 3 dots at 300 dpi (0.254 mm, under 0.5 mm): its wide elements, Ratio
        // 3 of them, are 9 dots; at Ratio 2 they are 6, 2.0 narrow ones where 2.2 are needed.
        {"a wide-to-narrow ratio under the standard's", bcCode39, "PART-42", 1, 3.0, 300, 0,
         [](TReportPage&, TBarcodeItem& Item) { Item.SetRatio(2.0); },
         "the wide elements print 2.00 times the narrow; Code39 needs 2.2 to 3.0"},
        // 1 px is 3 dots at 300 dpi; a reduction of 2 leaves the narrow bars 1 dot.
        {"a bar reduction that thins the bars", bcCode128B, "TESSMIRA-42", 1, 2.0, 300, 0,
         [](TReportPage& Page, TBarcodeItem&) { Page.PrinterSettings().BarWidthReduction = 2; },
         "the narrowest bars print 1 dots of a 3-dot module"},
    };
    for (const TRow& Row : Rows) {
        TReportPage Page;
        TBarcodeItem* Item = PlaceItem(Page, QRect(200, 200, 300, 140), Row.Type, Row.Text);
        Item->SetName(QStringLiteral("Checked"));
        Item->SetModul(Row.Modul);
        Item->SetRatio(Row.Ratio);
        TCheckTarget Target;
        Target.Dpi = Row.Dpi;
        Target.Unprintable = QMarginsF(static_cast<double>(Row.UnprintableLeft), 0, 0, 0);
        const TItemCheck Clean = CheckItem(*Item, Page, Target);
        EXPECT_TRUE(Clean.Passes()) << Row.Name << ": " << Joined(Clean);
        EXPECT_TRUE(Clean.ReadBack) << Row.Name;
        Row.Fault(Page, *Item);
        const TItemCheck Faulty = CheckItem(*Item, Page, Target);
        EXPECT_NE(Joined(Faulty).find(Row.Reason), std::string::npos)
            << Row.Name << ": " << Joined(Faulty);
    }
}

// The check's decoder against an outside one: for each symbology it reads, at 203, 300 and
// 600 dpi, upright and turned, the check reads the symbol back exactly when zbarimg reads it from
// the rendered page at the item's place. zbar reports the Code 39 check character and Codabar's
// start and stop as data, hence the texts of what it must read.
TEST(PrintCheck, DecoderAgreesWithZbarOnTheRenderedPage) {
    const TFixedSystem System(false);
    struct TRow {
        TBarcodeType Type;
        const char* Text;
        bool Checksum;
        int Modul;
    };
    const TRow Rows[] = {
        {bcCode_2_5_interleaved, "123456", false, 2},
        {bcCode39, "LABEL 7", true, 2},
        {bcCode39Extended, "a-b", false, 2},
        {bcCode93, "TEST 93", false, 2},
        {bcCode128B, "Tessmira-42", false, 1},
        {bcCode128C, "012345", false, 2},
        {bcCodeEAN128B, "0101234567890128", false, 2},
        {bcCodeCodabar, "123-45$6", false, 2},
        {bcCodeEAN8, "9638507", true, 2},
        {bcCodeEAN13, "590123412345", true, 2},
        {bcCodeUPC_A, "03600029145", true, 2},
        {bcCodeUPC_E0, "0123456", true, 2},
    };
    for (const TRow& Row : Rows)
        for (const int Dpi : {203, 300, 600})
            for (const TBarcodeAngle Angle : {ba0, ba90}) {
                TReportPage Page;
                const QRect Place =
                    Angle == ba0 ? QRect(150, 150, 420, 160) : QRect(150, 150, 160, 420);
                TBarcodeItem* Item = PlaceItem(Page, Place, Row.Type, Row.Text, Angle);
                Item->SetChecksum(Row.Checksum);
                Item->SetModul(Row.Modul);
                TCheckTarget Target;
                Target.Dpi = Dpi;
                const TItemCheck Check = CheckItem(*Item, Page, Target);
                const QImage Sheet = TPaintDevicePrintJob::RenderImage(Page, Dpi);
                const bool ZbarReads =
                    !DecodeImage(Sheet.copy(SheetRect(*Item, Dpi, Dpi / 2)),
                                 {QStringLiteral("-Supca.enable"), QStringLiteral("-Supce.enable")})
                         .empty();
                const bool CheckReads =
                    Check.ReadBack && Joined(Check).find("reads") == std::string::npos;
                EXPECT_EQ(CheckReads, ZbarReads)
                    << BarcodeTypeTable[Row.Type].Name << " " << Row.Text << " at " << Dpi
                    << " dpi, " << (Angle == ba0 ? "upright" : "turned") << ": " << Joined(Check);
            }
}
