/*
 * A report page owns its items, its paper geometry, frame, font, functions and document settings,
 * and reports each change to a single FOnChange callback through Tell with a change kind. Items
 * enter through InsertItem or PlaceItem, which give them the page's unit and zoom, and leave
 * through TakeItem. Restack reorders them, and stacking order is the vector's order. Unit and zoom
 * pass from the page to the geometry and to every item. A new pixel size of the page flows back
 * into the paper size only for Custom paper.
 */
#include "document/TReportPage.h"

#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "document/DefaultPaper.h"
#include "document/SystemFacts.h"
#include "document/TPrintable.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

const TFunctionList::TFunction& TFunctionList::Item(std::size_t Index) const {
    if (Index >= FItems.size())
        Raise(Msg::ListIndexOutOfBounds, {std::to_string(Index)});
    return FItems[Index];
}

void TFunctionList::Add(std::string Name, std::string Expression) {
    // A name already in the list is added again; nothing here checks it.
    FItems.push_back({std::move(Name), std::move(Expression)});
}

void TFunctionList::SetExpression(std::size_t Index, std::string Expression) {
    if (Index >= FItems.size())
        Raise(Msg::ListIndexOutOfBounds, {std::to_string(Index)});
    FItems[Index].Expression = std::move(Expression);
}

TReportPage::TReportPage() {
    FFunctions.Add("PAGENUMBER", "0");
    FFunctions.Add("COLUMNNUMBER", "0");
    FFunctions.Add("REPORTTITLE", "''");
    FFrame.SetOnChange([this] { Changed(); });
    // The geometry is made before the font below, whose size is set at the geometry's resolution.
    FPage = std::make_unique<TPageGeometry>(this);

    FSnapToGrid = true;
    FShowProgress = true;
    FPrevShowSearch = true;
    FPrevShowThumbs = true;
    FOptions = {TReportOption::FirstPageHeader, TReportOption::LastPageFooter};

    const TSystemFacts Facts = SystemFacts();
    if (!Facts.JapaneseLanguage) {
        TFont Arial;
        Arial.Name = QStringLiteral("Arial");
        Arial.SetSize(10, FPage->Resolution());
        // Through SetFont, so the page's font counts as its own.
        SetFont(Arial);
    } else {
        // The framework's default font, which the document then does not carry.
        const QFont Default =
            QGuiApplication::instance() != nullptr ? QGuiApplication::font() : QFont();
        FFont.Name = Default.family();
        FFont.SetSize(Default.pointSize() > 0 ? Default.pointSize() : 8, FPage->Resolution());
    }

    // Default size with both dimensions positive is taken as the printer's current paper in
    // millimetres. Any other answer, including Default with a missing dimension, goes by its paper
    // type alone.
    const TPrinterPaper Paper = DefaultPrinterPaper();
    if (Paper.PaperSize == TPaperSize::Default && Paper.Width > 0 && Paper.Length > 0)
        FPage->SetDefaultPaper(Paper.Width, Paper.Length);
    else
        FPage->SetPaperSize(Paper.PaperSize);
}

TReportPage::TReportPage(const TReportPage& Other, bool WithItems)
    : TControlProperties(Other), FZoom(Other.FZoom),
      FPage(std::make_unique<TPageGeometry>(this, *Other.FPage)), FOnSurface(Other.FOnSurface),
      FWidth(Other.FWidth), FHeight(Other.FHeight) {
    // Set before TakeValues, because the frame assignment there leaves this callback in place.
    FFrame.SetOnChange([this] { Changed(); });
    TakeValues(Other);
    if (!WithItems)
        return;
    FItems.reserve(Other.FItems.size());
    // The copies already stand at this page's unit and zoom: placed as they are.
    for (const std::unique_ptr<TPrintable>& Item : Other.FItems) {
        // SetParent is not run and no pkItemAdded is told, so native values, unit and zoom stay
        // exactly as cloned.
        FItems.push_back(Item->Clone());
        FItems.back()->FPage = this;
        FItems.back()->Size().SetReportPage(this);
    }
}

std::unique_ptr<TReportPage> TReportPage::HeadOf(const TReportPage& Page) {
    // The settings and paper of Page, without its items.
    return std::unique_ptr<TReportPage>(new TReportPage(Page, false));
}

void TReportPage::TakeValues(const TReportPage& Other) {
    // Leaves this page's items, geometry, zoom, pixel size, surface flag and change callback
    // alone. Assigning FFrame keeps this page's frame callback, since TPrintFrame's assignment
    // skips it.
    static_cast<TControlProperties&>(*this) = Other;
    FFrame = Other.FFrame;
    FFunctions = Other.FFunctions;
    FDescription = Other.FDescription;
    FBands = Other.FBands;
    FPrinterSettings = Other.FPrinterSettings;
    FFont = Other.FFont;
    FFontIsOwn = Other.FFontIsOwn;
    FOptions = Other.FOptions;
    FPrintIfEmpty = Other.FPrintIfEmpty;
    FReportTitle = Other.FReportTitle;
    FMergeMode = Other.FMergeMode;
    FDataSource = Other.FDataSource;
    FLabelRows = Other.FLabelRows;
    FLabelRowSpace = Other.FLabelRowSpace;
    FLabelOrder = Other.FLabelOrder;
    FSerialNumber = Other.FSerialNumber;
    FSerialStep = Other.FSerialStep;
    FSerialDigits = Other.FSerialDigits;
    FBackImageControl = Other.FBackImageControl;
    FShowProgress = Other.FShowProgress;
    FSnapToGrid = Other.FSnapToGrid;
    FGridStep = Other.FGridStep;
    FPrevFormStyle = Other.FPrevFormStyle;
    FPreviewInitialState = Other.FPreviewInitialState;
    FPrevInitialZoom = Other.FPrevInitialZoom;
    FPreviewWidth = Other.FPreviewWidth;
    FPreviewHeight = Other.FPreviewHeight;
    FPrevShowThumbs = Other.FPrevShowThumbs;
    FPrevShowSearch = Other.FPrevShowSearch;
    FEnabled = Other.FEnabled;
    FLeft = Other.FLeft;
    FTop = Other.FTop;
}

void TReportPage::AssignHead(const TReportPage& Other) {
    TakeValues(Other);
    FPage->Assign(*Other.FPage);
    // Assign leaves the unit, so it is set here for the geometry and every item.
    SetUnits(Other.Units());
    // The paper's size at this page's zoom.
    FPage->ApplyToControl();
    Changed();
}

void TReportPage::SetLabelRows(std::int32_t Value) {
    // Only a new count of at least 1 is taken and reported.
    if (Value == FLabelRows || Value < 1)
        return;
    FLabelRows = Value;
    Changed();
}

void TReportPage::SetGridStep(long double Value) {
    // Refuses negative, infinite and NaN steps; 0 is taken. No change is reported.
    if (Value < 0 || !std::isfinite(Value))
        return;
    FGridStep = Value;
}

void TReportPage::SetLabelRowSpace(long double Value) {
    // Any finite value is taken, negative ones too.
    if (Value == FLabelRowSpace || !std::isfinite(Value))
        return;
    FLabelRowSpace = Value;
    Changed();
}

TReportPage::~TReportPage() {
    // Whoever shows the page is not told of items that go with it.
    FOnChange = nullptr;
    FItems.clear();
}

void TReportPage::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    FLeft = ALeft;
    FTop = ATop;
    // As a control takes them: no size below 0 or beyond the farthest pixel.
    const int W = std::clamp(AWidth, 0, MaxPixelCoordinate);
    const int H = std::clamp(AHeight, 0, MaxPixelCoordinate);
    if (W != FWidth || H != FHeight)
        SizeChanged(W, H);
    // The geometry sizes the page through here also when only the bottom margin changed, which
    // the margin rectangle must show.
    Tell(pkPageBounds, nullptr);
}

void TReportPage::SetOnSurface(bool Value) {
    FOnSurface = Value;
}

void TReportPage::SizeChanged(int NewWidth, int NewHeight) {
    FWidth = NewWidth;
    FHeight = NewHeight;
    // While the geometry is being built it cannot take values back.
    if (FPage != nullptr && !FPage->Updating() && FPage->PaperSize() == TPaperSize::Custom) {
        FPage->SetUpdating(true);
        FPage->BeginPixelUnits();
        FPage->SetPageValue(TPageGeometry::pvWidth, NewWidth);
        FPage->SetPageValue(TPageGeometry::pvLength, NewHeight);
        FPage->RestoreUnits();
        FPage->SetUpdating(false);
    }
    LayoutBands();
}

TPrintable& TReportPage::InsertItem(std::unique_ptr<TPrintable> Item,
                                    std::optional<std::size_t> Position) {
    // No position, or one past the end, appends the item. SetParent then gives it the page's unit
    // and zoom and keeps its pixel position.
    const std::size_t At = std::min(Position.value_or(FItems.size()), FItems.size());
    TPrintable& Placed =
        **FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(At), std::move(Item));
    Placed.SetParent(this);
    Tell(pkItemAdded, &Placed);
    return Placed;
}

TPrintable& TReportPage::PlaceItem(std::unique_ptr<TPrintable> Item, std::size_t Position) {
    const std::size_t At = std::min(Position, FItems.size());
    TPrintable& Placed =
        **FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(At), std::move(Item));
    // Unlike InsertItem, the native values are kept as they are: the item takes the unit and zoom,
    // and its pixel bounds follow from them.
    Placed.FPage = this;
    Placed.Size().SetReportPage(this);
    Placed.Size().SetUnits(Units());
    Placed.Size().SetZoom(FZoom);
    Tell(pkItemAdded, &Placed);
    return Placed;
}

std::unique_ptr<TPrintable> TReportPage::TakeItem(const TPrintable& Item) {
    const std::optional<std::size_t> At = IndexOf(Item);
    if (!At)
        return nullptr;
    // Told while the item is still in the list; the caller then owns the returned item, which is
    // on no page.
    Tell(pkItemGone, FItems[*At].get());
    std::unique_ptr<TPrintable> Taken = std::move(FItems[*At]);
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(*At));
    Taken->SetParent(nullptr);
    return Taken;
}

void TReportPage::DeleteItem(const TPrintable& Item) {
    // The returned item is dropped and destroyed; an item not on the page is ignored.
    TakeItem(Item);
}

void TReportPage::DeleteItems() {
    // From the back, so each removal is told and no index shifts.
    while (!FItems.empty())
        TakeItem(*FItems.back());
}

void TReportPage::Restack(const TPrintable& Item, std::size_t Position) {
    const std::optional<std::size_t> At = IndexOf(Item);
    // Position is taken as the final index, capped at the last one. For A B C, moving A to 2
    // erases it, giving B C, then inserts it at 2, giving B C A.
    const std::size_t To = std::min(Position, FItems.size() - 1);
    if (!At || *At == To)
        return;
    std::unique_ptr<TPrintable> Moved = std::move(FItems[*At]);
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(*At));
    FItems.insert(FItems.begin() + static_cast<std::ptrdiff_t>(To), std::move(Moved));
    Tell(pkStacking, FItems[To].get());
}

std::optional<std::size_t> TReportPage::IndexOf(const TPrintable& Item) const {
    for (std::size_t I = 0; I < FItems.size(); ++I)
        if (FItems[I].get() == &Item)
            return I;
    return std::nullopt;
}

TPrintable* TReportPage::FindItem(const QString& Name, const TPrintable* Except) const {
    // The first match in stacking order, ignoring case. Except lets a caller test a name without
    // matching the item itself.
    for (const std::unique_ptr<TPrintable>& Item : FItems)
        if (Item.get() != Except && Item->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return Item.get();
    return nullptr;
}

void TReportPage::ItemChanged(TPrintable& Item, bool Bounds) {
    Tell(Bounds ? pkItemBounds : pkItem, &Item);
}

void TReportPage::Tell(TPageChangeKind Kind, TPrintable* Item) const {
    if (FOnChange)
        FOnChange(Kind, Item);
}

void TReportPage::SetUnits(TPageUnit Value) {
    // The geometry and the items only change the unit they are read and written in.
    FPage->SetUnits(Value);
    // Each item placed directly on the page takes the unit too.
    for (const std::unique_ptr<TPrintable>& Item : FItems)
        Item->Size().SetUnits(Value);
}

void TReportPage::SetZoom(std::int32_t Value) {
    // Zooms outside 1 to 300 are ignored.
    if (Value <= 0 || Value > 300)
        return;
    FZoom = Value;
    for (const std::unique_ptr<TPrintable>& Item : FItems)
        Item->SetZoom(Value);
    FPage->SetZoom(Value);
    FPage->ApplyToControl();
    LayoutBands();
}

void TReportPage::SetFont(const TFont& Value) {
    FFont = Value;
    FFontIsOwn = true;
    Changed();
}

void TReportPage::SetEnabled(bool Value) {
    FEnabled = Value;
    Changed();
}

void TReportPage::Loaded() {
    FLoading = false;
    LayoutBands();
}
