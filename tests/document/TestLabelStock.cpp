#include "PageTestSupport.h"

#include "document/LabelLayout.h"
#include "document/LabelStock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The paper in tenths of a millimetre: A4 210 x 297 mm (ISO 216), Letter 8.5 x 11 in =
// 215.9 x 279.4 mm; a roll's page is the label.
struct TSheetSize {
    long double Width, Length;
};
TSheetSize SheetOf(const TLabelStock& Row) {
    if (Row.Paper == TPaperSize::A4)
        return {2100, 2970};
    if (Row.Paper == TPaperSize::Letter)
        return {2159, 2794};
    return {Row.Native(Row.Width), Row.Native(Row.Height)};
}

} // namespace

// Every product applied to a page shown in millimetres and to one shown in inches: the labels come
// out the row's size, the first where its margins put it, the last a pitch further for each column
// and row, inside the paper.
TEST(LabelStock, EveryProductGivesItsLabels) {
    // Well under a micrometre: what long double arithmetic leaves of the sums.
    constexpr long double Near = 1e-9L;
    for (const TLabelStock& Row : LabelStock) {
        const std::string Name = std::string(Row.Vendor) + " " + std::string(Row.Code);
        for (const bool US : {false, true}) {
            const TFixedSystem System(US);
            TReportPage Page;
            Page.Page().SetOrientation(poLandscape);
            ApplyLabelStock(Row, Page);
            const TLabelLayout L = TLabelLayout::Of(Page);
            EXPECT_NO_THROW(L.Check()) << Name;
            EXPECT_EQ(Page.Page().PaperSize(), Row.Paper) << Name;
            EXPECT_EQ(Page.Page().Orientation(), poPortrait) << Name;
            EXPECT_EQ(Page.Units(), US ? TPageUnit::Inches : TPageUnit::MM) << Name;
            EXPECT_EQ(L.Columns, Row.Columns) << Name;
            EXPECT_EQ(L.Rows, Row.Rows) << Name;
            EXPECT_NEAR(L.Width, Row.Native(Row.Width), Near) << Name;
            EXPECT_NEAR(L.Height, Row.Native(Row.Height), Near) << Name;
            const TLabelLayout::TCell First = L.Cell(0);
            const TLabelLayout::TCell Last = L.Cell(L.Count() - 1);
            EXPECT_NEAR(First.Left, Row.Native(Row.Left), Near) << Name;
            EXPECT_NEAR(First.Top, Row.Native(Row.Top), Near) << Name;
            EXPECT_NEAR(Last.Left, Row.Native(Row.Left + Row.PitchX * (Row.Columns - 1)), Near)
                << Name;
            EXPECT_NEAR(Last.Top, Row.Native(Row.Top + Row.PitchY * (Row.Rows - 1)), Near) << Name;
            const TSheetSize Sheet = SheetOf(Row);
            EXPECT_NEAR(Page.Page().NativeValue(TPageGeometry::pvWidth), Sheet.Width, 1e-6L)
                << Name;
            EXPECT_NEAR(Page.Page().NativeValue(TPageGeometry::pvLength), Sheet.Length, 1e-6L)
                << Name;
            EXPECT_GE(First.Left, 0) << Name;
            EXPECT_GE(First.Top, 0) << Name;
            EXPECT_LE(Last.Left + L.Width, Sheet.Width + 1e-6L) << Name;
            EXPECT_LE(Last.Top + L.Height, Sheet.Length + 1e-6L) << Name;
        }
    }
}

// A few sheets worked out by hand from their templates, in millimetres: the last label's corner
// is left margin + (columns - 1) x horizontal pitch, top margin + (rows - 1) x vertical pitch.
TEST(LabelStock, LastLabelsStandWhereTheTemplatesPutThem) {
    struct TRow {
        const char* Vendor;
        const char* Code;
        long double LastLeft, LastTop; // mm
    };
    constexpr TRow Rows[] = {
        {"Avery", "L7160", 139.25L, 243.75L},        // 7.25 + 2 x 66, 15.15 + 6 x 38.1
        {"Avery", "L7651", 167.15L, 265.1L},         // 4.75 + 4 x 40.6, 10.7 + 12 x 21.2
        {"Avery Zweckform", "3422", 140.0L, 253.5L}, // 0 + 2 x 70, (297 - 280) / 2 + 7 x 35
        {"Avery", "5160", 144.4625L, 241.3L},        // (0.1875 + 2 x 2.75) in, (0.5 + 9) in
        {"Brother", "DK-11202", 0.0L, 0.0L},         // one label a page, no margins
    };
    const TFixedSystem System(false);
    for (const TRow& Row : Rows) {
        const TLabelStock* Stock = FindLabelStock(Row.Vendor, Row.Code);
        ASSERT_NE(Stock, nullptr) << Row.Code;
        TReportPage Page;
        ApplyLabelStock(*Stock, Page);
        const TLabelLayout L = TLabelLayout::Of(Page);
        const TLabelLayout::TCell Last = L.Cell(L.Count() - 1);
        EXPECT_NEAR(Last.Left, Row.LastLeft * 10, 1e-9L) << Row.Code;
        EXPECT_NEAR(Last.Top, Row.LastTop * 10, 1e-9L) << Row.Code;
    }
    EXPECT_EQ(FindLabelStock("Avery", "L0000"), nullptr);
}
