#include "printing/PrintCheck.h"

#include "barcode/ExactValue.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "common/Units.h"
#include "document/LabelLayout.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "printing/CupsSpooler.h"
#include "printing/PrintPass.h"
#include "printing/PrintRuns.h"
#include "printing/PrinterChoice.h"
#include "printing/TPaintDevicePrintJob.h"

#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>

namespace {

// A print job onto a window of the sheet: the image's top left stands a whole number of dots
// from the printer's origin, so that the dot grid, and with it every whole-dot module, is the
// print's own.
class TWindowJob : public TPaintDevicePrintJob {
public:
    TWindowJob(QImage& Image, long double LeftWaste, long double TopWaste)
        : TPaintDevicePrintJob(Image) {
        FLeftWaste = LeftWaste;
        FTopWaste = TopWaste;
    }
};

// A part of the sheet drawn at the target's resolution: Origin is its top left in dots from the
// printer's origin.
struct TWindow {
    QImage Image;
    QPoint Origin;
    long double Factor = 1; // dots per native unit
    QMarginsF Unprintable;

    // Native sheet coordinates of a dot of the window, and back.
    long double NativeX(long double Dot) const {
        return (Dot + Origin.x()) / Factor + Unprintable.left();
    }
    long double NativeY(long double Dot) const {
        return (Dot + Origin.y()) / Factor + Unprintable.top();
    }
    int DotX(long double Native) const {
        return RoundToInt((Native - Unprintable.left()) * Factor) - Origin.x();
    }
    int DotY(long double Native) const {
        return RoundToInt((Native - Unprintable.top()) * Factor) - Origin.y();
    }
    // The picture is grey: ink is what a scanner's threshold at half takes for a bar.
    bool Ink(int X, int Y) const { return Image.constScanLine(Y)[X] < 128; }
};

// The native rectangle of the sheet around Area, drawn with what Paint draws.
template <typename TPaint>
TWindow DrawWindow(const QRectF& Area, const TCheckTarget& Target, TPaint Paint) {
    TWindow W;
    W.Factor = Target.Dpi / NativePerInch;
    W.Unprintable = Target.Unprintable;
    W.Origin = QPoint(RoundToInt((Area.left() - W.Unprintable.left()) * W.Factor),
                      RoundToInt((Area.top() - W.Unprintable.top()) * W.Factor));
    const QSize Dots(std::max(1, RoundToInt(Area.width() * W.Factor)),
                     std::max(1, RoundToInt(Area.height() * W.Factor)));
    W.Image = QImage(Dots, QImage::Format_Grayscale8);
    if (W.Image.isNull())
        Raise(Msg::PageTooLargeToDraw, {std::to_string(Target.Dpi)});
    W.Image.fill(Qt::white);
    const int DotsPerMeter = RoundToInt(Target.Dpi / 0.0254);
    W.Image.setDotsPerMeterX(DotsPerMeter);
    W.Image.setDotsPerMeterY(DotsPerMeter);
    {
        TWindowJob Job(W.Image, W.Unprintable.left() + W.Origin.x() / W.Factor,
                       W.Unprintable.top() + W.Origin.y() / W.Factor);
        Paint(static_cast<TCustomPrintJob&>(Job));
    }
    return W;
}

std::string Mm(double Value, int Decimals = 2) {
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.*f", Decimals, Value);
    return Text;
}

// The bars on one line across them: where each run of ink starts and how long it is, in dots.
struct TRun {
    int Start;
    int Length;
};

// A line across the bars, in the window's dots: Along runs across the bars, Fixed is the line's
// place along them.
struct TScan {
    std::vector<TRun> Bars;
    int Fixed = 0;
    int First() const { return Bars.front().Start; }
    int Last() const { return Bars.back().Start + Bars.back().Length - 1; }
};

bool InkAt(const TWindow& W, bool Rows, int Along, int Fixed) {
    return Rows ? W.Ink(Along, Fixed) : W.Ink(Fixed, Along);
}

TScan ScanLine(const TWindow& W, bool Rows, int Fixed, int From, int To) {
    TScan Scan;
    Scan.Fixed = Fixed;
    // Straight over the bytes: every line of every item of a run is scanned.
    const uchar* Bits = W.Image.constBits();
    const qsizetype Line = W.Image.bytesPerLine();
    const uchar* First = Rows ? Bits + Fixed * Line : Bits + Fixed;
    const qsizetype Step = Rows ? 1 : Line;
    bool InBar = false;
    for (int A = From; A < To; ++A) {
        const bool Ink = First[A * Step] < 128;
        if (Ink && !InBar)
            Scan.Bars.push_back({A, 0});
        if (Ink)
            ++Scan.Bars.back().Length;
        InBar = Ink;
    }
    return Scan;
}

// The length of the ink through (Along, Fixed) along the bars.
std::pair<int, int> BarSpan(const TWindow& W, bool Rows, int Along, int Fixed) {
    const int Limit = Rows ? W.Image.height() : W.Image.width();
    int Low = Fixed;
    int High = Fixed;
    while (Low > 0 && InkAt(W, Rows, Along, Low - 1))
        --Low;
    while (High + 1 < Limit && InkAt(W, Rows, Along, High + 1))
        ++High;
    return {Low, High};
}

// The name a report gives an item: its own, else its place among the page's barcode items.
std::string ReportedName(const TPrintable& Item, const TReportPage& Page) {
    const auto* Barcode = dynamic_cast<const TBarcodeItem*>(&Item);
    if (!Item.Name().isEmpty() || Barcode == nullptr)
        return Item.Name().toStdString();
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Page);
    const auto At = std::find(Items.begin(), Items.end(), Barcode) - Items.begin();
    return CheckedName(*Barcode, static_cast<std::size_t>(At));
}

bool SameData(const TBarcodeEngine& Engine, const std::string& Expected, const std::string& Read) {
    if (Read == Expected)
        return true;
    // UPC-E is read with its number system digit in front.
    if (Engine.Typ() == bcCodeUPC_E0 || Engine.Typ() == bcCodeUPC_E1)
        if (Read.size() == Expected.size() + 1 && Read.compare(1, Expected.size(), Expected) == 0)
            return true;
    // A check character the engine adds to the data is read back as data.
    return Engine.Checksum() && Read.size() == Expected.size() + 1 &&
           Read.compare(0, Expected.size(), Expected) == 0;
}

} // namespace

QRectF NativeRect(const TPrintable& Item, const TCheckPlace& Place) {
    const TPrintableSize& S = Item.Size();
    return {static_cast<double>(S.NativeValue(TPrintableSize::svLeft) + Place.OffsetX),
            static_cast<double>(S.NativeValue(TPrintableSize::svTop) + Place.OffsetY),
            static_cast<double>(S.NativeValue(TPrintableSize::svWidth)),
            static_cast<double>(S.NativeValue(TPrintableSize::svHeight))};
}

QRectF CheckedArea(const TBarcodeItem& Item, const TCheckPlace& Place) {
    // Room for the widest quiet zone at the item's module, and then some.
    const double Beside = 14 * static_cast<double>(Item.ModuleNative()) + 20;
    return NativeRect(Item, Place).adjusted(-Beside, -Beside, Beside, Beside);
}

std::string CheckedName(const TBarcodeItem& Item, std::size_t Index) {
    if (!Item.Name().isEmpty())
        return Item.Name().toStdString();
    return Format(Msg::CheckUnnamedItem, {std::to_string(Index + 1)});
}

std::string ReadSymbol(const QImage& Picture, TReadBack Family) {
    struct TFormat {
        TReadBack Family;
        ZXing::BarcodeFormat Format;
    };
    static constexpr std::array<TFormat, 9> Formats = {{
        {rbInterleaved2of5, ZXing::BarcodeFormat::ITF},
        {rbCode39, ZXing::BarcodeFormat::Code39},
        {rbCode93, ZXing::BarcodeFormat::Code93},
        {rbCode128, ZXing::BarcodeFormat::Code128},
        {rbCodabar, ZXing::BarcodeFormat::Codabar},
        {rbEan8, ZXing::BarcodeFormat::EAN8},
        {rbEan13, ZXing::BarcodeFormat::EAN13},
        {rbUpcA, ZXing::BarcodeFormat::UPCA},
        {rbUpcE, ZXing::BarcodeFormat::UPCE},
    }};
    const auto* Row = std::find_if(Formats.begin(), Formats.end(),
                                   [Family](const TFormat& F) { return F.Family == Family; });
    if (Row == Formats.end())
        return {};
    const QImage Gray = Picture.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView View(Gray.constBits(), Gray.width(), Gray.height(),
                                ZXing::ImageFormat::Lum, static_cast<int>(Gray.bytesPerLine()));
    ZXing::DecodeHints Hints;
    Hints.setFormats(Row->Format);
    Hints.setTryHarder(true);
    Hints.setTryRotate(false);
    Hints.setTryDownscale(false);
    Hints.setTryCode39ExtendedMode(true);
    Hints.setBinarizer(ZXing::Binarizer::FixedThreshold);
    const ZXing::Result Result = ZXing::ReadBarcode(View, Hints);
    if (!Result.isValid())
        return {};
    const ZXing::ByteArray& Bytes = Result.bytes();
    return {Bytes.begin(), Bytes.end()};
}

TItemCheck CheckItem(TBarcodeItem& Item, const TReportPage& Page, const TCheckTarget& Target,
                     const TCheckPlace& Place) {
    TItemCheck Check;
    Check.ItemName = Item.Name().toStdString();
    const TSymbologyLimits& Limit = SymbologyLimits(Item.BarcodeType());
    TBarcodeEngine Engine = Item.Barcode();
    std::string Expected;
    std::int32_t Units = 0;
    std::int32_t Bars = 0;
    try {
        Expected = EncodedText(Engine);
        for (const char Ch : Engine.EncodePattern()) {
            const TElement El = Engine.DecodeElement(Ch);
            Units += El.Width;
            Bars += El.Kind != ekSpace && El.Width > 0 ? 1 : 0;
        }
    } catch (const TException& Error) {
        Check.Reasons.push_back(Format(Msg::CheckNoSymbol, {Error.what()}));
        return Check;
    }
    const QRectF ItemRect = NativeRect(Item, Place);
    // Room beside the item for the widest quiet zone at its module, and then some.
    const QRectF Area = CheckedArea(Item, Place);
    const TWindow W = DrawWindow(Area, Target, [&Item, &Place](TCustomPrintJob& Job) {
        Item.PrintAt(Job, Place.OffsetX, Place.OffsetY);
    });

    // The bars run across rows when the symbol stands upright.
    const bool Rows = Item.Angle() == ba0 || Item.Angle() == ba180;
    const int AlongFrom = Rows ? W.DotX(ItemRect.left()) : W.DotY(ItemRect.top());
    const int AlongTo = Rows ? W.DotX(ItemRect.right()) : W.DotY(ItemRect.bottom());
    const int FixedFrom = Rows ? W.DotY(ItemRect.top()) : W.DotX(ItemRect.left());
    const int FixedTo = Rows ? W.DotY(ItemRect.bottom()) : W.DotX(ItemRect.right());
    const int AlongSize = Rows ? W.Image.width() : W.Image.height();
    // The line through the bars: the middle of the widest band of lines that cross as many
    // bars as the pattern has, else as near that as any. Text crossed by a line makes runs too,
    // so more runs than bars count twice as far, and a band beats a stray line through glyphs.
    const auto Distance = [Bars](int C) { return C >= Bars ? 2 * (C - Bars) : Bars - C; };
    const int FixedEnd = std::min(FixedTo, Rows ? W.Image.height() : W.Image.width());
    std::vector<int> Distances;
    int Nearest = std::numeric_limits<int>::max();
    for (int F = std::max(0, FixedFrom); F < FixedEnd; ++F) {
        const int Count = static_cast<int>(ScanLine(W, Rows, F, 0, AlongSize).Bars.size());
        Distances.push_back(Count == 0 ? std::numeric_limits<int>::max() : Distance(Count));
        Nearest = std::min(Nearest, Distances.back());
    }
    if (Nearest == std::numeric_limits<int>::max()) {
        Check.Reasons.push_back(Format(Msg::CheckNoSymbol, {Msg::CheckUnreadable}));
        return Check;
    }
    int BandStart = 0;
    int BandLength = 0;
    for (int I = 0, Run = 0; I < static_cast<int>(Distances.size()); ++I) {
        Run = Distances[static_cast<std::size_t>(I)] == Nearest ? Run + 1 : 0;
        if (Run > BandLength) {
            BandLength = Run;
            BandStart = I - Run + 1;
        }
    }
    const TScan Scan =
        ScanLine(W, Rows, std::max(0, FixedFrom) + BandStart + BandLength / 2, 0, AlongSize);
    const double MmPerDot = 25.4 / Target.Dpi;
    const int SymbolDots = Scan.Last() - Scan.First() + 1;
    const double ModuleDots = static_cast<double>(SymbolDots) * Engine.Modul() / std::max(1, Units);
    Check.ModuleMm = ModuleDots * MmPerDot;
    const bool WholeDots = std::abs(ModuleDots - std::round(ModuleDots)) < 0.05;
    const std::string ModuleText = Mm(ModuleDots, WholeDots ? 0 : 1);
    if (Check.ModuleMm < Limit.MinimumModuleMm - 1e-9)
        Check.Reasons.push_back(Format(
            Msg::CheckModuleNarrow,
            {Mm(Check.ModuleMm, 3), ModuleText, std::to_string(Target.Dpi),
             BarcodeTypeTable[Item.BarcodeType()].DisplayName, Mm(Limit.MinimumModuleMm, 3)}));
    // Whole dots and the bar reduction may thin the bars or the spaces; under half a module
    // the widths a scanner tells apart run together.
    int ThinnestBar = std::numeric_limits<int>::max();
    int ThinnestSpace = std::numeric_limits<int>::max();
    for (std::size_t I = 0; I < Scan.Bars.size(); ++I) {
        ThinnestBar = std::min(ThinnestBar, Scan.Bars[I].Length);
        if (I > 0)
            ThinnestSpace = std::min(ThinnestSpace, Scan.Bars[I].Start - Scan.Bars[I - 1].Start -
                                                        Scan.Bars[I - 1].Length);
    }
    if (ThinnestBar < ModuleDots / 2)
        Check.Reasons.push_back(
            Format(Msg::CheckBarsThinned, {std::to_string(ThinnestBar), ModuleText}));
    if (ThinnestSpace < ModuleDots / 2)
        Check.Reasons.push_back(
            Format(Msg::CheckSpacesClosed, {std::to_string(ThinnestSpace), ModuleText}));
    if (Limit.MinimumRatio > 0) {
        // The widths a scanner tells apart, bars and spaces alike: a bar reduction takes from
        // one what it gives the other, so their averages keep the ratio that prints.
        std::vector<int> Widths;
        for (std::size_t I = 0; I < Scan.Bars.size(); ++I) {
            Widths.push_back(Scan.Bars[I].Length);
            if (I > 0)
                Widths.push_back(Scan.Bars[I].Start - Scan.Bars[I - 1].Start -
                                 Scan.Bars[I - 1].Length);
        }
        const auto [Low, High] = std::minmax_element(Widths.begin(), Widths.end());
        const double Split = (*Low + *High) / 2.0;
        double Narrow = 0;
        double Wide = 0;
        int Narrows = 0;
        for (const int Width : Widths) {
            if (Width < Split) {
                Narrow += Width;
                ++Narrows;
            } else {
                Wide += Width;
            }
        }
        const int Wides = static_cast<int>(Widths.size()) - Narrows;
        const double Ratio = Narrows > 0 && Wides > 0 ? (Wide / Wides) / (Narrow / Narrows) : 1;
        const double Least = Check.ModuleMm < 0.5 ? Limit.RatioBelowHalfMm : Limit.MinimumRatio;
        // Half a dot either way is the rounding of whole dots, not the print.
        const double Slack = 0.5 / std::max(1.0, ModuleDots);
        if (Ratio < Least - Slack || Ratio > Limit.MaximumRatio + Slack)
            Check.Reasons.push_back(Format(
                Msg::CheckRatio, {Mm(Ratio), BarcodeTypeTable[Item.BarcodeType()].DisplayName,
                                  Mm(Least, 1), Mm(Limit.MaximumRatio, 1)}));
    }
    if (static_cast<int>(Scan.Bars.size()) < Bars)
        Check.Reasons.push_back(
            Format(Msg::CheckBarsMerged, {std::to_string(Scan.Bars.size()), std::to_string(Bars)}));
    if (Scan.First() < AlongFrom || Scan.Last() >= AlongTo)
        Check.Reasons.push_back(Format(Msg::CheckSymbolCut, {std::to_string(SymbolDots),
                                                             std::to_string(AlongTo - AlongFrom)}));
    // The bars' depth: the shortest bar, and where the bars stand across the line.
    int Shortest = std::numeric_limits<int>::max();
    int DepthLow = std::numeric_limits<int>::max();
    int DepthHigh = std::numeric_limits<int>::min();
    for (const TRun& Bar : Scan.Bars) {
        const auto [Low, High] = BarSpan(W, Rows, Bar.Start + Bar.Length / 2, Scan.Fixed);
        Shortest = std::min(Shortest, High - Low + 1);
        DepthLow = std::min(DepthLow, Low);
        DepthHigh = std::max(DepthHigh, High);
    }
    const double BarMm = Shortest * MmPerDot;
    const double NeededBarMm =
        std::max(Limit.MinimumBarMm, Limit.MinimumBarShare * SymbolDots * MmPerDot);
    if (BarMm < NeededBarMm - 1e-9)
        Check.Reasons.push_back(
            Format(Msg::CheckBarsShort,
                   {Mm(BarMm), BarcodeTypeTable[Item.BarcodeType()].DisplayName, Mm(NeededBarMm)}));

    // The symbol and its quiet zones on the sheet, native.
    const auto SheetRect = [&W, Rows, DepthLow, DepthHigh](double AlongLow, double AlongHigh) {
        const double A0 = Rows ? W.NativeX(AlongLow) : W.NativeY(AlongLow);
        const double A1 = Rows ? W.NativeX(AlongHigh) : W.NativeY(AlongHigh);
        const double F0 = Rows ? W.NativeY(DepthLow) : W.NativeX(DepthLow);
        const double F1 = Rows ? W.NativeY(DepthHigh + 1) : W.NativeX(DepthHigh + 1);
        return Rows ? QRectF(QPointF(A0, F0), QPointF(A1, F1))
                    : QRectF(QPointF(F0, A0), QPointF(F1, A1));
    };
    const QSizeF PaperMm = TPaintDevicePrintJob::PaperSizeMM(Page);
    // A label's quiet zones end at its edge: beyond lies the backing or the next label.
    const QRectF Paper = Place.Label.isEmpty()
                             ? QRectF(0, 0, PaperMm.width() * 10, PaperMm.height() * 10)
                             : Place.Label;
    const QRectF Printable = Paper.marginsRemoved(Target.Unprintable);
    const QRectF Symbol = SheetRect(Scan.First(), Scan.Last() + 1);
    const auto Inside = [](const QRectF& Outer, const QRectF& Inner) {
        constexpr double Slack = 0.01;
        return Inner.left() >= Outer.left() - Slack && Inner.top() >= Outer.top() - Slack &&
               Inner.right() <= Outer.right() + Slack && Inner.bottom() <= Outer.bottom() + Slack;
    };
    if (!Inside(Paper, Symbol))
        Check.Reasons.push_back(Place.Label.isEmpty() ? Msg::CheckOffPaper : Msg::CheckOffLabel);
    else if (!Inside(Printable, Symbol))
        Check.Reasons.push_back(Msg::CheckUnprintable);
    // The quiet zones, named by the reading direction: a half or three-quarter turn starts the
    // symbol at the other end of the sheet's axis.
    const bool Reversed = Item.Angle() == ba180 || Item.Angle() == ba90;
    struct TZone {
        const char* Side;
        double Modules;
        double Low;
        double High;
    };
    const double StartModules = Reversed ? Limit.QuietRight : Limit.QuietLeft;
    const double EndModules = Reversed ? Limit.QuietLeft : Limit.QuietRight;
    const std::array<TZone, 2> Zones = {{
        {Reversed ? Msg::CheckRight : Msg::CheckLeft, StartModules,
         Scan.First() - StartModules * ModuleDots, static_cast<double>(Scan.First())},
        {Reversed ? Msg::CheckLeft : Msg::CheckRight, EndModules, Scan.Last() + 1.0,
         Scan.Last() + 1 + EndModules * ModuleDots},
    }};
    for (const TZone& Zone : Zones) {
        const QRectF Quiet = SheetRect(Zone.Low, Zone.High);
        const std::string Width = Mm(Zone.Modules * Check.ModuleMm);
        if (!Inside(Paper, Quiet)) {
            Check.Reasons.push_back(Format(Place.Label.isEmpty() ? Msg::CheckQuietZoneOffPaper
                                                                 : Msg::CheckQuietZoneOffLabel,
                                           {Zone.Side, Width}));
            continue;
        }
        if (!Inside(Printable, Quiet)) {
            Check.Reasons.push_back(Format(Msg::CheckQuietZoneUnprintable, {Zone.Side, Width}));
            continue;
        }
        for (TPrintable* Other : ItemsOf<TPrintable>(Page)) {
            if (Other == &Item || !NativeRect(*Other, Place).intersects(Quiet) ||
                (Place.Skip && Place.Skip(*Other)))
                continue;
            const TWindow Near = DrawWindow(Quiet, Target, [Other, &Place](TCustomPrintJob& Job) {
                Other->PrintAt(Job, Place.OffsetX, Place.OffsetY);
            });
            bool Inked = false;
            for (int Y = 0; Y < Near.Image.height() && !Inked; ++Y)
                for (int X = 0; X < Near.Image.width() && !Inked; ++X)
                    Inked = Near.Ink(X, Y);
            if (Inked) {
                Check.Reasons.push_back(
                    Format(Msg::CheckQuietZoneInk, {Zone.Side, Width, ReportedName(*Other, Page)}));
                break;
            }
        }
    }

    if (Limit.ReadBack == rbNone) {
        Check.Unread = true;
    } else {
        // The decoder reads along rows: the band of lines through the bars, a turned symbol
        // turned back, with room for the quiet zones on either side.
        const int Lines = std::clamp(BandLength, 1, 24);
        const int Middle = std::max(0, FixedFrom) + BandStart + BandLength / 2;
        const QRect Band = Rows ? QRect(0, Middle - Lines / 2, W.Image.width(), Lines)
                                : QRect(Middle - Lines / 2, 0, Lines, W.Image.height());
        const QImage Cut = W.Image.copy(Band);
        const std::string Read =
            ReadSymbol(Rows ? Cut : Cut.transformed(QTransform().rotate(90)), Limit.ReadBack);
        Check.ReadBack = !Read.empty();
        if (Read.empty())
            Check.Reasons.push_back(Msg::CheckUnreadable);
        else if (!SameData(Engine, Expected, Read))
            Check.Reasons.push_back(Format(Msg::CheckReadsAs, {Read, Expected}));
    }
    return Check;
}

std::vector<TItemCheck> CheckPage(TReportPage& Page, const TCheckTarget& Target) {
    std::vector<TItemCheck> Checks;
    for (TBarcodeItem* Item : ItemsOf<TBarcodeItem>(Page)) {
        Checks.push_back(CheckItem(*Item, Page, Target));
        Checks.back().ItemName = ReportedName(*Item, Page);
    }
    return Checks;
}

std::vector<TItemCheck> CheckRun(TReportPage& Page, TDataSource* Data, const TCheckTarget& Target,
                                 const TRunOptions& Options,
                                 const std::function<bool(std::int64_t Record)>& Going) {
    std::vector<TItemCheck> Checks;
    std::optional<TPageSheets> Sheets;
    try {
        Sheets.emplace(Page, Data, Target.Dpi, Options);
    } catch (const TException& Error) {
        // A record the merge refuses (a value the symbology would change, or too long for its
        // item) is named by the message itself.
        TItemCheck Refused;
        Refused.ItemName = Msg::CheckRecords;
        Refused.Reasons.push_back(Error.what());
        Checks.push_back(std::move(Refused));
        return Checks;
    }
    TReportPage& Printed = Sheets->Printed();
    const TLabelLayout Layout = TLabelLayout::Of(Printed);
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Printed);
    // The same symbol at the same place on the dot grid is the same print: checked once.
    std::map<std::string, std::size_t> Seen;
    TCheckPlace Place;
    Place.Skip = [&Sheets](const TPrintable& Other) { return Sheets->Blank(Other); };
    while (Sheets->Next())
        for (std::size_t Slot = 0; Slot < Sheets->Labels(); ++Slot) {
            if (!Sheets->FillLabel(Slot))
                continue;
            if (Going && !Items.empty() && !Going(Sheets->RecordOf(*Items.front(), Slot)))
                return Checks;
            if (Layout.Labels()) {
                const TLabelLayout::TCell Cell = Layout.Cell(static_cast<std::int64_t>(Slot));
                Place.OffsetX = Cell.Left - Layout.Left;
                Place.OffsetY = Cell.Top - Layout.Top;
                Place.Label =
                    QRectF(static_cast<double>(Cell.Left), static_cast<double>(Cell.Top),
                           static_cast<double>(Layout.Width), static_cast<double>(Layout.Height));
            }
            for (TBarcodeItem* Item : Items) {
                if (Sheets->Blank(*Item))
                    continue;
                const std::int64_t Record = Sheets->RecordOf(*Item, Slot);
                TItemCheck Check = CheckItem(*Item, Printed, Target, Place);
                Check.ItemName = ReportedName(*Item, Printed);
                Check.Record = Record;
                Checks.push_back(std::move(Check));
            }
        }
    return Checks;
}

TCheckTarget PrinterCheckTarget(const TReportPage& Page) {
    TCheckTarget Target;
    Target.Dpi = PdfResolution;
    try {
        const std::vector<TPrinterQueue> Queues = SpoolerQueues();
        Target.Dpi = PrinterResolution(Page, Queues);
        TPagePrinterSettings Settings = Page.PrinterSettings();
        const TPrinterQueue& Queue = PagePrinter(Settings, Queues);
        // The paper of the page's size the queue lists, else its default one. The spooler
        // tells the left and top edges its driver leaves; the right and bottom are taken alike.
        const QSizeF PaperMm = TPaintDevicePrintJob::PaperSizeMM(Page);
        const TQueueMedia* Media = &Queue.DefaultMedia;
        for (const TQueueMedia& M : Queue.Media)
            if (std::abs(static_cast<double>(M.Width) - PaperMm.width() * 10) < 10 &&
                std::abs(static_cast<double>(M.Length) - PaperMm.height() * 10) < 10)
                Media = &M;
        const auto Left = static_cast<double>(Media->LeftMargin);
        const auto Top = static_cast<double>(Media->TopMargin);
        Target.Unprintable = QMarginsF(Left, Top, Left, Top);
    } catch (const TException&) {
        // No spooler or no printer: a PDF, which prints to its edges.
    }
    return Target;
}

std::int64_t CheckFailures(const std::vector<TItemCheck>& Checks) {
    return std::count_if(Checks.begin(), Checks.end(),
                         [](const TItemCheck& C) { return !C.Passes(); });
}

std::string CheckLine(const TItemCheck& Check) {
    std::string Line = Check.ItemName;
    if (Check.Record > 0)
        Line += Format(Msg::CheckRecord, {std::to_string(Check.Record)});
    if (Check.Passes()) {
        Line += Check.Unread ? Msg::CheckScansUnread : Msg::CheckScans;
        return Line;
    }
    Line += Msg::CheckFails;
    for (std::size_t I = 0; I < Check.Reasons.size(); ++I)
        Line += (I == 0 ? "" : "; ") + Check.Reasons[I];
    if (Check.Unread)
        Line += std::string("; ") + Msg::CheckNotDecodable;
    return Line;
}
