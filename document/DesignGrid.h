#pragma once

#include "document/TUnitBase.h"

#include <array>

class TReportPage;

// The grid that drags, resizes and Alt+arrow keys keep to on the design surface, in native units
// measured from the page's top left, as the item's stored Left and Top are.

// Each unit's own step, for a page whose GridStep is 0: a round length of the unit near a screen
// pixel or two at 100 %. 1 mm and 0.05 in are what a ruler of the unit marks; a character cell is
// not square, and a tenth of a millimetre is less than a pixel, so both take 1 mm. 0: one pixel of
// the page's resolution at 100 %.
struct TUnitGridStep {
    TPageUnit Unit;
    long double Native;
};
inline constexpr std::array<TUnitGridStep, 5> UnitGridSteps = {{
    {TPageUnit::MM, 10},
    {TPageUnit::Inches, 12.7L},
    {TPageUnit::Pixels, 0},
    {TPageUnit::Characters, 10},
    {TPageUnit::Native, 10},
}};
static_assert(UnitGridSteps.size() == PageUnitNames.size());
// Indexed by the unit.
static_assert([] {
    for (std::size_t I = 0; I < UnitGridSteps.size(); ++I)
        if (static_cast<std::size_t>(UnitGridSteps[I].Unit) != I)
            return false;
    return true;
}());

// The step in effect on Page, native: its own GridStep, else its unit's.
long double GridStepOf(const TReportPage& Page);
// Value on the nearest multiple of Step, halves to the even multiple: one multiplication of a whole
// number, so that a step of 10 gives 700, not 701.04. Value itself for a step of 0 or less.
long double OnGrid(long double Value, long double Step);
// A step typed in the page's unit, as native; "0 or less" and "more than the page is wide or long"
// are refused with GridStepOutOfRange.
long double TypedGridStep(const TReportPage& Page, long double Typed);
