// Align and Distribute on items of a page, in native units, without a window.

#include "../document/PageTestSupport.h"

#include "docops/ArrangeItems.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Left, top, width, height in native units.
using TBox = std::array<long double, 4>;

TPrintable& Insert(TReportPage& Page, const TBox& Box) {
    TPrintable& Item = Page.InsertItem(std::make_unique<TBarcodeItem>());
    std::vector<long double> Values = Item.Size().WriteValues();
    Values[TPrintableSize::svLeft] = Box[0];
    Values[TPrintableSize::svTop] = Box[1];
    Values[TPrintableSize::svWidth] = Box[2];
    Values[TPrintableSize::svHeight] = Box[3];
    Item.Size().ReadValues(Values);
    Item.Size().ApplyToControl();
    return Item;
}

// "left,top" of each item in page order.
std::string Corners(const TReportPage& Page) {
    std::string Text;
    for (std::size_t I = 0; I < Page.ItemCount(); ++I) {
        const TPrintableSize& Size = Page.Item(I).Size();
        Text += (I > 0 ? " " : "") +
                std::to_string(static_cast<int>(Size.NativeValue(TPrintableSize::svLeft))) + "," +
                std::to_string(static_cast<int>(Size.NativeValue(TPrintableSize::svTop)));
    }
    return Text;
}

} // namespace

// The edge cases beside the main window's test: the order of selection picks the item to align
// to, and Distribute orders by position, not by selection; too few items change nothing.
TEST(ArrangeItems, SelectionOrderAndPosition) {
    const TFixedSystem System(false);
    struct TRow {
        const char* Name;
        std::vector<TBox> Boxes;
        std::vector<std::size_t> Selected; // page positions in selection order
        std::function<void(std::span<TPrintable* const>)> Arrange;
        const char* Corners;
    };
    const auto Align = [](TAlignEdge Edge) {
        return [Edge](std::span<TPrintable* const> Items) { AlignItems(Items, Edge); };
    };
    const auto Spread = [](bool Horizontal) {
        return [Horizontal](std::span<TPrintable* const> Items) {
            DistributeItems(Items, Horizontal);
        };
    };
    const TRow Rows[] = {
        // The second item, selected first, stays; the first moves to its left edge, 300.
        {"align to the first selected",
         {{100, 100, 50, 50}, {300, 200, 50, 50}},
         {1, 0},
         Align(aeLeft),
         "300,100 300,200"},
        // Right edges at 300 + 50: the 200 wide item starts at 150.
        {"right edges of different widths",
         {{300, 0, 50, 10}, {0, 100, 200, 10}},
         {0, 1},
         Align(aeRight),
         "300,0 150,100"},
        {"one item aligns to nothing", {{100, 100, 50, 50}}, {0}, Align(aeTop), "100,100"},
        {"two items are not distributed",
         {{0, 0, 10, 10}, {500, 0, 10, 10}},
         {0, 1},
         Spread(true),
         "0,0 500,0"},
        // Selected 0, 2, 1 but spread by their lefts 0, 100, 400: widths 300 over 0..500, gaps
        // 100; the middle one goes to 100 + 100 = 200.
        {"distribute by position",
         {{0, 0, 100, 10}, {400, 0, 100, 10}, {100, 0, 100, 10}},
         {0, 2, 1},
         Spread(true),
         "0,0 400,0 200,0"},
        // Heights 300 over 0..200: gaps of -50, so they overlap evenly; the middle starts at 50.
        {"overlapping items overlap evenly",
         {{0, 0, 10, 100}, {0, 20, 10, 100}, {0, 100, 10, 100}},
         {0, 1, 2},
         Spread(false),
         "0,0 0,50 0,100"},
    };
    for (const TRow& Row : Rows) {
        TReportPage Page;
        std::vector<TPrintable*> Items;
        for (const TBox& Box : Row.Boxes)
            Insert(Page, Box);
        for (const std::size_t I : Row.Selected)
            Items.push_back(&Page.Item(I));
        Row.Arrange(Items);
        EXPECT_EQ(Corners(Page), Row.Corners) << Row.Name;
    }
}
