#pragma once

#include "document/TFont.h"
#include "document/TPrintFrame.h"
#include "document/TReportPage.h"
#include "document/TUnitBase.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCustomPrintJob;
class TPrintable;

// An item's position and size in native units, from which its pixel bounds follow.
class TPrintableSize : public TUnitBase {
public:
    // Indexes of the four lengths, in the order of the stored "Values".
    enum TSizeValue : std::uint8_t { svHeight, svLeft, svTop, svWidth };
    static constexpr std::size_t SizeValueCount = 4;

    explicit TPrintableSize(TPrintable* Item) : FItem(Item) {}
    // Values, unit, resolution and zoom of Other, for Item.
    TPrintableSize(TPrintable* Item, const TPrintableSize& Other);

    // A length in the current unit; an index out of range reads Width.
    long double GetSizeValue(int Index) const;
    // Stores a length given in the current unit (nothing for an index out of range) and applies
    // the bounds to the item.
    void SetSizeValue(int Index, long double Value);

    long double Height() const { return GetSizeValue(svHeight); }
    void SetHeight(long double Value) { SetSizeValue(svHeight, Value); }
    long double Left() const { return GetSizeValue(svLeft); }
    void SetLeft(long double Value) { SetSizeValue(svLeft, Value); }
    long double Top() const { return GetSizeValue(svTop); }
    void SetTop(long double Value) { SetSizeValue(svTop, Value); }
    long double Width() const { return GetSizeValue(svWidth); }
    void SetWidth(long double Value) { SetSizeValue(svWidth, Value); }

    // The item's pixel bounds as the native values give them at the current resolution and zoom:
    // rounded halves to even, capped where no control reaches, width and height at least 0.
    QRect PixelBounds() const;
    // One of them: a coordinate, or a length of at least 0.
    int PixelValue(TSizeValue Index) const;
    // Width and height in pixels at 100 %, as the item's content is laid out at every zoom.
    QSize ActualPixelSize() const;
    // Tells the item its pixel bounds follow the native values anew.
    void ApplyToControl() override;

    std::size_t ValueCount() const override { return SizeValueCount; }
    long double NativeValue(std::size_t Index) const override;

    static bool IsHorizontal(int Index) { return Index == svLeft || Index == svWidth; }

protected:
    void StoreNativeValue(std::size_t Index, long double Value) override;

private:
    TPrintable* FItem;
    std::array<long double, SizeValueCount> FValues{};
};

// The base of every item on the page: its position and size held in native units, from which
// its pixel bounds at the page's zoom follow, with a frame, and the way the page prints it. The
// page owns its items (TReportPage::InsertItem).
//
// Reading a document: BeginReading right after creation; the stored properties are assigned
// (pixel bounds only become pending bounds); EndReading once the item's own records are read;
// AfterReading once the whole document is read, which settles its pixel bounds.
class TPrintable : public TControlProperties {
public:
    TPrintable();
    virtual ~TPrintable();
    TPrintable& operator=(const TPrintable&) = delete;

    // A copy of the item, on no page: what a document stores of it, the same.
    virtual std::unique_ptr<TPrintable> Clone() const = 0;

    // The component name, unique on a page when not empty.
    const QString& Name() const { return FName; }
    void SetName(const QString& Value) { FName = Value; }

    TPrintableSize& Size() { return *FSize; }
    const TPrintableSize& Size() const { return *FSize; }
    TPrintFrame& Frame() { return FFrame; }
    const TPrintFrame& Frame() const { return FFrame; }

    // The pixel bounds at the item's zoom; every change of them goes through SetBounds, so that
    // the native values follow it.
    QRect Bounds() const { return FSize->PixelBounds(); }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    int Left() const { return FSize->PixelValue(TPrintableSize::svLeft); }
    void SetLeft(int Value);
    int Top() const { return FSize->PixelValue(TPrintableSize::svTop); }
    void SetTop(int Value);
    int Width() const { return FSize->PixelValue(TPrintableSize::svWidth); }
    void SetWidth(int Value);
    int Height() const { return FSize->PixelValue(TPrintableSize::svHeight); }
    void SetHeight(int Value);

    // The page the item sits on, or nullptr.
    TReportPage* ReportPage() const { return FPage; }

    std::int32_t Zoom() const { return FSize->Zoom(); }
    void SetZoom(std::int32_t Value);

    // Draws the item onto the job's canvas in device pixels. OffsetX and OffsetY are the origin
    // of the item's container in native units.
    virtual void PrintAt(TCustomPrintJob& Job, long double OffsetX, long double OffsetY);

    virtual void BeginReading();
    virtual void EndReading() {}
    virtual void AfterReading();
    bool Reading() const { return FReading; }
    // Pixel bounds received while reading, 0 where none came: left, top, width, height.
    const std::array<int, 4>& PendingBounds() const { return FPendingBounds; }

    // The control's colour; an item's own from creation on (white).
    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    bool ColorIsOwn() const { return FColorIsOwn; }
    // The item's own font once set, else its page's.
    TFont Font() const;
    void SetFont(const TFont& Value);
    bool FontIsOwn() const { return FFontIsOwn; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value) { FEnabled = Value; }

protected:
    // The values of Other, for Clone; on no page.
    TPrintable(const TPrintable& Other);
    // A visible change of the item: its page tells whoever shows it.
    void Changed();

private:
    friend class TPrintableSize;
    friend class TReportPage;

    // Places the item on Page (nullptr: on nothing); on a page it takes the page's unit and zoom
    // and keeps its pixel position.
    void SetParent(TReportPage* Page);
    // The pixel bounds followed the native values.
    void BoundsChanged();

    QString FName;
    std::unique_ptr<TPrintableSize> FSize;
    TPrintFrame FFrame;
    TReportPage* FPage = nullptr;
    bool FReading = false;
    std::array<int, 4> FPendingBounds{};
    TColor FColor = clWhite;
    bool FColorIsOwn = false;
    TFont FFont;
    bool FFontIsOwn = false;
    bool FEnabled = true;
};

// The items of Page that are a T, in stacking order.
template <typename T> std::vector<T*> ItemsOf(const TReportPage& Page) {
    std::vector<T*> Items;
    for (std::size_t I = 0; I < Page.ItemCount(); ++I)
        if (auto* Item = dynamic_cast<T*>(&Page.Item(I)))
            Items.push_back(Item);
    return Items;
}
