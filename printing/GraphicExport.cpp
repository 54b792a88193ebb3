/*
 * Turns drawings made through a print job into PNG, SVG or PDF bytes and files. GraphicBytes is
 * the core: it checks the sheet's pixel size, wraps a QImage, QSvgGenerator or QPdfWriter in a
 * TPaintDevicePrintJob, paints a white sheet and then hands the job to the caller's drawing.
 * ExportGraphic writes one such graphic, and ExportSheets writes a run of them: all pages into one
 * PDF through a QSaveFile, or one numbered PNG or SVG per sheet gathered in a TWholeFileSet, with
 * numbered files left by earlier runs either refused or removed. RenderPageFile feeds it a page's
 * sheets, and the item and barcode exports size a sheet around one item or symbol before drawing
 * it.
 */
#include "printing/GraphicExport.h"

#include "barcode/TBarcodeEngine.h"
#include "common/FileWrite.h"
#include "common/Messages.h"
#include "common/Rounding.h"
#include "common/TException.h"
#include "document/TBarcodeItem.h"
#include "document/TPrintable.h"
#include "document/TReportPage.h"
#include "printing/PrintPass.h"
#include "printing/TPaintDevicePrintJob.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRect>
#include <QSaveFile>
#include <QSet>
#include <QSvgGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TGraphicSuffix {
    std::string_view Suffix;
    TGraphicFormat Format;
};
// Each row stands at the index of its own format, as the static_assert below checks, so a
// TGraphicFormat can index the table directly.
constexpr std::array<TGraphicSuffix, 3> GraphicSuffixes = {{
    {"png", gfPng},
    {"svg", gfSvg},
    {"pdf", gfPdf},
}};
static_assert(GraphicSuffixes[gfPng].Format == gfPng && GraphicSuffixes[gfSvg].Format == gfSvg &&
              GraphicSuffixes[gfPdf].Format == gfPdf);

// Every format gets the same opaque white sheet of Pixels, in device units, under the caller's
// drawing.
void Draw(QPaintDevice& Device, const QSizeF& Pixels, const TDrawGraphic& DrawOn) {
    TPaintDevicePrintJob Job(Device);
    Job.Canvas().fillRect(QRectF(QPointF(0, 0), Pixels), Qt::white);
    DrawOn(Job);
}

} // namespace

TGraphicFormat GraphicFormatOf(const QString& FileName) {
    // Lower-cased and compared as Latin-1, so "Labels.PNG" is a PNG; a name with no suffix or any
    // other suffix falls through to Raise.
    const QByteArray Suffix = QFileInfo(FileName).suffix().toLower().toLatin1();
    for (const TGraphicSuffix& Row : GraphicSuffixes)
        if (Row.Suffix == std::string_view(Suffix.constData(), std::size_t(Suffix.size())))
            return Row.Format;
    Raise(Msg::UnknownGraphicFormat, {FileName.toStdString()});
}

namespace {

// The sheet in device pixels, refused when no image could hold it.
QSizeF ExactPixels(const QSizeF& SizeMM, int Dpi) {
    // There are 25.4 mm to the inch, so 100 × 50 mm at 300 dpi is about 1181.1 × 590.6 pixels. A
    // side under half a pixel or an area over 2^29 pixels is refused, and because the test is
    // negated, a NaN size fails it too.
    const QSizeF Exact = SizeMM / 25.4 * Dpi;
    if (!(Exact.width() >= 0.5 && Exact.height() >= 0.5 &&
          Exact.width() * Exact.height() <= double(1 << 29)))
        Raise(Msg::PageTooLargeToDraw, {std::to_string(Dpi)});
    return Exact;
}

void SetPdfSheet(QPdfWriter& Pdf, const QSizeF& SizeMM, int Dpi) {
    Pdf.setResolution(Dpi);
    // The size already follows the orientation: the sheet takes it as it is.
    Pdf.setPageLayout(
        QPageLayout(QPageSize(SizeMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                    QPageLayout::Portrait, QMarginsF()));
}

// "labels.png" as the Number-th of several, the number Width digits wide: "labels-2.png",
// "labels-02.png".
QString NumberedName(const QString& FileName, std::int64_t Number, int Width) {
    const QFileInfo Info(FileName);
    // The number is zero-padded to Width: 2 at width 2 gives "02". completeBaseName drops only the
    // last suffix, so "a.b.png" becomes "a.b-02.png".
    return Info.dir().filePath(Info.completeBaseName() + QLatin1Char('-') +
                               QStringLiteral("%1").arg(Number, Width, 10, QLatin1Char('0')) +
                               QLatin1Char('.') + Info.suffix());
}

// The files of a run of Count sheets into FileName, in sheet order.
std::vector<QString> SheetNames(const QString& FileName, std::int64_t Count) {
    if (Count == 1)
        return {FileName};
    // Width is Count's digit count, so 12 sheets number from "-01" up to "-12".
    const int Width = int(QString::number(Count).size());
    std::vector<QString> Names;
    for (std::int64_t Sheet = 1; Sheet <= Count; ++Sheet)
        Names.push_back(NumberedName(FileName, Sheet, Width));
    return Names;
}

// The sheet that Name, a file beside Out, is of a run into Out: 0 for Out's own name, N for a
// numbered one ("labels-7.png", "labels-007.png"), none for a name no run makes.
std::optional<std::int64_t> SheetNumberOf(const QString& Name, const QFileInfo& Out) {
    if (Name == Out.fileName())
        return 0;
    const QString Head = Out.completeBaseName() + QLatin1Char('-');
    const QString Tail = QLatin1Char('.') + Out.suffix();
    // At least one character must lie between head and tail, so "labels-.png" is refused.
    if (Name.size() <= Head.size() + Tail.size() || !Name.startsWith(Head) || !Name.endsWith(Tail))
        return std::nullopt;
    const QStringView Digits =
        QStringView(Name).mid(Head.size(), Name.size() - Head.size() - Tail.size());
    // Only ASCII digits are accepted, so signs, spaces and other characters that toLongLong might
    // take are refused here.
    if (!std::all_of(Digits.begin(), Digits.end(),
                     [](QChar C) { return C >= QLatin1Char('0') && C <= QLatin1Char('9'); }))
        return std::nullopt;
    bool Ok = false;
    const std::int64_t Number = Digits.toLongLong(&Ok);
    // A number too large for int64 fails Ok, and 0 ("labels-0.png") is refused because no run
    // numbers a sheet 0.
    return Ok && Number >= 1 ? std::optional(Number) : std::nullopt;
}

// The files of earlier runs into FileName that a run writing Names would leave beside its own,
// in sheet order.
std::vector<QString> EarlierSheets(const QString& FileName, const std::vector<QString>& Names) {
    const QFileInfo Out(FileName);
    QSet<QString> Own;
    for (const QString& Name : Names)
        Own.insert(QFileInfo(Name).fileName());
    std::vector<std::pair<std::int64_t, QString>> Found;
    // Hidden and system entries are listed too, so a stray sheet among them is still found.
    for (const QString& Name : Out.dir().entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (const std::optional<std::int64_t> Sheet = SheetNumberOf(Name, Out);
            Sheet && !Own.contains(Name))
            Found.emplace_back(*Sheet, Name);
    // Pairs sort by number first, so "labels-2" comes before "labels-10" and Out's own name
    // (number 0) comes first of all.
    std::sort(Found.begin(), Found.end());
    std::vector<QString> Earlier;
    for (const auto& Sheet : Found)
        Earlier.push_back(Out.dir().filePath(Sheet.second));
    return Earlier;
}

// Refused, naming the first few of them, when earlier sheets would be left.
void RefuseEarlierSheets(const std::vector<QString>& Earlier) {
    if (Earlier.empty())
        return;
    // At most three names are shown, followed by "..." when there are more, while the count passed
    // is of all of them.
    constexpr std::size_t Named = 3;
    QStringList Shown;
    for (std::size_t I = 0; I < std::min(Named, Earlier.size()); ++I)
        Shown << QFileInfo(Earlier[I]).fileName();
    if (Earlier.size() > Named)
        Shown << QStringLiteral("...");
    Raise(Msg::EarlierSheetsLeft,
          {std::to_string(Earlier.size()), Shown.join(QStringLiteral(", ")).toStdString()});
}

} // namespace

QByteArray GraphicBytes(TGraphicFormat Format, const QSizeF& SizeMM, int Dpi,
                        const TDrawGraphic& DrawOn) {
    // Exact is computed first, so an impossible size is refused before any device exists. The PDF
    // draws at this unrounded size, while PNG and SVG use PixelsOf's whole pixels.
    const QSizeF Exact = ExactPixels(SizeMM, Dpi);
    const QSize Pixels = TPaintDevicePrintJob::PixelsOf(SizeMM, Dpi);
    QBuffer Out;
    Out.open(QIODevice::WriteOnly);
    // Only the PNG save reports failure; SVG and PDF leave Written true.
    bool Written = true;
    switch (Format) {
    case gfPng: {
        QImage Image = TPaintDevicePrintJob::SheetImage(Pixels, Dpi);
        // A null QImage means the image could not be made at this size.
        if (Image.isNull())
            Raise(Msg::PageTooLargeToDraw, {std::to_string(Dpi)});
        Draw(Image, QSizeF(Pixels), DrawOn);
        Written = Image.save(&Out, "PNG");
        break;
    }
    case gfSvg: {
        QSvgGenerator Svg;
        Svg.setOutputDevice(&Out);
        Svg.setResolution(Dpi);
        Svg.setSize(Pixels);
        // A view box equal to the pixel size makes the SVG's user units its pixels.
        Svg.setViewBox(QRect(QPoint(0, 0), Pixels));
        Draw(Svg, QSizeF(Pixels), DrawOn);
        break;
    }
    case gfPdf: {
        QPdfWriter Pdf(&Out);
        SetPdfSheet(Pdf, SizeMM, Dpi);
        Draw(Pdf, Exact, DrawOn);
        break;
    }
    }
    if (!Written)
        Raise(Msg::StreamWriteError);
    // Each device is scoped to its case block, so it is destroyed before the buffer is read.
    return Out.data();
}

void ExportGraphic(const QString& FileName, const QSizeF& SizeMM, int Dpi,
                   const TDrawGraphic& DrawOn) {
    // Drawn before its file is made, so that a graphic that cannot be drawn leaves no file.
    WriteWholeFile(FileName, GraphicBytes(GraphicFormatOf(FileName), SizeMM, Dpi, DrawOn));
}

void ExportSheets(const QString& FileName, const QSizeF& SizeMM, int Dpi, std::int64_t Count,
                  const std::function<bool()>& Next, const TDrawGraphic& DrawOn,
                  TEarlierSheets Earlier) {
    // Found first, so a bad suffix is refused before Next is ever called.
    const TGraphicFormat Format = GraphicFormatOf(FileName);
    if (Format == gfPdf) {
        const QSizeF Exact = ExactPixels(SizeMM, Dpi);
        // Written page by page into a file of its own, which takes the name once it is whole.
        QSaveFile File(FileName);
        OpenToWrite(File);
        {
            QPdfWriter Pdf(&File);
            SetPdfSheet(Pdf, SizeMM, Dpi);
            TPaintDevicePrintJob Job(Pdf);
            // Next is asked before each page, and newPage is called only between pages, so N
            // sheets give N pages.
            for (bool First = true; Next(); First = false) {
                if (!First)
                    Pdf.newPage();
                // White is painted at the exact, unrounded size that SetPdfSheet gave the page.
                Job.Canvas().fillRect(QRectF(QPointF(0, 0), Exact), Qt::white);
                DrawOn(Job);
            }
        }
        // commit puts the whole file in FileName's place. An exception before it leaves the
        // QSaveFile uncommitted, so its output is discarded and FileName stays untouched.
        if (!File.commit())
            Raise(Msg::StreamWriteError);
        return;
    }
    // What can be known before drawing is checked before anything is written.
    const std::vector<QString> Names = SheetNames(FileName, Count);
    for (const QString& Name : Names)
        RequireFileName(Name);
    // Gathered before any drawing, so a refusal under esRefuse costs no rendering.
    const std::vector<QString> Left = EarlierSheets(FileName, Names);
    if (Earlier == esRefuse)
        RefuseEarlierSheets(Left);
    TWholeFileSet Files;
    std::size_t Sheet = 0;
    // Next must yield exactly Count sheets. One sheet too many or too few raises before Commit, so
    // no file of the run is placed.
    for (; Next(); ++Sheet) {
        if (Sheet == Names.size())
            Raise(Msg::InternalError, {"ExportSheets"});
        Files.Add(Names[Sheet], GraphicBytes(Format, SizeMM, Dpi, DrawOn));
    }
    if (Sheet != Names.size())
        Raise(Msg::InternalError, {"ExportSheets"});
    // Under esRefuse, Left is empty by now, because RefuseEarlierSheets would otherwise have
    // raised; under esReplace the leftovers are handed to the set before Commit.
    for (const QString& Name : Left)
        Files.Remove(Name);
    Files.Commit();
}

void RenderPageFile(TReportPage& Page, TDataSource* Data, const QString& FileName, int Dpi,
                    TEarlierSheets Earlier, const TRunOptions& Options) {
    GraphicFormatOf(FileName); // a wrong name is refused before the records are read
    // Printed is the page whose paper sets the sheet size for every sheet of the run.
    TPageSheets Sheets(Page, Data, Dpi, Options);
    // The lambdas hold Sheets by reference, which is sound only because ExportSheets calls them
    // before it returns, while Sheets is still alive.
    ExportSheets(
        FileName, TPaintDevicePrintJob::PaperSizeMM(Sheets.Printed()), Dpi, Sheets.Count(),
        [&Sheets] { return Sheets.Next(); }, [&Sheets](TCustomPrintJob& Job) { Sheets.Print(Job); },
        Earlier);
}

namespace {

// The item's size in millimetres and a drawing of it alone, at the top left of the graphic, as
// the surface shows it.
TDrawGraphic ItemDrawing(TPrintable& Shown, QSizeF& SizeMM) {
    // An item that is not on a page cannot be drawn this way; reaching here without one is an
    // internal error.
    if (Shown.ReportPage() == nullptr)
        Raise(Msg::InternalError, {"ItemDrawing"});
    const TShownItem From = ShownItem(Shown);
    TPrintable& Item = *From.Item;
    const TPrintableSize& S = Item.Size();
    const long double Left = S.NativeValue(TPrintableSize::svLeft);
    const long double Top = S.NativeValue(TPrintableSize::svTop);
    // The native values are divided by 10 to give millimetres, so a width of 500 native units
    // gives 50 mm.
    SizeMM = QSizeF(double(S.NativeValue(TPrintableSize::svWidth) / 10),
                    double(S.NativeValue(TPrintableSize::svHeight) / 10));
    // Printing at minus the item's left and top moves the item to the graphic's origin. The lambda
    // copies From, so any copied page lives as long as the drawing.
    return [From, Left, Top](TCustomPrintJob& Job) { From.Item->PrintAt(Job, -Left, -Top); };
}

} // namespace

TShownItem ShownItem(TPrintable& Item) {
    auto* Barcode = dynamic_cast<TBarcodeItem*>(&Item);
    TReportPage* Page = Item.ReportPage();
    const std::optional<TShownValues> Shown = Barcode ? Barcode->ShownValues() : std::nullopt;
    // Anything other than a barcode showing values, or an item not on a page, is returned as
    // itself, with no copy made.
    if (!Shown || Page == nullptr)
        return {nullptr, &Item};
    for (std::size_t I = 0; I < Page->ItemCount(); ++I)
        if (&Page->Item(I) == &Item) {
            // The copy keeps the page's printer settings and resolution, so it prints the same.
            auto Copy = std::make_shared<TReportPage>(*Page);
            // The item's index in the page picks the matching item in the copy, which the cast
            // takes to be a barcode item as in the original.
            auto& Filled = static_cast<TBarcodeItem&>(Copy->Item(I));
            Filled.SetBarcodeText(Shown->BarcodeText);
            Filled.SetTitleRow1(Shown->TitleRow1);
            Filled.SetTitleRow2(Shown->TitleRow2);
            return {std::move(Copy), &Filled};
        }
    // An item that its page does not list is also returned as itself.
    return {nullptr, &Item};
}

void ExportItemGraphic(TPrintable& Item, const QString& FileName, int Dpi) {
    QSizeF MM;
    const TDrawGraphic Drawing = ItemDrawing(Item, MM);
    ExportGraphic(FileName, MM, Dpi, Drawing);
}

QByteArray ItemGraphic(TPrintable& Item, TGraphicFormat Format, int Dpi) {
    QSizeF MM;
    const TDrawGraphic Drawing = ItemDrawing(Item, MM);
    return GraphicBytes(Format, MM, Dpi, Drawing);
}

void ExportBarcodeFile(TBarcodeEngine& Engine, const QSize& Box, std::optional<int> Quiet,
                       const QString& FileName, int Dpi) {
    const std::int32_t Modules = Engine.Width(); // validates the settings first
    int Margin = Quiet.value_or(0);
    // Without Quiet, the margin is ten modules in screen pixels: a box 200 pixels wide holding 100
    // modules at angle 0 gives lround(10·200/100) = 20. Angles 0 and 180 measure along the width,
    // any other along the height. With zero modules the margin stays 0.
    if (!Quiet && Modules > 0) {
        const int Length =
            Engine.Angle() == 0 || Engine.Angle() == 180 ? Box.width() : Box.height();
        Margin = static_cast<int>(std::lround(10.0 * Length / Modules));
    }
    const QSize Sheet = Box + QSize(2 * Margin, 2 * Margin);
    // Scale turns screen pixels into device dots, and the target rectangle is rounded to whole
    // dots.
    const double Scale = double(Dpi) / ReferencePixelsPerInch;
    const QRect Target(RoundToInt(Margin * Scale), RoundToInt(Margin * Scale),
                       RoundToInt(Box.width() * Scale), RoundToInt(Box.height() * Scale));
    ExportGraphic(FileName, QSizeF(Sheet) * 25.4 / ReferencePixelsPerInch, Dpi,
                  [&Engine, &Target](TCustomPrintJob& Job) {
                      // Engine and Target are captured by reference; ExportGraphic draws with them
                      // before it returns.
                      Engine.PaintBarcode(Job.Canvas(), Target, true, mfWholeDots);
                  });
}
