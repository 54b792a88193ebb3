#include "docops/ArrangeItems.h"

#include "document/TPrintable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The native start and length of an item along one axis.
struct TSpan {
    long double Start;
    long double Length;
};

TSpan SpanOf(const TPrintable& Item, bool Horizontal) {
    const TPrintableSize& Size = Item.Size();
    return Horizontal ? TSpan{Size.NativeValue(TPrintableSize::svLeft),
                              Size.NativeValue(TPrintableSize::svWidth)}
                      : TSpan{Size.NativeValue(TPrintableSize::svTop),
                              Size.NativeValue(TPrintableSize::svHeight)};
}

// Sets the item's native start along one axis, its length staying, and shows it there.
void MoveTo(TPrintable& Item, bool Horizontal, long double Start) {
    TPrintableSize& Size = Item.Size();
    std::vector<long double> Values = Size.WriteValues();
    Values[Horizontal ? TPrintableSize::svLeft : TPrintableSize::svTop] = Start;
    Size.ReadValues(Values);
    Size.ApplyToControl();
}

// Each alignment: its axis and where along the first item's span the others line up (0 the
// start, 1 the end, a half the centre).
struct TAlignRow {
    TAlignEdge Edge;
    bool Horizontal;
    long double Along;
};
constexpr std::array<TAlignRow, 6> AlignRows = {{
    {aeLeft, true, 0},
    {aeRight, true, 1},
    {aeTop, false, 0},
    {aeBottom, false, 1},
    {aeCentreH, true, 0.5L},
    {aeCentreV, false, 0.5L},
}};
static_assert(AlignRows[aeCentreV].Edge == aeCentreV && AlignRows[aeLeft].Edge == aeLeft);

} // namespace

void AlignItems(std::span<TPrintable* const> Items, TAlignEdge Edge) {
    if (Items.size() < 2)
        return;
    const TAlignRow& Row = AlignRows[Edge];
    const TSpan First = SpanOf(*Items.front(), Row.Horizontal);
    const long double Line = First.Start + First.Length * Row.Along;
    for (TPrintable* Item : Items.subspan(1)) {
        const TSpan Own = SpanOf(*Item, Row.Horizontal);
        const long double Start = Line - Own.Length * Row.Along;
        if (Start != Own.Start)
            MoveTo(*Item, Row.Horizontal, Start);
    }
}

void DistributeItems(std::span<TPrintable* const> Items, bool Horizontal) {
    if (Items.size() < 3)
        return;
    std::vector<TPrintable*> Ordered(Items.begin(), Items.end());
    // By position; items that start together keep the order they were selected in.
    std::stable_sort(Ordered.begin(), Ordered.end(),
                     [Horizontal](const TPrintable* A, const TPrintable* B) {
                         return SpanOf(*A, Horizontal).Start < SpanOf(*B, Horizontal).Start;
                     });
    const TSpan First = SpanOf(*Ordered.front(), Horizontal);
    const TSpan Last = SpanOf(*Ordered.back(), Horizontal);
    long double Lengths = 0;
    for (const TPrintable* Item : Ordered)
        Lengths += SpanOf(*Item, Horizontal).Length;
    // Overlapping items get a negative gap: they still end up evenly spaced.
    const long double Gap = (Last.Start + Last.Length - First.Start - Lengths) /
                            static_cast<long double>(Ordered.size() - 1);
    long double Next = First.Start + First.Length + Gap;
    for (std::size_t I = 1; I + 1 < Ordered.size(); ++I) {
        const TSpan Own = SpanOf(*Ordered[I], Horizontal);
        if (Own.Start != Next)
            MoveTo(*Ordered[I], Horizontal, Next);
        Next += Own.Length + Gap;
    }
}
