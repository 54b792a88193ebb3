/*
 * Builds the table of a report page's stored properties. Each entry pairs a path with its kind and
 * the lambdas that read or set the page's value, and PageProperties hands the table out.
 * TPageParts lets the generic control, frame and font tables reach the page's parts. Event and
 * PrinterSetting build the repetitive entries. JoinTables joins the groups into one table in the
 * order they are passed.
 */
#include "document/PageProperties.h"

#include "document/SharedPropertyTables.h"
#include "document/TReportPage.h"

namespace {

using TPage = TReportPage;
using P = TProperty<TPage>;

// An adapter for the shared table builders: each static function only forwards to the page, so
// those builders need not know TReportPage.
struct TPageParts {
    static TPrintFrame& Frame(TPage& O) { return O.Frame(); }
    static const TPrintFrame& Frame(const TPage& O) { return O.Frame(); }
    static TFont Font(const TPage& O) { return O.Font(); }
    static void SetFont(TPage& O, const TFont& F) { O.SetFont(F); }
    static bool FontIsOwn(const TPage& O) { return O.FontIsOwn(); }
    // Resolution lives in the page geometry rather than on the page itself.
    static std::int32_t Resolution(const TPage& O) { return O.Page().Resolution(); }
    static void SetBounds(TPage& O, int L, int T, int W, int H) { O.SetBounds(L, T, W, H); }
    static int Left(const TPage& O) { return O.Left(); }
    static int Top(const TPage& O) { return O.Top(); }
    static QPoint Position(const TPage& O) { return O.Position(); }
};

// An event entry has a path and a kind only, with no accessor lambdas set.
constexpr P Event(std::string_view Path) {
    return {.Path = Path, .Kind = TPropKind::pkEvent};
}

// The pointer to a member lets one builder serve every field of TPagePrinterSettings. Values pass
// through int64 both ways, and the setter casts back to the field's own type. Default stays unset
// unless a caller passes one.
template <typename TValue, TValue TPagePrinterSettings::*Field>
constexpr P PrinterSetting(std::string_view Path, TPropKind Kind = TPropKind::pkInteger,
                           std::optional<std::int64_t> Default = std::nullopt,
                           std::span<const std::string_view> Names = {}) {
    return {.Path = Path,
            .Kind = Kind,
            .Names = Names,
            .GetOrd = [](const TPage& O) -> std::int64_t {
                // For example, Copies 2 reads as 2, and a Duplex of true reads as 1. On setting,
                // any nonzero value makes a bool field true.
                return static_cast<std::int64_t>(O.PrinterSettings().*Field);
            },
            .SetOrd = [](TPage& O,
                         std::int64_t V) { O.PrinterSettings().*Field = static_cast<TValue>(V); },
            .Default = Default};
}

// DataSet is a reference with no accessors. Description is stored only when it has lines, so an
// empty description adds nothing to the stream.
constexpr auto Before = std::array<P, 6>{{
    Event("AfterPrint"),
    Event("AfterPreview"),
    {.Path = "BackImageControl",
     .Kind = TPropKind::pkString,
     .GetText = [](const TPage& O) { return O.BackImageControl(); },
     .SetText = [](TPage& O, const QString& V) { O.SetBackImageControl(V); }},
    Event("BeforePrint"),
    {.Path = "DataSet", .Kind = TPropKind::pkReference},
    {.Path = "Description.Strings",
     .Kind = TPropKind::pkDefined,
     .WriteDefined = [](TWriter& W, const TPage& O) { WriteLines(W, O.Description()); },
     .ReadDefined = [](TReader& R, TPage& O) { O.Description() = ReadLines(R); },
     .Stored = [](const TPage& O) { return !O.Description().empty(); }},
}};

constexpr auto Middle = std::array<P, 12>{{
    {.Path = "Functions.Strings",
     .Kind = TPropKind::pkDefined,
     .WriteDefined =
         [](TWriter& W, const TPage& O) {
             // Functions are kept as two parallel line lists. Names go into Functions.Strings
             // here, and expressions go into Functions.DATA below, matched by index.
             TStrings Names;
             for (std::size_t I = 0; I < O.Functions().Count(); ++I)
                 Names.push_back(O.Functions().Item(I).Name);
             WriteLines(W, Names);
         },
     .ReadDefined =
         [](TReader& R, TPage& O) {
             TStrings Names = ReadLines(R);
             // Clearing first makes reading replace the page's functions rather than add to them.
             // Each name comes back with an empty expression until Functions.DATA fills it in.
             O.Functions().Clear();
             for (std::string& Name : Names)
                 O.Functions().Add(std::move(Name), {});
         },
     .Stored = [](const TPage& O) { return O.Functions().Count() != 0; }},
    {.Path = "Functions.DATA",
     .Kind = TPropKind::pkDefined,
     .WriteDefined =
         [](TWriter& W, const TPage& O) {
             // Same index order as the names above, so the Nth expression belongs to the Nth name.
             TStrings Expressions;
             for (std::size_t I = 0; I < O.Functions().Count(); ++I)
                 Expressions.push_back(O.Functions().Item(I).Expression);
             WriteLines(W, Expressions);
         },
     .ReadDefined =
         [](TReader& R, TPage& O) {
             // Functions the list leaves out keep an empty expression.
             TStrings Expressions = ReadLines(R);
             // Expressions are set by index on the functions already on the page. This relies on
             // Functions.Strings having created them, and that entry comes before this one in the
             // table.
             for (std::size_t I = 0; I < Expressions.size(); ++I)
                 O.Functions().SetExpression(I, std::move(Expressions[I]));
         }},
    Event("OnEndPage"),
    Event("OnNeedData"),
    Event("OnPreview"),
    Event("OnStartPage"),
    {.Path = "Options",
     .Kind = TPropKind::pkSet,
     .Names = ReportOptionNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.Options().Bits(); },
     .SetOrd =
         [](TPage& O, std::int64_t V) {
             // The stream's value is narrowed to 32 bits before FromBits rebuilds the option set,
             // so only its low 32 bits count.
             O.SetOptions(TReportOptions::FromBits(static_cast<std::uint32_t>(V)));
         }},
    {.Path = "Page.Columns",
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.Page().Columns(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.Page().SetColumns(static_cast<std::int32_t>(V)); }},
    {.Path = "Page.Orientation",
     .Kind = TPropKind::pkEnum,
     .Names = PrinterOrientationNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.Page().Orientation(); },
     .SetOrd =
         [](TPage& O, std::int64_t V) {
             // The ordinal is cast straight to the enum, which PrinterOrientationNames names in
             // the stream.
             O.Page().SetOrientation(static_cast<TPrinterOrientation>(V));
         }},
    {.Path = "Page.PaperSize",
     .Kind = TPropKind::pkEnum,
     .Names = PaperSizeIdents,
     .GetOrd = [](const TPage& O) -> std::int64_t {
         // Paper size goes through its ordinal as an int, named in the stream by PaperSizeIdents.
         return static_cast<int>(O.Page().PaperSize());
     },
     .SetOrd = [](TPage& O, std::int64_t V) { O.Page().SetPaperSize(static_cast<TPaperSize>(V)); }},
    {.Path = "Page.Ruler",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.Page().Ruler(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.Page().SetRuler(V != 0); },
     .Default = 1},
    {.Path = "Page.Values",
     .Kind = TPropKind::pkDefined,
     .WriteDefined = [](TWriter& W, const TPage& O) { WriteUnitValues(W, O.Page()); },
     .ReadDefined = [](TReader& R, TPage& O) { ReadUnitValues(R, O.Page()); }},
}};

using TSettings = TPagePrinterSettings;
// One entry per printer setting, all built by PrinterSetting. MemoryLimit has a default of 250000,
// PrintQuality 600 and BarWidthReduction 0; the rest have none.
constexpr auto PrinterSettings = std::array<P, 17>{{
    PrinterSetting<std::int32_t, &TSettings::Copies>("PrinterSettings.Copies"),
    PrinterSetting<TPaperBin, &TSettings::OutputBin>("PrinterSettings.OutputBin", TPropKind::pkEnum,
                                                     {}, PaperBinNames),
    PrinterSetting<bool, &TSettings::Duplex>("PrinterSettings.Duplex", TPropKind::pkBoolean),
    PrinterSetting<std::int32_t, &TSettings::FirstPage>("PrinterSettings.FirstPage"),
    PrinterSetting<std::int32_t, &TSettings::LastPage>("PrinterSettings.LastPage"),
    PrinterSetting<bool, &TSettings::UseStandardprinter>("PrinterSettings.UseStandardprinter",
                                                         TPropKind::pkBoolean),
    PrinterSetting<bool, &TSettings::UseCustomBinCode>("PrinterSettings.UseCustomBinCode",
                                                       TPropKind::pkBoolean),
    PrinterSetting<std::int32_t, &TSettings::CustomBinCode>("PrinterSettings.CustomBinCode"),
    PrinterSetting<std::int32_t, &TSettings::ExtendedDuplex>("PrinterSettings.ExtendedDuplex"),
    PrinterSetting<bool, &TSettings::UseCustomPaperCode>("PrinterSettings.UseCustomPaperCode",
                                                         TPropKind::pkBoolean),
    PrinterSetting<std::int32_t, &TSettings::CustomPaperCode>("PrinterSettings.CustomPaperCode"),
    PrinterSetting<bool, &TSettings::PrintMetaFile>("PrinterSettings.PrintMetaFile",
                                                    TPropKind::pkBoolean),
    PrinterSetting<std::int32_t, &TSettings::MemoryLimit>("PrinterSettings.MemoryLimit",
                                                          TPropKind::pkInteger, 250000),
    PrinterSetting<std::int32_t, &TSettings::PrintQuality>("PrinterSettings.PrintQuality",
                                                           TPropKind::pkInteger, 600),
    PrinterSetting<std::int32_t, &TSettings::Collate>("PrinterSettings.Collate"),
    PrinterSetting<std::int32_t, &TSettings::ColorOption>("PrinterSettings.ColorOption"),
    // Newer than the other settings: written only when set, so older documents stay as they are.
    PrinterSetting<std::int32_t, &TSettings::BarWidthReduction>("PrinterSettings.BarWidthReduction",
                                                                TPropKind::pkInteger, 0),
}};

// Page flags, units, zoom and the preview window's settings. ShowProgress, PreviewWidth,
// PreviewHeight, PrevShowThumbs and PrevShowSearch carry defaults of 1 or 500; the others have no
// Default.
constexpr auto After = std::array<P, 15>{{
    {.Path = "PrintIfEmpty",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PrintIfEmpty(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPrintIfEmpty(V != 0); }},
    {.Path = "ReportTitle",
     .Kind = TPropKind::pkString,
     .GetText = [](const TPage& O) { return O.ReportTitle(); },
     .SetText = [](TPage& O, const QString& V) { O.SetReportTitle(V); }},
    {.Path = "ShowProgress",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.ShowProgress(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetShowProgress(V != 0); },
     .Default = 1},
    {.Path = "SnapToGrid",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.SnapToGrid(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetSnapToGrid(V != 0); }},
    {.Path = "Units",
     .Kind = TPropKind::pkEnum,
     .Names = PageUnitNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return static_cast<int>(O.Units()); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetUnits(static_cast<TPageUnit>(V)); }},
    {.Path = "Zoom",
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.Zoom(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetZoom(static_cast<std::int32_t>(V)); }},
    Event("OnGetPrinterSettings"),
    Event("OnApplyPrinterSettings"),
    {.Path = "PrevFormStyle",
     .Kind = TPropKind::pkEnum,
     .Names = FormStyleNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PrevFormStyle(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPrevFormStyle(static_cast<TFormStyle>(V)); }},
    {.Path = "PreviewInitialState",
     .Kind = TPropKind::pkEnum,
     .Names = WindowStateNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PreviewInitialState(); },
     .SetOrd = [](TPage& O,
                  std::int64_t V) { O.SetPreviewInitialState(static_cast<TWindowState>(V)); }},
    {.Path = "PreviewWidth",
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PreviewWidth(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPreviewWidth(static_cast<std::int32_t>(V)); },
     .Default = 500},
    {.Path = "PreviewHeight",
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PreviewHeight(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPreviewHeight(static_cast<std::int32_t>(V)); },
     .Default = 500},
    {.Path = "PrevShowThumbs",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PrevShowThumbs(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPrevShowThumbs(V != 0); },
     .Default = 1},
    {.Path = "PrevShowSearch",
     .Kind = TPropKind::pkBoolean,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PrevShowSearch(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetPrevShowSearch(V != 0); },
     .Default = 1},
    {.Path = "PrevInitialZoom",
     .Kind = TPropKind::pkEnum,
     .Names = ZoomStateNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.PrevInitialZoom(); },
     .SetOrd = [](TPage& O,
                  std::int64_t V) { O.SetPrevInitialZoom(static_cast<TQRZoomState>(V)); }},
}};

// The data merge's, after all others, and written only when set: documents without a merge keep
// their bytes.
constexpr auto Merge = std::array<P, 2>{{
    {.Path = "MergeMode",
     .Kind = TPropKind::pkEnum,
     .Names = MergeModeNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.MergeMode(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetMergeMode(static_cast<TMergeMode>(V)); },
     .Default = mmRecordPerPage},
    {.Path = "DataSource",
     .Kind = TPropKind::pkString,
     .GetText = [](const TPage& O) { return O.DataSource(); },
     .SetText = [](TPage& O, const QString& V) { O.SetDataSource(V); }},
}};

// The label layout and the serial numbers, newer still: written only when set.
constexpr auto Labels = std::array<P, 6>{{
    {.Path = "LabelRows",
     .Min = 1,
     .Max = MaxLabelRows,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.LabelRows(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetLabelRows(static_cast<std::int32_t>(V)); },
     .Default = 1},
    {.Path = "LabelRowSpace",
     .Kind = TPropKind::pkFloat,
     .GetFloat = [](const TPage& O) { return O.LabelRowSpace(); },
     .SetFloat = [](TPage& O, long double V) { O.SetLabelRowSpace(V); }},
    {.Path = "LabelOrder",
     .Kind = TPropKind::pkEnum,
     .Names = LabelOrderNames,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.LabelOrder(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetLabelOrder(static_cast<TLabelOrder>(V)); },
     .Default = loRows},
    {.Path = "SerialNumber",
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.SerialNumber(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetSerialNumber(static_cast<std::int32_t>(V)); },
     .Default = 1},
    {.Path = "SerialStep",
     .Min = 1,
     .Max = MaxSerialStep,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.SerialStep(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetSerialStep(static_cast<std::int32_t>(V)); },
     .Default = 1},
    {.Path = "SerialDigits",
     .Min = 0,
     .Max = MaxSerialDigits,
     .GetOrd = [](const TPage& O) -> std::int64_t { return O.SerialDigits(); },
     .SetOrd = [](TPage& O, std::int64_t V) { O.SetSerialDigits(static_cast<std::int32_t>(V)); },
     .Default = 0},
}};

// The design surface's grid step, newer than all others: written only when set.
constexpr auto Design = std::array<P, 1>{{
    {.Path = "GridStep",
     .Kind = TPropKind::pkFloat,
     .GetFloat = [](const TPage& O) { return O.GridStep(); },
     .SetFloat = [](TPage& O, long double V) { O.SetGridStep(V); }},
}};

// The order of the arguments is the order of the joined table: control, frame, the early page
// entries, font, and so on through Design. Merge defaults MergeMode to mmRecordPerPage. Labels
// bounds LabelRows to 1..MaxLabelRows, SerialStep to 1..MaxSerialStep and SerialDigits to
// 0..MaxSerialDigits. SerialNumber has a Default but no bounds.
constexpr auto Table = JoinTables(
    ControlProperties<TPage, TPageParts>(), FrameProperties<TPage, TPageParts>(), Before,
    FontProperties<TPage, TPageParts>(), Middle, PrinterSettings, After, Merge, Labels, Design);

} // namespace

// Table has static storage, so the span stays valid for the whole program.
std::span<const TProperty<TReportPage>> PageProperties() {
    return Table;
}
