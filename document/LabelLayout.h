#pragma once

#include "document/TReportPage.h"

#include <cstdint>

// A page cut into labels: the paper between the margins holds Columns by Rows labels of one size,
// ColumnSpace and RowSpace apart. The items stand on the first label (top left); every other label
// prints them moved by its offset. All lengths in native units.
struct TLabelLayout {
    std::int32_t Columns = 1;
    std::int32_t Rows = 1;
    long double Left = 0;
    long double Top = 0;
    long double Width = 0;
    long double Height = 0;
    long double ColumnSpace = 0;
    long double RowSpace = 0;
    TLabelOrder Order = loRows;

    // The page's layout, its label size following from paper, margins, counts and gaps.
    static TLabelLayout Of(const TReportPage& Page);

    std::int64_t Count() const { return std::int64_t{Columns} * Rows; }
    // A page of more than one label; one label is a page as it always was.
    bool Labels() const { return Count() > 1; }
    // Raises when the labels have no room on the paper, or a sheet would hold more labels than a
    // run can fill.
    void Check() const;
    // Raises when an item of Page reaches beyond the first label: it would print on its
    // neighbours.
    void CheckItems(const TReportPage& Page) const;

    struct TCell {
        std::int32_t Column = 0;
        std::int32_t Row = 0;
        long double Left = 0; // the label's corner on the paper
        long double Top = 0;
    };
    // The Index-th label in the order the page fills them (from 0).
    TCell Cell(std::int64_t Index) const;
};

// At most this many labels a sheet: more is a damaged document, not a label stock.
inline constexpr std::int64_t MaxLabelsPerSheet = 10000;
