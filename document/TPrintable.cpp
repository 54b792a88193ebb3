/*
 * Keeps an item's four lengths in native units and derives its pixel bounds from them at the
 * current resolution and zoom. TPrintable routes every pixel change through SetBounds, which
 * writes pixels back into the native values. Each write tells the page through BoundsChanged,
 * while other visible changes go through Changed. While a document is read, pixel bounds are only
 * kept as pending bounds, and AfterReading applies them where the stored lengths are 0. A base
 * item prints only its frame.
 */
#include "document/TPrintable.h"

#include "common/Rounding.h"
#include "document/Colors.h"
#include "document/TCustomPrintJob.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

namespace {

// A converted length as a pixel coordinate; lengths no control can have are capped.
int ToPixel(long double Value) {
    return ClampedPixels(Value, MaxPixelCoordinate);
}

// The font of an item that sits on no page.
TFont DefaultFont(std::int32_t Resolution) {
    const QFont App = QGuiApplication::instance() != nullptr ? QGuiApplication::font() : QFont();
    TFont Result;
    Result.Name = App.family();
    // QFont::pointSize is -1 for a font sized in pixels, so 8 points stand in then.
    Result.SetSize(App.pointSize() > 0 ? App.pointSize() : 8, Resolution);
    return Result;
}

} // namespace

TPrintableSize::TPrintableSize(TPrintable* Item, const TPrintableSize& Other)
    : FItem(Item), FValues(Other.FValues) {
    CopyUnitsFrom(Other);
}

long double TPrintableSize::GetSizeValue(int Index) const {
    if (Index < 0 || Index >= static_cast<int>(SizeValueCount))
        Index = svWidth;
    // Left and Width convert along x, Top and Height along y, which can differ where the two
    // resolutions differ.
    return NativeToUnits(Units(), IsHorizontal(Index), FValues[static_cast<std::size_t>(Index)]);
}

void TPrintableSize::SetSizeValue(int Index, long double Value) {
    if (Index >= 0 && Index < static_cast<int>(SizeValueCount))
        FValues[static_cast<std::size_t>(Index)] =
            UnitsToNative(Units(), IsHorizontal(Index), Value);
    // Runs even for an index out of range, so the item is told of its bounds either way.
    ApplyToControl();
}

int TPrintableSize::PixelValue(TSizeValue Index) const {
    const int Pixels =
        ToPixel(NativeToUnits(TPageUnit::Pixels, IsHorizontal(Index), FValues[Index]));
    // Left and top may be negative, while width and height never go below 0.
    return Index == svWidth || Index == svHeight ? std::max(Pixels, 0) : Pixels;
}

QSize TPrintableSize::ActualPixelSize() const {
    const auto Length = [this](TSizeValue Index) {
        // Always at a zoom of 100, whatever the item's own zoom is.
        return std::max(ToPixel(PixelsAtZoom(FValues[Index], 100)), 0);
    };
    return {Length(svWidth), Length(svHeight)};
}

QRect TPrintableSize::PixelBounds() const {
    return {PixelValue(svLeft), PixelValue(svTop), PixelValue(svWidth), PixelValue(svHeight)};
}

void TPrintableSize::ApplyToControl() {
    if (FItem != nullptr)
        FItem->BoundsChanged();
}

long double TPrintableSize::NativeValue(std::size_t Index) const {
    // Out of range reads Width, as GetSizeValue does.
    return FValues[Index < SizeValueCount ? Index : std::size_t{svWidth}];
}

void TPrintableSize::StoreNativeValue(std::size_t Index, long double Value) {
    if (Index < SizeValueCount)
        FValues[Index] = Value;
}

TPrintable::TPrintable() : FSize(std::make_unique<TPrintableSize>(this)) {
    FFrame.SetOnChange([this] { Changed(); });
    // From nothing, so that only the sizes set here reach the native values.
    SetColor(clWhite);
    SetHeight(10);
    SetWidth(10);
}

TPrintable::TPrintable(const TPrintable& Other)
    : TControlProperties(Other), FName(Other.FName),
      FSize(std::make_unique<TPrintableSize>(this, *Other.FSize)), FFrame(Other.FFrame),
      FColor(Other.FColor), FColorIsOwn(Other.FColorIsOwn), FFont(Other.FFont),
      FFontIsOwn(Other.FFontIsOwn), FEnabled(Other.FEnabled) {
    // The copied frame has no callback, so it is tied to this copy's Changed. FPage stays nullptr,
    // so the copy sits on no page.
    FFrame.SetOnChange([this] { Changed(); });
}

TPrintable::~TPrintable() = default;

void TPrintable::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    if (FReading) {
        // Only a fallback for what the stored lengths leave at 0 (AfterReading).
        const std::array<int, 4> Bounds{ALeft, ATop, AWidth, AHeight};
        for (std::size_t I = 0; I < Bounds.size(); ++I)
            if (Bounds[I] != 0)
                FPendingBounds[I] = Bounds[I];
        return;
    }
    // A length whose pixel equivalent is already the requested pixel keeps its native value, so
    // moving an item leaves its size alone; every other length is re-derived from the pixel.
    struct TStep {
        TPrintableSize::TSizeValue Index;
        int Pixels;
    };
    const std::array<TStep, 4> Steps{{{TPrintableSize::svHeight, AHeight},
                                      {TPrintableSize::svWidth, AWidth},
                                      {TPrintableSize::svTop, ATop},
                                      {TPrintableSize::svLeft, ALeft}}};
    // Between BeginPixelUnits and RestoreUnits the ints go to SetSizeValue as pixels. Each length
    // that is written calls ApplyToControl, so the page hears of the bounds once per changed
    // length, in the order height, width, top, left.
    FSize->BeginPixelUnits();
    for (const TStep& S : Steps) {
        const long double Current = FSize->NativeToUnits(
            TPageUnit::Pixels, TPrintableSize::IsHorizontal(S.Index), FSize->NativeValue(S.Index));
        if (Current != S.Pixels)
            FSize->SetSizeValue(S.Index, S.Pixels);
    }
    FSize->RestoreUnits();
}

void TPrintable::SetLeft(int Value) {
    const QRect B = Bounds();
    SetBounds(Value, B.y(), B.width(), B.height());
}

void TPrintable::SetTop(int Value) {
    const QRect B = Bounds();
    SetBounds(B.x(), Value, B.width(), B.height());
}

void TPrintable::SetWidth(int Value) {
    const QRect B = Bounds();
    SetBounds(B.x(), B.y(), Value, B.height());
}

void TPrintable::SetHeight(int Value) {
    const QRect B = Bounds();
    SetBounds(B.x(), B.y(), B.width(), Value);
}

void TPrintable::SetParent(TReportPage* Page) {
    FPage = Page;
    FSize->SetReportPage(Page);
    if (Page == nullptr)
        return;
    // With nullptr the item keeps the unit and zoom it had.
    FSize->SetUnits(Page->Units());
    const QRect Old = Bounds();
    // The zoom re-derives all four pixel bounds from the native values; the position in pixels
    // then stays where it was.
    SetZoom(Page->Zoom());
    // Old was taken at the previous zoom; SetTop and SetLeft rewrite the native top and left so
    // that the pixel position at the new zoom equals it.
    SetTop(Old.y());
    SetLeft(Old.x());
}

void TPrintable::SetZoom(std::int32_t Value) {
    // There is no upper limit here; TReportPage::SetZoom refuses values above 300 before passing
    // them on.
    if (Value <= 0)
        return;
    FSize->SetZoom(Value);
    FSize->ApplyToControl();
}

void TPrintable::PrintAt(TCustomPrintJob& Job, long double OffsetX, long double OffsetY) {
    if (!FFrame.AnyLine())
        return;
    const long double L = OffsetX + FSize->NativeValue(TPrintableSize::svLeft);
    const long double T = OffsetY + FSize->NativeValue(TPrintableSize::svTop);
    // Each edge is converted on its own from native units, and the rectangle's size is the
    // difference of two device coordinates.
    const int Left = Job.DeviceX(L);
    const int Top = Job.DeviceY(T);
    const int Right = Job.DeviceX(L + FSize->NativeValue(TPrintableSize::svWidth));
    const int Bottom = Job.DeviceY(T + FSize->NativeValue(TPrintableSize::svHeight));
    FFrame.PaintFrame(Job.Canvas(), QRect(Left, Top, Right - Left, Bottom - Top), Job.XFactor(),
                      Job.YFactor());
}

void TPrintable::BeginReading() {
    FReading = true;
    FPendingBounds = {};
}

void TPrintable::AfterReading() {
    // FReading is cleared before the setters below, or SetBounds would only record pending bounds
    // again. Each check reads the pixel bounds after the set before it.
    EndReading();
    FReading = false;
    FSize->AfterReading();
    // Pixel bounds from the document stand in only where the stored lengths give 0.
    if (Left() == 0 && FPendingBounds[0] != 0)
        SetLeft(FPendingBounds[0]);
    if (Top() == 0 && FPendingBounds[1] != 0)
        SetTop(FPendingBounds[1]);
    if (Width() == 0 && FPendingBounds[2] != 0)
        SetWidth(FPendingBounds[2]);
    if (Height() == 0 && FPendingBounds[3] != 0)
        SetHeight(FPendingBounds[3]);
}

void TPrintable::SetColor(TColor Value) {
    FColor = Value;
    FColorIsOwn = true;
    Changed();
}

TFont TPrintable::Font() const {
    if (FFontIsOwn)
        return FFont;
    if (FPage != nullptr)
        return FPage->Font();
    // Sized at this item's resolution.
    return DefaultFont(FSize->Resolution());
}

void TPrintable::SetFont(const TFont& Value) {
    FFont = Value;
    FFontIsOwn = true;
    Changed();
}

void TPrintable::Changed() {
    // Without a page, neither Changed nor BoundsChanged tells anyone.
    if (FPage != nullptr)
        FPage->ItemChanged(*this, false);
}

void TPrintable::BoundsChanged() {
    if (FPage != nullptr)
        FPage->ItemChanged(*this, true);
}
