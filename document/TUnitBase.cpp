/*
 * Converts lengths between native tenths of a millimetre and the page units, and rounds typed and
 * shown lengths to each unit's decimals. MM and Inches use fixed factors, Pixels use the object's
 * resolution and zoom, and Characters use the owning page's font size. The "Values" property moves
 * raw native numbers through the subclass's NativeValue and StoreNativeValue, with no unit
 * conversion.
 */
#include "document/TUnitBase.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "common/Units.h"
#include "document/SystemFacts.h"
#include "document/TReportPage.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Average character cell of the Characters unit at a font size s, in millimetres.
long double CharWidth(long double Points) {
    return 80.0L / Points / 2.54L;
}
long double CharHeight(long double Points) {
    return 145.3L / Points / 2.54L;
}

} // namespace

TPageUnit SystemUnits() {
    return SystemFacts().USMeasurement ? TPageUnit::Inches : TPageUnit::MM;
}

// The steps run in a fixed order because documents store results bit for bit. At 96 dpi, 254
// native (one inch) gives 96 pixels at zoom 100 and 192 at zoom 200.
long double TUnitBase::PixelsAtZoom(long double Value, std::int32_t Zoom) const {
    long double T = NativePerInch / FResolution;
    T = Value / T;
    T = T * Zoom;
    T = T / 100;
    return T;
}

TUnitBase::TUnitBase()
    : FUnits(SystemUnits()), FRememberedUnits(FUnits), FResolution(SystemFacts().PixelsPerInch) {}

long double TUnitBase::NativeToUnits(TPageUnit Unit, bool Horizontal, long double Value) const {
    switch (Unit) {
    case TPageUnit::MM:
        return Value / 10;
    case TPageUnit::Inches:
        return Value / NativePerInch;
    case TPageUnit::Pixels:
        return PixelsAtZoom(Value, FZoom);
    // CharWidth and CharHeight are in millimetres, so the extra division by 10 turns them into
    // native units. At 10 points a character is about 3.15 mm wide, so 315 native is 10
    // characters.
    case TPageUnit::Characters: {
        const long double Points = FontPoints();
        return Horizontal ? Value / CharWidth(Points) / 10 : Value / CharHeight(Points) / 10;
    }
    // Native falls through and returns Value unchanged.
    case TPageUnit::Native:
        break;
    }
    return Value;
}

long double TUnitBase::UnitsToNative(TPageUnit Unit, bool Horizontal, long double Value) const {
    switch (Unit) {
    case TPageUnit::MM:
        return Value * 10;
    case TPageUnit::Inches:
        return Value * NativePerInch;
    case TPageUnit::Pixels: {
        // This is the inverse of PixelsAtZoom: it divides by the zoom before multiplying by 100.
        long double T = NativePerInch / FResolution;
        T = Value * T;
        T = T / FZoom;
        T = T * 100;
        return T;
    }
    case TPageUnit::Characters: {
        const long double Points = FontPoints();
        return Horizontal ? Value * CharWidth(Points) * 10 : Value * CharHeight(Points) * 10;
    }
    case TPageUnit::Native:
        break;
    }
    return Value;
}

void TUnitBase::CopyUnitsFrom(const TUnitBase& Other) {
    FUnits = Other.FUnits;
    FRememberedUnits = Other.FRememberedUnits;
    FResolution = Other.FResolution;
    FZoom = Other.FZoom;
}

void TUnitBase::SetUnits(TPageUnit Value) {
    FUnits = Value;
}

// FRememberedUnits is overwritten, so a second call before RestoreUnits loses the first unit.
void TUnitBase::BeginPixelUnits() {
    FRememberedUnits = FUnits;
    FUnits = TPageUnit::Pixels;
}

void TUnitBase::RestoreUnits() {
    SetUnits(FRememberedUnits);
}

std::vector<long double> TUnitBase::WriteValues() const {
    std::vector<long double> Values(ValueCount());
    for (std::size_t I = 0; I < Values.size(); ++I)
        Values[I] = NativeValue(I);
    return Values;
}

void TUnitBase::ReadValues(std::span<const long double> Values) {
    // The count is checked before any value is stored, so a wrong count leaves every value as it
    // was.
    if (Values.size() != ValueCount())
        Raise(Msg::InvalidPropertyValue);
    for (std::size_t I = 0; I < Values.size(); ++I)
        StoreNativeValue(I, Values[I]);
}

long double TUnitBase::FontPoints() const {
    // Without a page the page font's own default size stands in.
    const int Points = FReportPage != nullptr ? FReportPage->Font().Size(FResolution) : 0;
    // The size is taken as absolute because a font size can be negative. A zero size falls back to
    // 10 points.
    return Points != 0 ? std::abs(Points) : 10;
}

const TUnitShown& UnitShown(TPageUnit Unit) {
    const auto Index = static_cast<std::size_t>(Unit);
    // An index past the table falls back to the MM entry.
    return UnitShownTable[Index < UnitShownTable.size() ? Index : 0];
}

long double TypedToNative(const TUnitBase& Base, bool Horizontal, long double Typed) {
    const TUnitShown& Shown = UnitShown(Base.Units());
    // NativePerUnit is 0 for Pixels and Characters, so those two units are converted through Base.
    // Worked example: "12.34" mm gives Scale 100 and Steps 1234, so the result is 1234 * 10 / 100
    // = 123.4.
    if (Shown.NativePerUnit == 0)
        return Base.UnitsToNative(Base.Units(), Horizontal, Typed);
    // Whole steps of the last decimal times a whole number, divided once: one rounding only.
    const long double Scale = std::pow(10.0L, Shown.Decimals);
    const long double Steps = std::nearbyint(Typed * Scale);
    return Steps * Shown.NativePerUnit / Scale;
}

std::string ShownLength(long double Value, TPageUnit Unit) {
    char Text[64];
    // The value is rounded to the unit's decimals, so 12.7 in MM prints as "12.70".
    std::snprintf(Text, sizeof Text, "%.*Lf", UnitShown(Unit).Decimals, Value);
    return Text;
}
