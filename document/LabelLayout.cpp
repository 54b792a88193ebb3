/*
 * Derives a page's label grid from its paper settings and label settings, checks it, and maps a
 * running label number to that label's place on the paper. Of takes the margins and column gap
 * from the page geometry and takes rows, row gap and order from the page itself. It then shares
 * the room left between the margins evenly among the labels. Check and CheckItems test that
 * result, and Cell gives a label's corner.
 */
#include "document/LabelLayout.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "document/TPrintable.h"

#include <cmath>
#include <string>

TLabelLayout TLabelLayout::Of(const TReportPage& Page) {
    const TPageGeometry& G = Page.Page();
    const auto V = [&G](TPageGeometry::TPageValue Index) { return G.NativeValue(Index); };
    TLabelLayout L;
    L.Columns = G.Columns();
    L.Rows = Page.LabelRows();
    L.Left = V(TPageGeometry::pvLeftMargin);
    L.Top = V(TPageGeometry::pvTopMargin);
    L.ColumnSpace = V(TPageGeometry::pvColumnSpace);
    L.RowSpace = Page.LabelRowSpace();
    // The paper width less both margins and the gaps between columns, split evenly: paper 2100,
    // margins 72.5 each, gap 25, 3 columns gives (2100 - 145 - 50) / 3 = 635. A column or row
    // count of zero makes the size infinite or not a number, which Check reports as no room.
    L.Width = (V(TPageGeometry::pvWidth) - L.Left - V(TPageGeometry::pvRightMargin) -
               L.ColumnSpace * (L.Columns - 1)) /
              L.Columns;
    L.Height = (V(TPageGeometry::pvLength) - L.Top - V(TPageGeometry::pvBottomMargin) -
                L.RowSpace * (L.Rows - 1)) /
               L.Rows;
    L.Order = Page.LabelOrder();
    return L;
}

void TLabelLayout::Check() const {
    // Count multiplies in 64 bits, so two large 32-bit counts cannot wrap before this comparison.
    if (Count() > MaxLabelsPerSheet)
        Raise(Msg::TooManyLabels, {std::to_string(Count()), std::to_string(MaxLabelsPerSheet)});
    const bool Room = std::isfinite(Width) && std::isfinite(Height) && Width > 0 && Height > 0 &&
                      ColumnSpace >= 0 && RowSpace >= 0;
    if (!Room)
        Raise(Msg::LabelsNoRoom, {std::to_string(Columns), std::to_string(Rows)});
}

void TLabelLayout::CheckItems(const TReportPage& Page) const {
    // Items are placed in whole pixels of the screen: a hair over the edge is the edge.
    constexpr long double Slack = 0.01L;
    for (std::size_t I = 0; I < Page.ItemCount(); ++I) {
        const TPrintableSize& S = Page.Item(I).Size();
        const long double L = S.NativeValue(TPrintableSize::svLeft);
        const long double T = S.NativeValue(TPrintableSize::svTop);
        // With Left 72.5 and Width 635, an item at 72.5 that is 635.005 wide still counts as
        // inside, because the slack is 0.01.
        const bool Inside = L >= Left - Slack && T >= Top - Slack &&
                            L + S.NativeValue(TPrintableSize::svWidth) <= Left + Width + Slack &&
                            T + S.NativeValue(TPrintableSize::svHeight) <= Top + Height + Slack;
        if (!Inside) {
            const QString& Name = Page.Item(I).Name();
            Raise(Msg::ItemOutsideLabel,
                  {Name.isEmpty() ? "#" + std::to_string(I + 1) : Name.toStdString()});
        }
    }
}

TLabelLayout::TCell TLabelLayout::Cell(std::int64_t Index) const {
    TCell C;
    // Column order fills each column downwards first: with 8 rows, index 9 is column 1, row 1. Row
    // order fills across: with 3 columns, index 4 is column 1, row 1.
    if (Order == loColumns) {
        C.Column = static_cast<std::int32_t>(Index / Rows);
        C.Row = static_cast<std::int32_t>(Index % Rows);
    } else {
        C.Column = static_cast<std::int32_t>(Index % Columns);
        C.Row = static_cast<std::int32_t>(Index / Columns);
    }
    // Each step moves by a label plus its gap: Left 72.5, Width 635 and gap 25 put column 2 at
    // 72.5 + 660 × 2 = 1392.5.
    C.Left = Left + (Width + ColumnSpace) * C.Column;
    C.Top = Top + (Height + RowSpace) * C.Row;
    return C;
}
