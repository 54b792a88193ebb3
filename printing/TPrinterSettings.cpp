/*
 * Reads a print run's printer settings from a spooler queue (ReadQueue) or from a Qt device
 * (ReadDevice), overlays the page's settings (ApplyPage, which calls TakeDriverOptions), and then
 * writes them into the drawing device (WriteDevice) and into the job's spooler options
 * (SpoolOptions). FQueue is the state they share: ReadQueue sets it and ReadDevice clears it, and
 * ApplyPage, TakeDriverOptions and SpoolOptions each branch on it. So a read must come before
 * ApplyPage, and ApplyPage before the two writers. Paper matching allows a few native units of
 * slack, because drivers list sizes in points.
 */
#include "printing/TPrinterSettings.h"

#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "common/Units.h"
#include "document/TReportPage.h"
#include "printing/DriverCodes.h"

#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

std::size_t Ordinal(TPaperSize Value) {
    return static_cast<std::size_t>(Value);
}

// Paper sizes listed by a driver in points are a little off their millimetres.
constexpr long double SameSize = 5; // native units

// Compares width against width and length against length, never turned; a listed paper 2097 wide
// still holds a page 2100 wide, since 2097 + 5 >= 2100.
bool Holds(long double Width, long double Length, const TQueueMedia& Media) {
    return Media.Width + SameSize >= Width && Media.Length + SameSize >= Length;
}

// Both sides must lie within SameSize either way: 2099 matches 2100, 2106 does not.
bool IsSize(long double Width, long double Length, const TQueueMedia& Media) {
    return std::abs(Media.Width - Width) <= SameSize && std::abs(Media.Length - Length) <= SameSize;
}

const TQueueMedia* ListedOfSize(const TPrinterQueue& Queue, long double Width, long double Length) {
    // When several listed papers are within tolerance, the first in the queue's order wins.
    const auto Found = std::find_if(Queue.Media.begin(), Queue.Media.end(),
                                    [&](const TQueueMedia& M) { return IsSize(Width, Length, M); });
    return Found != Queue.Media.end() ? &*Found : nullptr;
}

// The smallest listed paper that holds Width by Length, or nullptr.
const TQueueMedia* SmallestHolding(const TPrinterQueue& Queue, long double Width,
                                   long double Length) {
    const TQueueMedia* Best = nullptr;
    // Smallest means least area; on equal area the earlier listed paper is kept, and an empty list
    // gives nullptr.
    for (const TQueueMedia& M : Queue.Media)
        if (Holds(Width, Length, M) &&
            (Best == nullptr || M.Width * M.Length < Best->Width * Best->Length))
            Best = &M;
    return Best;
}

// The whole points a PDF page of Length native units measures (Qt writes its pages so), which
// the driver's custom size must equal for the spooler not to scale the page.
long long Points(long double Length) {
    // Example with native tenths of a millimetre: 2100 units is 595.28 points, which rounds to
    // 595.
    return static_cast<long long>(RoundHalfEven(Length / NativePerInch * 72));
}

QByteArray CustomMediaName(long double Width, long double Length) {
    // For example, 1000 by 1500 native units gives "Custom.283x425" (283.46 and 425.20 points,
    // rounded).
    return "Custom." + QByteArray::number(Points(Width)) + "x" + QByteArray::number(Points(Length));
}

// "300dpi" or "300x600dpi" of a driver's Resolution option.
TQueueResolution ParseResolution(std::string_view Text) {
    int X = 0;
    int Y = 0;
    std::size_t I = 0;
    // Reads the leading digits, then optional 'x' and digits, and requires exactly "dpi" after
    // them. "300dpi" gives 300 by 300 and "300x600dpi" gives 300 by 600. Text such as "300 dpi" or
    // "high" gives an empty result.
    for (; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
        X = X * 10 + (Text[I] - '0');
    if (I < Text.size() && Text[I] == 'x')
        for (++I; I < Text.size() && Text[I] >= '0' && Text[I] <= '9'; ++I)
            Y = Y * 10 + (Text[I] - '0');
    if (Text.substr(I) != "dpi" || X <= 0 || X > 10000 || Y > 10000)
        return {};
    // A missing or zero second number means square dots.
    return {X, Y > 0 ? Y : X};
}

// The job options the run decides itself from the page; the driver's options do not repeat them.
bool IsRunOption(std::string_view Name) {
    constexpr std::array<std::string_view, 12> Own = {"media",
                                                      "PageSize",
                                                      "PageRegion",
                                                      "copies",
                                                      "Collate",
                                                      "sides",
                                                      "Duplex",
                                                      "landscape",
                                                      "orientation-requested",
                                                      "page-ranges",
                                                      "multiple-document-handling",
                                                      "number-up"};
    // Names are compared exactly, so case matters.
    return std::find(Own.begin(), Own.end(), Name) != Own.end();
}

// The sheet the settings describe, in Qt's terms: a named size that Qt knows by its driver code
// turns with the orientation; any other is taken as it is, width by length.
QPageSize SheetSize(const TPrinterSettings& S, bool& Turns) {
    const bool CustomCode = S.PageSettings.UseCustomPaperCode;
    // A custom paper code replaces the table's code for the page's TPaperSize.
    const int Code = CustomCode ? S.PageSettings.CustomPaperCode : PaperCodes[Ordinal(S.PaperSize)];
    Turns = false;
    if (IsNamedPaperSize(S.PaperSize) || CustomCode) {
        const QPageSize::PageSizeId Id = QPageSize::id(Code);
        if (Id != QPageSize::Custom) {
            // Only a size Qt knows by its code is left to the device to turn; every other size
            // below is built already in its final shape.
            Turns = true;
            return QPageSize(Id);
        }
    }
    // A custom code Qt does not know falls through to here and uses PaperWidth by PaperLength,
    // since the table step below skips custom codes.
    QSizeF MM(static_cast<double>(S.PaperWidth / 10), static_cast<double>(S.PaperLength / 10));
    if (IsNamedPaperSize(S.PaperSize) && !CustomCode) {
        const TPaperDimension& D = PaperDimensions[Ordinal(S.PaperSize)];
        // A named paper Qt does not know takes the table's millimetres, swapped for landscape.
        MM = S.Orientation == poLandscape ? QSizeF(double(D.Length), double(D.Width))
                                          : QSizeF(double(D.Width), double(D.Length));
    }
    return QPageSize(MM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// The duplex code the settings ask for: the raw code when there is one, else short-edge binding
// for Duplex.
int DuplexOf(const TPagePrinterSettings& S) {
    // With neither field set the result is 1.
    return S.ExtendedDuplex != 0 ? S.ExtendedDuplex : S.Duplex ? 3 : 1;
}

std::string MillimetreText(long double Native) {
    // std::to_string writes six decimals, which are trimmed: 2100.4 rounds to 2100 and shows as
    // "210", and 1505 shows as "150.5".
    std::string Text = std::to_string(static_cast<double>(RoundHalfEven(Native) / 10));
    Text.erase(Text.find_last_not_of('0') + 1);
    if (Text.back() == '.')
        Text.pop_back();
    return Text;
}

} // namespace

long double NativeFromPixels(long double Pixels, std::int32_t DotsPerInch) {
    // A zero or negative resolution gives 0 rather than dividing by it.
    if (DotsPerInch <= 0)
        return 0;
    return RoundHalfEven(DotsToNative(Pixels, DotsPerInch));
}

void TPrinterSettings::ReadQueue(const TPrinterQueue& Queue) {
    // Keeping the queue makes the later ApplyPage and SpoolOptions take their queue branches.
    FQueue = Queue;
    DeviceName = Queue.Name;
    DriverName = Queue.MakeAndModel;
    Port = Queue.DeviceUri;
    // A queue that names no resolution (a raw queue) is drawn as a common laser printer prints.
    DotsPerInchX = Queue.Resolution.X > 0 ? Queue.Resolution.X : 300;
    DotsPerInchY = Queue.Resolution.Y > 0 ? Queue.Resolution.Y : DotsPerInchX;
    PageSettings.Copies = 1;
    PageSettings.OutputBin = TPaperBin::First;
    PageSettings.Duplex = false;
    PageSettings.ExtendedDuplex = 0;
    LeftOffset = 0;
    TopOffset = 0;
    // Media starts empty, so no paper name is sent unless ApplyPage picks one.
    Media.clear();
    // The raster origin starts at the default paper's margins; ApplyPage replaces it when it picks
    // a listed paper.
    TakeRaster(Queue.DefaultMedia);
    PaperWidth = RoundHalfEven(Queue.DefaultMedia.Width);
    PaperLength = RoundHalfEven(Queue.DefaultMedia.Length);
    PaperSize = PaperSizeOfDimensions(PaperWidth / 10, PaperLength / 10);
    Supported.fill(false);
    for (const TQueueMedia& M : Queue.Media) {
        // Only listed papers that match a named size mark Supported; sizes that match none add
        // nothing.
        const TPaperSize Known = PaperSizeOfDimensions(M.Width / 10, M.Length / 10);
        if (IsNamedPaperSize(Known))
            Supported[Ordinal(Known)] = true;
    }
    // Whether the driver takes a size of its own is asked only for a page that needs one.
    Supported[Ordinal(TPaperSize::Custom)] = true;
    Supported[Ordinal(TPaperSize::Default)] = true;
    PageSettings.Collate = 0;
    // The quality is taken as the horizontal resolution.
    PageSettings.PrintQuality = DotsPerInchX;
    PageSettings.ColorOption = 0;
}

void TPrinterSettings::TakeRaster(const TQueueMedia& Paper) {
    RasterLeft = Paper.LeftMargin;
    RasterTop = Paper.TopMargin;
}

void TPrinterSettings::ReadDevice(const QPagedPaintDevice& Device) {
    // Clearing the queue sends ApplyPage, TakeDriverOptions and SpoolOptions down their device
    // branches.
    FQueue.reset();
    Media.clear();
    RasterLeft = 0;
    RasterTop = 0;
    // A device that is not a QPrinter, such as a PDF writer, has no printer info, so its driver
    // name becomes "PDF" and its port stays empty.
    const auto* Printer = dynamic_cast<const QPrinter*>(&Device);
    const QPrinterInfo Info = Printer != nullptr ? QPrinterInfo(*Printer) : QPrinterInfo();
    DeviceName = Printer != nullptr ? Printer->printerName() : QString();
    DriverName = Info.isNull() ? QStringLiteral("PDF") : Info.makeAndModel();
    // The port is the output file only for a QPrinter without printer info, that is one printing
    // to a file.
    Port = Printer != nullptr && Info.isNull() ? Printer->outputFileName() : QString();
    DotsPerInchX = Device.logicalDpiX();
    DotsPerInchY = Device.logicalDpiY();
    PageSettings.Copies = Printer != nullptr ? Printer->copyCount() : 1;
    PageSettings.OutputBin = TPaperBin::First;
    // A paper source with no row in the table keeps the first bin.
    if (Printer != nullptr)
        if (const TPaperBinRow* Row = FindCode(PaperBinTable, &TPaperBinRow::Source,
                                               static_cast<TQtPaperSource>(Printer->paperSource())))
            PageSettings.OutputBin = Row->Bin;
    ReadOffsets(Device);
    // The sheet as defined, in millimetres: its rectangle in pixels comes from whole points.
    const QRectF Paper = Device.pageLayout().fullRect(QPageLayout::Millimeter);
    PaperSize = PaperSizeFromCode(Device.pageLayout().pageSize().windowsId());
    // Millimetres times ten, rounded to whole native units.
    PaperWidth = RoundHalfEven(Paper.width() * 10);
    PaperLength = RoundHalfEven(Paper.height() * 10);
    Supported.fill(Info.isNull()); // a PDF file takes any paper
    if (!Info.isNull()) {
        for (const QPageSize& Size : Info.supportedPageSizes()) {
            const TPaperSize Known = PaperSizeFromCode(Size.windowsId());
            if (IsNamedPaperSize(Known))
                Supported[Ordinal(Known)] = true;
        }
        // This replaces whatever the loop set for Custom, following the printer's own answer.
        Supported[Ordinal(TPaperSize::Custom)] = Info.supportsCustomPageSizes();
    }
    Supported[Ordinal(TPaperSize::Default)] = true;
    PageSettings.PrintQuality = Printer != nullptr ? Printer->resolution() : DotsPerInchX;
    PageSettings.Collate = Printer != nullptr && Printer->collateCopies() ? 1 : 0;
    const TColorCode* Color = Printer != nullptr
                                  ? FindCode(ColorCodes, &TColorCode::Mode, Printer->colorMode())
                                  : nullptr;
    PageSettings.ColorOption = Color != nullptr ? Color->Code : 0;
}

void TPrinterSettings::ReadOffsets(const QPagedPaintDevice& Device) {
    // Drawing starts at the paint rectangle, which the job keeps at the device's physical offsets.
    const QPageLayout Layout = Device.pageLayout();
    // Each axis uses its own resolution. For example, 50 pixels at 300 dpi is 42.33 native units,
    // which rounds to 42.
    const QRect Paper = Layout.fullRectPixels(Device.logicalDpiX());
    const QRect Printable = Layout.paintRectPixels(Device.logicalDpiX());
    LeftOffset = NativeFromPixels(Printable.left() - Paper.left(), Device.logicalDpiX());
    const QRect PaperY = Layout.fullRectPixels(Device.logicalDpiY());
    const QRect PrintableY = Layout.paintRectPixels(Device.logicalDpiY());
    TopOffset = NativeFromPixels(PrintableY.top() - PaperY.top(), Device.logicalDpiY());
}

void TPrinterSettings::ApplyPage(const TReportPage& Page) {
    const TPageGeometry& G = Page.Page();
    const TPaperSize Paper = G.PaperSize();
    const long double Width = RoundHalfEven(G.NativeValue(TPageGeometry::pvWidth));
    const long double Length = RoundHalfEven(G.NativeValue(TPageGeometry::pvLength));
    // On a device, the page's paper is taken only if the device supports it, else the paper read
    // is kept. The page's dimensions replace the read ones only when the result is Custom.
    if (!FQueue) {
        if (Supported[Ordinal(Paper)])
            PaperSize = Paper;
        if (PaperSize == TPaperSize::Custom) {
            PaperWidth = Width;
            PaperLength = Length;
        }
    } else if (Paper == TPaperSize::Default) {
        // The queue's own paper, which it takes without being told.
        if (PaperWidth <= 0 || PaperLength <= 0) {
            PaperWidth = Width;
            PaperLength = Length;
        }
        PaperSize = TPaperSize::Default;
    } else if (IsNamedPaperSize(Paper)) {
        const TPaperDimension& D = PaperDimensions[Ordinal(Paper)];
        // Table millimetres times ten, matched within tolerance. An unlisted paper keeps the
        // queue's default size and raster, and the empty Media that ReadQueue left.
        if (const TQueueMedia* Listed = ListedOfSize(*FQueue, D.Width * 10, D.Length * 10)) {
            PaperSize = Paper;
            Media = Listed->Name;
            TakeRaster(*Listed);
            PaperWidth = RoundHalfEven(D.Width * 10);
            PaperLength = RoundHalfEven(D.Length * 10);
        }
        // Else the queue's own current paper, as read.
    } else {
        // A custom size tries four ways in turn: a listed paper of that size, the driver's custom
        // range, the smallest paper that holds it, and otherwise an error.
        PaperSize = TPaperSize::Custom;
        PaperWidth = Width;
        PaperLength = Length;
        if (const TQueueMedia* Listed = ListedOfSize(*FQueue, Width, Length)) {
            Media = Listed->Name;
            TakeRaster(*Listed);
        } else if (const auto Range = QueueCustomSizes(FQueue->Name);
                   Range && Width + SameSize >= Range->MinWidth &&
                   Width <= Range->MaxWidth + SameSize && Length + SameSize >= Range->MinLength &&
                   Length <= Range->MaxLength + SameSize) {
            // The raster origin stays the default paper's in this case.
            Media = CustomMediaName(Width, Length);
        } else if (const TQueueMedia* Holding = SmallestHolding(*FQueue, Width, Length)) {
            // The label at the top left of the smallest paper that holds it, not scaled.
            Media = Holding->Name;
            TakeRaster(*Holding);
            // The sheet becomes the holding paper's size, so the page takes its top left corner.
            PaperWidth = RoundHalfEven(Holding->Width);
            PaperLength = RoundHalfEven(Holding->Length);
        } else {
            // The message names the device and the page's size in millimetres.
            Raise(Msg::NoPaperHolds,
                  {DeviceName.toStdString(), MillimetreText(Width), MillimetreText(Length)});
        }
    }
    Orientation = G.Orientation();
    // The whole page block replaces what the read set for copies, bin, sides, quality, collation
    // and colour. It must come before TakeDriverOptions, which reads it.
    PageSettings = Page.PrinterSettings();
    TakeDriverOptions(PageSettings);
}

void TPrinterSettings::TakeDriverOptions(const TPagePrinterSettings& S) {
    DriverOptions.clear();
    for (const auto& [Name, Value] : S.DriverOptions) {
        // Options the run sets itself are dropped here, so that the page's values are not sent
        // twice.
        if (IsRunOption(Name))
            continue;
        DriverOptions.push_back(
            {QByteArray::fromStdString(Name), QByteArray::fromStdString(Value)});
        // The dots the driver prints are the dots the run draws.
        if (const TQueueResolution Chosen = ParseResolution(Value);
            FQueue && Name == "Resolution" && Chosen.X > 0) {
            DotsPerInchX = Chosen.X;
            DotsPerInchY = Chosen.Y;
        }
    }
}

void TPrinterSettings::WriteDevice(QPagedPaintDevice& Device) const {
    bool Turns = false;
    const QPageSize Size = SheetSize(*this, Turns);
    // The size is set only when it differs, so an equivalent size already on the device is left as
    // it is.
    if (!Size.isEquivalentTo(Device.pageLayout().pageSize()))
        Device.setPageSize(Size);
    Device.setPageOrientation(Turns && Orientation == poLandscape ? QPageLayout::Landscape
                                                                  : QPageLayout::Portrait);
    const QPageLayout Layout = Device.pageLayout();
    // Setting the layout's minimum margins puts the paint rectangle at the device's physical
    // offsets, which ReadOffsets measures.
    Device.setPageMargins(Layout.minimumMargins(), Layout.units());
    auto* Printer = dynamic_cast<QPrinter*>(&Device);
    // Copies, sides, bin and collation apply only to a QPrinter; other devices get only the sheet.
    if (Printer == nullptr)
        return;
    Printer->setCopyCount(PageSettings.Copies);
    // A duplex code missing from the table leaves the printer's duplex as it was.
    if (const TDuplexCode* Code = FindCode(DuplexCodes, &TDuplexCode::Code, DuplexOf(PageSettings)))
        Printer->setDuplex(Code->Mode);
    const TPaperBinRow* Bin =
        PageSettings.UseCustomBinCode
            ? FindCode(PaperBinTable, &TPaperBinRow::Code, PageSettings.CustomBinCode)
            : &PaperBinTable[static_cast<std::size_t>(PageSettings.OutputBin)];
    if (Bin != nullptr)
        Printer->setPaperSource(QtPaperSource(Bin->Source));
    Printer->setCollateCopies(PageSettings.Collate != 0);
}

std::vector<TSpoolOption> TPrinterSettings::SpoolOptions() const {
    std::vector<TSpoolOption> Options;
    if (!Media.isEmpty())
        Options.push_back({"media", Media});
    // Sides are sent only to a queue that reports two-sided printing.
    if (FQueue && FQueue->TwoSided) {
        if (const TDuplexCode* Code =
                FindCode(DuplexCodes, &TDuplexCode::Code, DuplexOf(PageSettings)))
            Options.push_back(
                {"sides", QByteArray(Code->Sides.data(), qsizetype(Code->Sides.size()))});
    }
    bool Turns = false;
    // The size is built only to learn Turns. Landscape is asked for only for sizes Qt knows by
    // code, because every other sheet is already built turned.
    SheetSize(*this, Turns);
    if (Turns && Orientation == poLandscape)
        Options.push_back({"landscape", ""});
    // The driver options come last, after the run's own options.
    Options.insert(Options.end(), DriverOptions.begin(), DriverOptions.end());
    return Options;
}
