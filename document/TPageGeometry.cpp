/*
 * Keeps the page's settings as native lengths indexed by the pv constants, converts them to and
 * from the current units on each read and write, and passes every change on to the report page.
 * Changes to width, length or bottom margin resize the page control and re-lay its bands; other
 * values re-lay the bands and mark the page changed. Named paper sizes reach width and length
 * through TakeDimensions, which marks the paper Custom while it writes them, because SetPageValue
 * refuses both otherwise; the caller then sets the real paper size.
 */
#include "document/TPageGeometry.h"

#include "common/Rounding.h"
#include "document/TReportPage.h"

#include <algorithm>

namespace {

// A length in pixels as a page size: rounded halves to even, and kept within what a control
// can take, so that a stored value no screen can show (negative, huge, not a number) cannot
// overflow the conversion.
int ControlPixels(long double Pixels) {
    // ClampedPixels bounds the magnitude; the max then turns a negative length into zero.
    return std::max(ClampedPixels(Pixels, MaxPixelCoordinate), 0);
}

} // namespace

TPageGeometry::TPageGeometry(TReportPage* Page) {
    SetReportPage(Page);
    SetPageValue(pvBottomMargin, 0);
    // Units() here is what the base class starts with: inches get Letter with half-inch margins,
    // anything else A4 with 10 mm margins, and both get a ruler and one column.
    if (Units() == TPageUnit::Inches) {
        SetUnits(TPageUnit::Inches);
        SetPaperSize(TPaperSize::Letter);
        SetPageValue(pvTopMargin, 0.5L);
        SetPageValue(pvBottomMargin, 0.5L);
        SetPageValue(pvRightMargin, 0.5L);
        SetPageValue(pvLeftMargin, 0.5L);
    } else {
        SetUnits(TPageUnit::MM);
        SetPaperSize(TPaperSize::A4);
        SetPageValue(pvTopMargin, 10);
        SetPageValue(pvBottomMargin, 10);
        SetPageValue(pvLeftMargin, 10);
        SetPageValue(pvRightMargin, 10);
    }
    FRuler = true;
    FColumns = 1;
}

TPageGeometry::TPageGeometry(TReportPage* Page, const TPageGeometry& Other)
    : FValues(Other.FValues), FColumns(Other.FColumns), FOrientation(Other.FOrientation),
      FPaperSize(Other.FPaperSize), FRuler(Other.FRuler) {
    CopyUnitsFrom(Other);
    SetReportPage(Page);
}

// Units stay as they were; only the values and settings are copied.
void TPageGeometry::Assign(const TPageGeometry& Other) {
    FValues = Other.FValues;
    FColumns = Other.FColumns;
    FOrientation = Other.FOrientation;
    FPaperSize = Other.FPaperSize;
    FRuler = Other.FRuler;
    Repaint();
}

long double TPageGeometry::GetPageValue(int Index) const {
    // An index out of range reads the column space.
    if (Index < 0 || Index > pvColumnSpace)
        Index = pvColumnSpace;
    return NativeToUnits(Units(), IsHorizontal(Index), FValues[static_cast<std::size_t>(Index)]);
}

void TPageGeometry::SetPageValue(int Index, long double Value) {
    if (Index < 0 || Index > pvColumnSpace)
        return;
    // Width and length change only while the paper is Custom.
    if ((Index == pvLength || Index == pvWidth) && FPaperSize != TPaperSize::Custom)
        return;
    FValues[static_cast<std::size_t>(Index)] = UnitsToNative(Units(), IsHorizontal(Index), Value);
    switch (Index) {
    case pvBottomMargin:
    case pvLength:
    case pvWidth:
        ApplyToControl();
        LayoutBands();
        break;
    default:
        LayoutBands();
        Repaint();
        break;
    }
}

void TPageGeometry::SetColumns(std::int32_t Value) {
    // Unchanged counts and counts below 1 are ignored.
    if (Value == FColumns || Value < 1)
        return;
    FColumns = Value;
    LayoutBands();
    Repaint();
}

void TPageGeometry::SetOrientation(TPrinterOrientation Value) {
    FOrientation = Value;
    // Reapplying the paper size swaps a named size's width and length for landscape.
    SetPaperSize(FPaperSize);
}

void TPageGeometry::SetPaperSize(TPaperSize Value) {
    // A value beyond the table (a damaged document) has no dimensions to apply.
    if (static_cast<std::size_t>(Value) >= PaperSizeCount)
        return;
    if (IsNamedPaperSize(Value)) {
        const TPaperDimension& Paper = PaperDimensions[static_cast<std::size_t>(Value)];
        if (FOrientation == poLandscape)
            TakeDimensions(Paper.Length, Paper.Width);
        else
            TakeDimensions(Paper.Width, Paper.Length);
    }
    // Set last, since TakeDimensions leaves the paper marked Custom.
    FPaperSize = Value;
}

void TPageGeometry::SetDefaultPaper(long double Width, long double Length) {
    // Width and Length are in millimetres, as TakeDimensions reads them.
    TakeDimensions(Width, Length);
    FPaperSize = TPaperSize::Default;
}

void TPageGeometry::SetCustomPaper(long double Width, long double Length) {
    TakeDimensions(Width, Length);
    FPaperSize = TPaperSize::Custom;
}

void TPageGeometry::TakeDimensions(long double Width, long double Length) {
    BeginPixelUnits();
    SetUnits(TPageUnit::MM);
    // Width and Length take values only on a Custom page.
    FPaperSize = TPaperSize::Custom;
    SetPageValue(pvWidth, Width);
    SetPageValue(pvLength, Length);
    RestoreUnits();
    LayoutBands();
}

void TPageGeometry::SetRuler(bool Value) {
    if (Value == FRuler)
        return;
    FRuler = Value;
    Repaint();
    if (ReportPage() != nullptr)
        ReportPage()->SetUnits(ReportPage()->Units());
}

void TPageGeometry::SetUnits(TPageUnit Value) {
    TUnitBase::SetUnits(Value);
    Repaint();
}

void TPageGeometry::ApplyToControl() {
    TReportPage* Page = ReportPage();
    // Updating stops a nested call while the bounds are being set, and a geometry without a page
    // has no control to size.
    if (Updating() || Page == nullptr)
        return;
    SetUpdating(true);
    const QPoint At = Page->Position();
    const int PixelWidth = ControlPixels(NativeToUnits(TPageUnit::Pixels, true, FValues[pvWidth]));
    // Width is set first with the old height, then height with the new width; the position stays.
    Page->SetBounds(At.x(), At.y(), PixelWidth, Page->Height());
    const int PixelHeight =
        ControlPixels(NativeToUnits(TPageUnit::Pixels, false, FValues[pvLength]));
    Page->SetBounds(At.x(), At.y(), Page->Width(), PixelHeight);
    SetUpdating(false);
}

long double TPageGeometry::NativeValue(std::size_t Index) const {
    // An out-of-range index reads the column space, as GetPageValue does.
    return Index < PageValueCount ? FValues[Index] : FValues[pvColumnSpace];
}

void TPageGeometry::ReadValues(std::span<const long double> Values) {
    TUnitBase::ReadValues(Values);
    ApplyToControl();
}

void TPageGeometry::StoreNativeValue(std::size_t Index, long double Value) {
    // An out-of-range index is dropped, and nothing is laid out or repainted.
    if (Index < PageValueCount)
        FValues[Index] = Value;
}

void TPageGeometry::LayoutBands() {
    if (ReportPage() != nullptr)
        ReportPage()->LayoutBands();
}

void TPageGeometry::Repaint() {
    if (ReportPage() != nullptr)
        ReportPage()->Changed();
}
