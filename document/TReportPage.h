#pragma once

#include "document/TControlProperties.h"
#include "document/TFont.h"
#include "document/TPageGeometry.h"
#include "document/TPagePrinterSettings.h"
#include "document/TPrintFrame.h"
#include "document/TSet.h"

#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TPrintable;

enum class TReportOption : std::uint8_t { FirstPageHeader, LastPageFooter };
using TReportOptions = TSet<TReportOption>;
inline constexpr std::array<std::string_view, 2> ReportOptionNames = {"FirstPageHeader",
                                                                      "LastPageFooter"};

// Preview window settings; the page only carries them for its document.
enum TFormStyle : std::uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
inline constexpr std::array<std::string_view, 4> FormStyleNames = {"fsNormal", "fsMDIChild",
                                                                   "fsMDIForm", "fsStayOnTop"};
enum TWindowState : std::uint8_t { wsNormal, wsMinimized, wsMaximized };
inline constexpr std::array<std::string_view, 3> WindowStateNames = {"wsNormal", "wsMinimized",
                                                                     "wsMaximized"};
enum TQRZoomState : std::uint8_t { qrZoomToFit, qrZoomToWidth, qrZoomOther };
inline constexpr std::array<std::string_view, 3> ZoomStateNames = {"qrZoomToFit", "qrZoomToWidth",
                                                                   "qrZoomOther"};

// How a data merge spends its records: one per sheet (a roll of labels, every bound item and
// title from the same record), or one per bound item, sheet after sheet.
enum TMergeMode : std::uint8_t { mmRecordPerPage, mmRecordPerItem };
inline constexpr std::array<std::string_view, 2> MergeModeNames = {"mmRecordPerPage",
                                                                   "mmRecordPerItem"};

// The order in which a run fills a sheet's labels: along each row (left to right, then down),
// or down each column (top to bottom, then right).
enum TLabelOrder : std::uint8_t { loRows, loColumns };
inline constexpr std::array<std::string_view, 2> LabelOrderNames = {"loRows", "loColumns"};

// Limits of the stored label values: beyond them a document is damaged, not a label stock.
inline constexpr std::int32_t MaxLabelRows = 1000;
inline constexpr std::int32_t MaxSerialStep = 1000000;
inline constexpr std::int32_t MaxSerialDigits = 18;

// Text of the function list and the description is 8-bit (Windows-1252).
using TStrings = std::vector<std::string>;

// The report's named functions with their expressions.
class TFunctionList {
public:
    struct TFunction {
        std::string Name;
        std::string Expression;
        bool operator==(const TFunction&) const = default;
    };

    std::size_t Count() const { return FItems.size(); }
    const TFunction& Item(std::size_t Index) const;
    void Add(std::string Name, std::string Expression);
    void Clear() { FItems.clear(); }
    // Throws "List index out of bounds (%d)" past the last function.
    void SetExpression(std::size_t Index, std::string Expression);

private:
    std::vector<TFunction> FItems;
};

// The band switches; this program places no bands on the page.
struct TReportBands {
    bool HasTitle = false;
    bool HasPageHeader = false;
    bool HasColumnHeader = false;
    bool HasDetail = false;
    bool HasPageFooter = false;
    bool HasSummary = false;
};

// What changed of a page, for whatever shows it.
enum TPageChangeKind : std::uint8_t {
    pkPage,       // the page's look (paper, margins, ruler, frame, font, enabled state)
    pkPageBounds, // the page's pixel size
    pkItem,       // an item's look
    pkItemBounds, // an item's pixel bounds
    pkItemAdded,  // an item came onto the page, at its place in the stacking order
    pkItemGone,   // an item is leaving the page; it is still whole when told
    pkStacking    // the stacking order changed
};

// The document: one sheet of paper with its geometry, its printer settings and the items placed
// on it, which it owns in stacking order (the first lowest). Its pixel size follows the geometry
// at the page's resolution and zoom. A copy is a page of its own with copies of the items.
class TReportPage : public TControlProperties {
public:
    TReportPage();
    TReportPage(const TReportPage& Other) : TReportPage(Other, true) {}
    TReportPage& operator=(const TReportPage&) = delete;
    ~TReportPage();

    // A copy of Page's own values without its items: what an undo step keeps of the page.
    static std::unique_ptr<TReportPage> HeadOf(const TReportPage& Page);
    // Takes the page's own stored values from Other (all but its items and its zoom); the items
    // take its unit.
    void AssignHead(const TReportPage& Other);

    // The paper geometry (the page's "Page" property).
    TPageGeometry& Page() { return *FPage; }
    const TPageGeometry& Page() const { return *FPage; }

    // The page's pixel bounds as stored: its position, and its size as the geometry gives it.
    int Left() const { return FOnSurface ? 0 : FLeft; }
    int Top() const { return FOnSurface ? 0 : FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    QRect Bounds() const { return {Left(), Top(), FWidth, FHeight}; }
    // Where the page itself stands, also on the design surface.
    QPoint Position() const { return {FLeft, FTop}; }
    // Sets the pixel bounds. A change of width or height on a Custom page flows back into the
    // paper's Width and Length, unless the geometry itself is sizing the page.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    // While shown on the design surface the page stands at 0, 0, however far the surface is
    // scrolled; its own position comes back when it leaves.
    void SetOnSurface(bool Value);

    // The items in stacking order.
    std::size_t ItemCount() const { return FItems.size(); }
    TPrintable& Item(std::size_t Index) const { return *FItems.at(Index); }
    // Puts Item onto the page at Position in the stacking order (at the top when none or past
    // the end): it takes the page's unit and zoom and keeps its pixel position.
    TPrintable& InsertItem(std::unique_ptr<TPrintable> Item,
                           std::optional<std::size_t> Position = std::nullopt);
    // Puts Item back onto the page at Position as it was: it takes the page's unit and zoom, and
    // its stored values stay exactly as they are.
    TPrintable& PlaceItem(std::unique_ptr<TPrintable> Item, std::size_t Position);
    // Takes Item off the page and hands it back; nullptr when it is not on the page.
    std::unique_ptr<TPrintable> TakeItem(const TPrintable& Item);
    void DeleteItem(const TPrintable& Item);
    void DeleteItems();
    // Moves Item to Position in the stacking order (the top when past the end).
    void Restack(const TPrintable& Item, std::size_t Position);
    std::optional<std::size_t> IndexOf(const TPrintable& Item) const;
    // The item of that name, compared without regard to case; nullptr when none.
    TPrintable* FindItem(const QString& Name, const TPrintable* Except = nullptr) const;

    // Whoever shows the page is told of every change: the item concerned, or nullptr.
    using TChangeHandler = std::function<void(TPageChangeKind, TPrintable*)>;
    void SetOnChange(TChangeHandler Value) { FOnChange = std::move(Value); }
    // An item on the page changed its look, or (Bounds) its pixel bounds.
    void ItemChanged(TPrintable& Item, bool Bounds);

    // The unit of the geometry and of every item placed directly on the page.
    TPageUnit Units() const { return FPage->Units(); }
    void SetUnits(TPageUnit Value);

    // Percent; values outside 1 to 300 are ignored.
    std::int32_t Zoom() const { return FZoom; }
    void SetZoom(std::int32_t Value);

    TPrintFrame& Frame() { return FFrame; }
    const TPrintFrame& Frame() const { return FFrame; }

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& Value);
    // Whether the font is the page's own (written to the document) rather than the default.
    bool FontIsOwn() const { return FFontIsOwn; }

    TFunctionList& Functions() { return FFunctions; }
    const TFunctionList& Functions() const { return FFunctions; }
    TStrings& Description() { return FDescription; }
    const TStrings& Description() const { return FDescription; }

    TReportOptions Options() const { return FOptions; }
    void SetOptions(TReportOptions Value) { FOptions = Value; }
    TPagePrinterSettings& PrinterSettings() { return FPrinterSettings; }
    const TPagePrinterSettings& PrinterSettings() const { return FPrinterSettings; }
    const TReportBands& Bands() const { return FBands; }

    bool PrintIfEmpty() const { return FPrintIfEmpty; }
    void SetPrintIfEmpty(bool Value) { FPrintIfEmpty = Value; }
    const QString& ReportTitle() const { return FReportTitle; }
    void SetReportTitle(const QString& Value) { FReportTitle = Value; }
    TMergeMode MergeMode() const { return FMergeMode; }
    void SetMergeMode(TMergeMode Value) { FMergeMode = Value; }
    // The records' file, relative to the document's folder, or a number sequence.
    const QString& DataSource() const { return FDataSource; }
    void SetDataSource(const QString& Value) { FDataSource = Value; }
    // The label layout: the paper between the margins cut into Page().Columns() by LabelRows()
    // labels, ColumnSpace and LabelRowSpace (native units) apart. Rows below 1 are ignored.
    std::int32_t LabelRows() const { return FLabelRows; }
    void SetLabelRows(std::int32_t Value);
    long double LabelRowSpace() const { return FLabelRowSpace; }
    void SetLabelRowSpace(long double Value);
    TLabelOrder LabelOrder() const { return FLabelOrder; }
    void SetLabelOrder(TLabelOrder Value) { FLabelOrder = Value; }
    // "${serial}": the number the next run's first record carries, what each record adds, and
    // the digits it is zero-padded to.
    std::int32_t SerialNumber() const { return FSerialNumber; }
    void SetSerialNumber(std::int32_t Value) { FSerialNumber = Value; }
    std::int32_t SerialStep() const { return FSerialStep; }
    void SetSerialStep(std::int32_t Value) { FSerialStep = Value; }
    std::int32_t SerialDigits() const { return FSerialDigits; }
    void SetSerialDigits(std::int32_t Value) { FSerialDigits = Value; }
    const QString& BackImageControl() const { return FBackImageControl; }
    void SetBackImageControl(const QString& Value) { FBackImageControl = Value; }
    bool ShowProgress() const { return FShowProgress; }
    void SetShowProgress(bool Value) { FShowProgress = Value; }
    bool SnapToGrid() const { return FSnapToGrid; }
    void SetSnapToGrid(bool Value) { FSnapToGrid = Value; }
    // The design surface's grid step (native); 0 for the unit's own (GridStepOf). Negative and
    // non-finite values are ignored.
    long double GridStep() const { return FGridStep; }
    void SetGridStep(long double Value);

    TFormStyle PrevFormStyle() const { return FPrevFormStyle; }
    void SetPrevFormStyle(TFormStyle Value) { FPrevFormStyle = Value; }
    TWindowState PreviewInitialState() const { return FPreviewInitialState; }
    void SetPreviewInitialState(TWindowState Value) { FPreviewInitialState = Value; }
    TQRZoomState PrevInitialZoom() const { return FPrevInitialZoom; }
    void SetPrevInitialZoom(TQRZoomState Value) { FPrevInitialZoom = Value; }
    // A stored value of 0 or less reads as 500.
    std::int32_t PreviewWidth() const { return FPreviewWidth > 0 ? FPreviewWidth : 500; }
    void SetPreviewWidth(std::int32_t Value) { FPreviewWidth = Value; }
    std::int32_t PreviewHeight() const { return FPreviewHeight > 0 ? FPreviewHeight : 500; }
    void SetPreviewHeight(std::int32_t Value) { FPreviewHeight = Value; }
    bool PrevShowThumbs() const { return FPrevShowThumbs; }
    void SetPrevShowThumbs(bool Value) { FPrevShowThumbs = Value; }
    bool PrevShowSearch() const { return FPrevShowSearch; }
    void SetPrevShowSearch(bool Value) { FPrevShowSearch = Value; }

    // A disabled page shows silver.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);

    // Set while a document is read into the page; Loaded ends it.
    bool Loading() const { return FLoading; }
    void BeginLoading() { FLoading = true; }
    void Loaded();

    // Tells whoever shows the page that its look changed.
    void Changed() { Tell(pkPage, nullptr); }

private:
    friend class TPageGeometry;

    TReportPage(const TReportPage& Other, bool WithItems);
    void TakeValues(const TReportPage& Other);
    void Tell(TPageChangeKind Kind, TPrintable* Item) const;
    void SizeChanged(int NewWidth, int NewHeight);
    // Positions the bands between the margins; the page holds no bands, so there is nothing to do.
    void LayoutBands() {}

    TPrintFrame FFrame;
    std::int32_t FZoom = 100;
    TFunctionList FFunctions;
    TStrings FDescription;
    TReportBands FBands;
    std::unique_ptr<TPageGeometry> FPage;
    TPagePrinterSettings FPrinterSettings;
    TFont FFont;
    bool FFontIsOwn = false;
    TReportOptions FOptions;
    bool FPrintIfEmpty = false;
    QString FReportTitle;
    TMergeMode FMergeMode = mmRecordPerPage;
    QString FDataSource;
    std::int32_t FLabelRows = 1;
    long double FLabelRowSpace = 0;
    TLabelOrder FLabelOrder = loRows;
    std::int32_t FSerialNumber = 1;
    std::int32_t FSerialStep = 1;
    std::int32_t FSerialDigits = 0;
    QString FBackImageControl;
    bool FShowProgress = false;
    bool FSnapToGrid = false;
    long double FGridStep = 0;
    TFormStyle FPrevFormStyle = fsNormal;
    TWindowState FPreviewInitialState = wsNormal;
    TQRZoomState FPrevInitialZoom = qrZoomToFit;
    std::int32_t FPreviewWidth = 500;
    std::int32_t FPreviewHeight = 500;
    bool FPrevShowThumbs = false;
    bool FPrevShowSearch = false;
    bool FLoading = false;
    bool FEnabled = true;
    bool FOnSurface = false;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    std::vector<std::unique_ptr<TPrintable>> FItems;
    TChangeHandler FOnChange;
};
