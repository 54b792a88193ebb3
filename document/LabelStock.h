#pragma once

#include "document/TPaperSize.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

class TReportPage;

// The unit a vendor publishes a product's figures in.
enum TStockUnit : std::uint8_t { suMM, suInches };

// A label product as its box describes it: a sheet of A4 or Letter cut into Columns by Rows
// labels, or a roll (Custom paper) of one label a page. Figures are in the vendor's unit; the
// pitches are label plus gap, from one label's corner to the next one's.
struct TLabelStock {
    std::string_view Vendor;
    std::string_view Code;
    TPaperSize Paper; // A4, Letter, or Custom for a roll
    TStockUnit Unit;
    long double Width, Height;
    std::int32_t Columns, Rows;
    long double Left, Top;
    long double PitchX, PitchY;

    // A figure of the row in native units (tenths of a millimetre).
    constexpr long double Native(long double Figure) const {
        return Figure * (Unit == suInches ? 254.0L : 10.0L);
    }
    // The paper in native units: the named sheet, or the label itself on a roll.
    constexpr long double SheetWidth() const {
        return Paper == TPaperSize::Custom
                   ? Native(Width)
                   : PaperDimensions[static_cast<std::size_t>(Paper)].Width * 10;
    }
    constexpr long double SheetLength() const {
        return Paper == TPaperSize::Custom
                   ? Native(Height)
                   : PaperDimensions[static_cast<std::size_t>(Paper)].Length * 10;
    }
    constexpr long double RightMargin() const {
        return SheetWidth() - Native(Left + PitchX * (Columns - 1) + Width);
    }
    constexpr long double BottomMargin() const {
        return SheetLength() - Native(Top + PitchY * (Rows - 1) + Height);
    }
};

namespace LabelStockRows {

// A sheet as the vendor's template gives it: label size, count, left and top margin, pitches.
constexpr TLabelStock Sheet(std::string_view Vendor, std::string_view Code, TPaperSize Paper,
                            TStockUnit Unit, long double Width, long double Height,
                            std::int32_t Columns, std::int32_t Rows, long double Left,
                            long double Top, long double PitchX, long double PitchY) {
    return {Vendor, Code, Paper, Unit, Width, Height, Columns, Rows, Left, Top, PitchX, PitchY};
}
// Labels that touch each other and sit in the middle of an A4 sheet.
constexpr TLabelStock Touching(std::string_view Vendor, std::string_view Code, long double Width,
                               long double Height, std::int32_t Columns, std::int32_t Rows) {
    return {Vendor,
            Code,
            TPaperSize::A4,
            suMM,
            Width,
            Height,
            Columns,
            Rows,
            (210 - Width * Columns) / 2,
            (297 - Height * Rows) / 2,
            Width,
            Height};
}
// A roll: one label a page, Width across the print head by Height along the roll.
constexpr TLabelStock Roll(std::string_view Vendor, std::string_view Code, TStockUnit Unit,
                           long double Width, long double Height) {
    return {Vendor, Code, TPaperSize::Custom, Unit, Width, Height, 1, 1, 0, 0, Width, Height};
}

constexpr TPaperSize A4 = TPaperSize::A4;
constexpr TPaperSize Letter = TPaperSize::Letter;

// Figures from the vendors' published product dimensions and templates: Avery (UK) L-series A4
// sheets, Avery Zweckform A4 sheets, Avery (US) Letter sheets in inches, DYMO LabelWriter and
// Brother DK die-cut rolls in millimetres; generic thermal rolls are named by their size.
inline constexpr std::array LabelStock = {
    // A4: label width x height, columns x rows, left and top margin, horizontal and vertical pitch.
    Sheet("Avery", "L7159", A4, suMM, 63.5L, 33.9L, 3, 8, 7.25L, 12.9L, 66.0L, 33.9L),
    Sheet("Avery", "L7160", A4, suMM, 63.5L, 38.1L, 3, 7, 7.25L, 15.15L, 66.0L, 38.1L),
    Sheet("Avery", "L7161", A4, suMM, 63.5L, 46.6L, 3, 6, 7.25L, 8.7L, 66.0L, 46.6L),
    Sheet("Avery", "L7162", A4, suMM, 99.1L, 33.9L, 2, 8, 4.65L, 12.9L, 101.6L, 33.9L),
    Sheet("Avery", "L7163", A4, suMM, 99.1L, 38.1L, 2, 7, 4.65L, 15.15L, 101.6L, 38.1L),
    Sheet("Avery", "L7164", A4, suMM, 63.5L, 72.0L, 3, 4, 7.25L, 4.5L, 66.0L, 72.0L),
    Sheet("Avery", "L7165", A4, suMM, 99.1L, 67.7L, 2, 4, 4.65L, 13.1L, 101.6L, 67.7L),
    Sheet("Avery", "L7166", A4, suMM, 99.1L, 93.1L, 2, 3, 4.65L, 8.85L, 101.6L, 93.1L),
    Sheet("Avery", "L7167", A4, suMM, 199.6L, 289.1L, 1, 1, 5.2L, 3.95L, 199.6L, 289.1L),
    Sheet("Avery", "L7168", A4, suMM, 199.6L, 143.5L, 1, 2, 5.2L, 5.0L, 199.6L, 143.5L),
    Sheet("Avery", "L7169", A4, suMM, 99.1L, 139.0L, 2, 2, 4.65L, 9.5L, 101.6L, 139.0L),
    Sheet("Avery", "L7173", A4, suMM, 99.1L, 57.0L, 2, 5, 4.65L, 6.0L, 101.6L, 57.0L),
    Sheet("Avery", "L7651", A4, suMM, 38.1L, 21.2L, 5, 13, 4.75L, 10.7L, 40.6L, 21.2L),
    Sheet("Avery", "L7654", A4, suMM, 45.7L, 25.4L, 4, 10, 9.7L, 21.5L, 48.3L, 25.4L),
    // A4, labels edge to edge: width x height, columns x rows.
    Touching("Avery Zweckform", "3422", 70.0L, 35.0L, 3, 8),
    Touching("Avery Zweckform", "3474", 70.0L, 37.0L, 3, 8),
    Touching("Avery Zweckform", "3475", 70.0L, 36.0L, 3, 8),
    Touching("Avery Zweckform", "3481", 70.0L, 41.0L, 3, 7),
    Touching("Avery Zweckform", "3423", 105.0L, 35.0L, 2, 8),
    Touching("Avery Zweckform", "3424", 105.0L, 48.0L, 2, 6),
    Touching("Avery Zweckform", "3425", 105.0L, 57.0L, 2, 5),
    Touching("Avery Zweckform", "3426", 105.0L, 70.0L, 2, 4),
    Touching("Avery Zweckform", "3427", 105.0L, 74.0L, 2, 4),
    Touching("Avery Zweckform", "3484", 105.0L, 37.0L, 2, 8),
    Touching("Avery Zweckform", "3483", 105.0L, 148.0L, 2, 2),
    Touching("Avery Zweckform", "3478", 210.0L, 297.0L, 1, 1),
    // Letter, in inches: as the A4 sheets.
    Sheet("Avery", "5160", Letter, suInches, 2.625L, 1.0L, 3, 10, 0.1875L, 0.5L, 2.75L, 1.0L),
    Sheet("Avery", "5161", Letter, suInches, 4.0L, 1.0L, 2, 10, 0.15625L, 0.5L, 4.1875L, 1.0L),
    Sheet("Avery", "5162", Letter, suInches, 4.0L, 4.0L / 3, 2, 7, 0.15625L, 5.0L / 6, 4.1875L,
          4.0L / 3),
    Sheet("Avery", "5163", Letter, suInches, 4.0L, 2.0L, 2, 5, 0.15625L, 0.5L, 4.1875L, 2.0L),
    Sheet("Avery", "5164", Letter, suInches, 4.0L, 10.0L / 3, 2, 3, 0.15625L, 0.5L, 4.1875L,
          10.0L / 3),
    Sheet("Avery", "5159", Letter, suInches, 4.0L, 1.5L, 2, 7, 0.15625L, 0.25L, 4.1875L, 1.5L),
    Sheet("Avery", "5167", Letter, suInches, 1.75L, 0.5L, 4, 20, 0.28125L, 0.5L, 2.0625L, 0.5L),
    Sheet("Avery", "5195", Letter, suInches, 1.75L, 2.0L / 3, 4, 15, 0.28125L, 0.5L, 2.0625L,
          2.0L / 3),
    Sheet("Avery", "5168", Letter, suInches, 3.5L, 5.0L, 2, 2, 0.5L, 0.5L, 4.0L, 5.0L),
    Sheet("Avery", "5126", Letter, suInches, 8.5L, 5.5L, 1, 2, 0.0L, 0.0L, 8.5L, 5.5L),
    Sheet("Avery", "5165", Letter, suInches, 8.5L, 11.0L, 1, 1, 0.0L, 0.0L, 8.5L, 11.0L),
    // Rolls: width across the print head x length along the roll.
    Roll("DYMO", "99010", suMM, 28.0L, 89.0L),
    Roll("DYMO", "99012", suMM, 36.0L, 89.0L),
    Roll("DYMO", "99014", suMM, 54.0L, 101.0L),
    Roll("DYMO", "99015", suMM, 54.0L, 70.0L),
    Roll("DYMO", "11352", suMM, 25.0L, 54.0L),
    Roll("DYMO", "11354", suMM, 57.0L, 32.0L),
    Roll("DYMO", "11355", suMM, 19.0L, 51.0L),
    Roll("DYMO", "11356", suMM, 41.0L, 89.0L),
    Roll("Brother", "DK-11201", suMM, 29.0L, 90.0L),
    Roll("Brother", "DK-11202", suMM, 62.0L, 100.0L),
    Roll("Brother", "DK-11204", suMM, 17.0L, 54.0L),
    Roll("Brother", "DK-11208", suMM, 38.0L, 90.0L),
    Roll("Brother", "DK-11209", suMM, 29.0L, 62.0L),
    Roll("Brother", "DK-11240", suMM, 102.0L, 51.0L),
    Roll("Brother", "DK-11241", suMM, 102.0L, 152.0L),
    Roll("Thermal roll", "4 x 6 in", suInches, 4.0L, 6.0L),
    Roll("Thermal roll", "4 x 4 in", suInches, 4.0L, 4.0L),
    Roll("Thermal roll", "4 x 2 in", suInches, 4.0L, 2.0L),
    Roll("Thermal roll", "100 x 150 mm", suMM, 100.0L, 150.0L),
    Roll("Thermal roll", "57 x 32 mm", suMM, 57.0L, 32.0L),
};

// Every label on its paper, a row and a column at least. The sheets' own figures are rounded to
// a hundredth of a millimetre: a hair over the edge is the edge.
constexpr bool RowsFitTheirSheets() {
    constexpr long double Slack = 0.001L;
    for (const TLabelStock& Row : LabelStock) {
        const bool Fits = Row.Left >= 0 && Row.Top >= 0 && Row.RightMargin() >= -Slack &&
                          Row.BottomMargin() >= -Slack;
        const bool Counted = Row.Columns >= 1 && Row.Rows >= 1 && Row.Width > 0 && Row.Height > 0;
        const bool Paper = Row.Paper == TPaperSize::A4 || Row.Paper == TPaperSize::Letter ||
                           (Row.Paper == TPaperSize::Custom && Row.Columns * Row.Rows == 1);
        if (!Fits || !Counted || !Paper)
            return false;
    }
    return true;
}
// No label nearer the next than its own size.
constexpr bool PitchesHoldTheirLabels() {
    for (const TLabelStock& Row : LabelStock)
        if (Row.PitchX < Row.Width || Row.PitchY < Row.Height)
            return false;
    return true;
}
static_assert(RowsFitTheirSheets());
static_assert(PitchesHoldTheirLabels());
static_assert(LabelStock.size() >= 40);

} // namespace LabelStockRows

using LabelStockRows::LabelStock;

// The row of that vendor and code; nullptr when there is none.
const TLabelStock* FindLabelStock(std::string_view Vendor, std::string_view Code);

// Puts the product's layout on Page: its paper (portrait; a roll as a Custom page of the label
// with no margins), the left and top margin as given and the right and bottom what remains, so
// that the labels come out the product's size; its columns, rows and the gaps between them.
void ApplyLabelStock(const TLabelStock& Row, TReportPage& Page);
