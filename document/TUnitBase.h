#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TReportPage;

// A page's measurement unit. The order is stored in document files.
enum class TPageUnit : std::uint8_t { MM, Inches, Pixels, Characters, Native };
inline constexpr std::array<std::string_view, 5> PageUnitNames = {"MM", "Inches", "Pixels",
                                                                  "Characters", "Native"};

// Lengths held in native units (tenths of a millimetre) and read and written in a chosen unit.
// The arithmetic is in long double, in a fixed order, because documents store the results bit for
// bit.
class TUnitBase {
public:
    // Unit, resolution and zoom as a new page or item starts with them: the unit from the locale,
    // the screen's resolution, zoom 100.
    TUnitBase();
    virtual ~TUnitBase() = default;
    TUnitBase(const TUnitBase&) = delete;
    TUnitBase& operator=(const TUnitBase&) = delete;

    virtual long double NativeToUnits(TPageUnit Unit, bool Horizontal, long double Value) const;
    virtual long double UnitsToNative(TPageUnit Unit, bool Horizontal, long double Value) const;

    // A native length in pixels at the resolution and the given zoom, not rounded.
    long double PixelsAtZoom(long double Value, std::int32_t Zoom) const;

    TPageUnit Units() const { return FUnits; }
    virtual void SetUnits(TPageUnit Value);

    // Switch to pixels for pixel-based reads and writes, and back; the pair does not nest.
    void BeginPixelUnits();
    void RestoreUnits();

    std::int32_t Resolution() const { return FResolution; }
    std::int32_t Zoom() const { return FZoom; }
    // Stores the zoom only; the owner re-applies its control.
    void SetZoom(std::int32_t Value) { FZoom = Value; }

    // Set while ApplyToControl resizes the control, so the resize does not flow back.
    bool Updating() const { return FUpdating; }
    void SetUpdating(bool Value) { FUpdating = Value; }

    // The page whose font size the Characters unit uses.
    TReportPage* ReportPage() const { return FReportPage; }
    void SetReportPage(TReportPage* Page) { FReportPage = Page; }

    // Brings the pixel bounds of what the values measure in step with them.
    virtual void ApplyToControl() = 0;

    // The defined property "Values": the native values in index order, read and written as they
    // are, without the setters.
    virtual std::size_t ValueCount() const = 0;
    virtual long double NativeValue(std::size_t Index) const = 0;
    std::vector<long double> WriteValues() const;
    // Throws "Invalid property value" unless exactly ValueCount values are given.
    virtual void ReadValues(std::span<const long double> Values);
    // Called once the document has been read.
    virtual void AfterReading() { ApplyToControl(); }

protected:
    // Unit, resolution and zoom of Other, for a copy; the page it belongs to stays.
    void CopyUnitsFrom(const TUnitBase& Other);
    virtual void StoreNativeValue(std::size_t Index, long double Value) = 0;
    // The absolute size in points of the page font, for the Characters unit.
    long double FontPoints() const;

private:
    TPageUnit FUnits;
    TPageUnit FRememberedUnits;
    std::int32_t FResolution;
    std::int32_t FZoom = 100;
    bool FUpdating = false;
    TReportPage* FReportPage = nullptr;
};

// The initial unit on this system: Inches where the locale measures in inches, else MM.
TPageUnit SystemUnits();

// How lengths in a unit are shown and typed: the unit's short name, the decimals that resolve a
// printer dot or better, and the native units in one of it where that is a fixed number (0 where
// it follows the resolution or the page font).
struct TUnitShown {
    TPageUnit Unit;
    std::string_view Name;
    int Decimals;
    long double NativePerUnit;
};
// mm: 0.01 mm is a quarter of a 600 dpi dot; inches: 0.001 in is 0.6 of one. Pixels are whole on
// the screen; Native is a tenth of a millimetre, so one decimal is 0.01 mm as well.
inline constexpr std::array<TUnitShown, 5> UnitShownTable = {{
    {TPageUnit::MM, "mm", 2, 10},
    {TPageUnit::Inches, "in", 3, 254},
    {TPageUnit::Pixels, "px", 0, 0},
    {TPageUnit::Characters, "chars", 2, 0},
    {TPageUnit::Native, "0.1 mm", 1, 1},
}};
static_assert(UnitShownTable.size() == PageUnitNames.size());
// Indexed by the unit.
static_assert([] {
    for (std::size_t I = 0; I < UnitShownTable.size(); ++I)
        if (static_cast<std::size_t>(UnitShownTable[I].Unit) != I)
            return false;
    return true;
}());

const TUnitShown& UnitShown(TPageUnit Unit);

// A length typed in Base's unit with the unit's decimals, as native units. Where the unit has a
// fixed native size the result is the nearest long double to the exact decimal, so that "12.34" mm
// stores 123.4 and reads back as typed; otherwise Base converts it.
long double TypedToNative(const TUnitBase& Base, bool Horizontal, long double Typed);
// Value, in Unit, with the unit's decimals ("12.70"); the unit is not named.
std::string ShownLength(long double Value, TPageUnit Unit);
