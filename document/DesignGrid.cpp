/*
 * Works out the design grid's step for a page, snaps values onto it, and turns a typed step into
 * native units, refusing one outside the page.
 */
#include "document/DesignGrid.h"

#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "common/Units.h"
#include "document/TReportPage.h"

#include <algorithm>
#include <cmath>

long double GridStepOf(const TReportPage& Page) {
    if (Page.GridStep() > 0)
        return Page.GridStep();
    // A unit index past the table falls back to entry 0, MM.
    const auto Index = static_cast<std::size_t>(Page.Units());
    const long double Own = UnitGridSteps[Index < UnitGridSteps.size() ? Index : 0].Native;
    // A unit whose table step is 0 (Pixels) takes one pixel: NativePerInch over the page's
    // resolution.
    return Own > 0 ? Own : NativePerInch / Page.Page().Resolution();
}

long double OnGrid(long double Value, long double Step) {
    if (!(Step > 0))
        return Value;
    return RoundHalfEven(Value / Step) * Step;
}

long double TypedGridStep(const TReportPage& Page, long double Typed) {
    const TPageGeometry& Paper = Page.Page();
    const long double Native = TypedToNative(Paper, true, Typed);
    const long double Most = std::min(Paper.NativeValue(TPageGeometry::pvWidth),
                                      Paper.NativeValue(TPageGeometry::pvLength));
    // The step may be no larger than the shorter page side, and the message shows that limit in
    // the page's unit; the negated test also refuses NaN.
    if (!(Native > 0) || Native > Most) {
        const TPageUnit Unit = Page.Units();
        Raise(Msg::GridStepOutOfRange,
              {ShownLength(Paper.NativeToUnits(Unit, true, Most), Unit), UnitShown(Unit).Name});
    }
    return Native;
}
