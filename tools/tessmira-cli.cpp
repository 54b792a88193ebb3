// tessmira-cli: the program's work without a window. Each verb is one function that parses its
// own options and calls the same code the window uses.

#include "barcode/TBarcodeEngine.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "docops/DocumentFile.h"
#include "docops/PageDescription.h"
#include "document/DataMerge.h"
#include "document/StreamClasses.h"
#include "document/SystemFacts.h"
#include "document/TReportPage.h"
#include "printing/Calibration.h"
#include "printing/CupsSpooler.h"
#include "printing/GraphicExport.h"
#include "printing/PrintCheck.h"
#include "printing/PrintPass.h"
#include "printing/PrintRuns.h"
#include "printing/PrinterChoice.h"
#include "printing/TPaintDevicePrintJob.h"
#include "printing/TPrinterSettings.h"

#include <QCommandLineParser>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int ExitEngineError = 1;
constexpr int ExitUsage = 2;

// Appended to every verb's help in ParseVerb and to GeneralHelp, so each help text ends with the
// same exit status table that matches ExitEngineError and ExitUsage.
const QString ExitStatusHelp =
    QStringLiteral("\nExit status: 0 on success, 1 when the work fails (its message on stderr), "
                   "2 for a wrong command line.\n");

// A wrong command line, reported with the verb's usage rather than as an engine error.
struct TUsageError {
    // Printed by main's catch after "tessmira-cli <verb>: ", as given, followed by a pointer to
    // that verb's --help.
    QString Message;
};

// Writes the UTF-8 bytes straight to the C stream, so this output does not pass through Qt's
// message handler, which main silences. No newline is added; each caller supplies its own.
void Print(FILE* Stream, const QString& Text) {
    const QByteArray Bytes = Text.toUtf8();
    std::fwrite(Bytes.constData(), 1, static_cast<std::size_t>(Bytes.size()), Stream);
}

// Parses the verb's arguments; returns false after --help has been printed.
bool ParseVerb(QCommandLineParser& Parser, const QStringList& Arguments, const char* Verb) {
    // Added as a plain option rather than through addHelpOption, so parse() leaves it to this
    // function, which rewrites the usage line and appends the exit status table before returning.
    const QCommandLineOption Help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    Parser.addOption(Help);
    // With ParseAsOptions, an option after a positional, as in "encode 123 --checksum", is still
    // taken as an option. That is why "--" is the only way to pass a text that starts with "-", as
    // the TEXT help says.
    Parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    // parse() fails on an unknown option or an option missing its value. The error text becomes a
    // usage error, so the run ends with exit status 2.
    if (!Parser.parse(Arguments))
        throw TUsageError{Parser.errorText()};
    if (Parser.isSet(Help)) {
        // Qt names the program by its path; the verb belongs in the usage line.
        QString Text = Parser.helpText();
        // Example: for "Usage: ./tessmira-cli [options] TEXT", " [options]" starts at 21. The 14
        // characters from index 7 ("./tessmira-cli") are replaced, giving "Usage: tessmira-cli
        // encode [options] TEXT".
        const qsizetype Options = Text.indexOf(QLatin1String(" [options]"));
        // If either marker is missing, the help text is printed unchanged.
        if (Text.startsWith(QLatin1String("Usage: ")) && Options > 0)
            Text.replace(7, Options - 7, QLatin1String("tessmira-cli ") + QLatin1String(Verb));
        Print(stdout, Text + ExitStatusHelp);
        // False tells the verb to return 0 without doing any of its work.
        return false;
    }
    return true;
}

// The symbology and sizing options shared by encode and barcode. AddTo registers them together
// with the TEXT positional. ApplyTo checks every value before it sets any of them on the engine.
struct TEngineOptions {
    // Each valued option carries a default, the fourth argument, which Parser.value returns when
    // the option is absent, so ApplyTo always has a string to check.
    QCommandLineOption Type{QStringLiteral("type"),
                            QStringLiteral("Symbology by its stored name, e.g. bcCodeEAN13 "
                                           "(the default) or bcCode128B."),
                            QStringLiteral("name"), QStringLiteral("bcCodeEAN13")};
    // A flag without a value; isSet alone decides whether the check digit is added.
    QCommandLineOption Checksum{QStringLiteral("checksum"),
                                QStringLiteral("Adds the optional check digit.")};
    QCommandLineOption Method{QStringLiteral("method"),
                              QStringLiteral("Check digit rule: csmNone or csmModulo10 (the "
                                             "default)."),
                              QStringLiteral("method"), QStringLiteral("csmModulo10")};
    QCommandLineOption Modul{QStringLiteral("modul"),
                             QStringLiteral("Narrow module width in drawing units (default 1)."),
                             QStringLiteral("N"), QStringLiteral("1")};
    QCommandLineOption Ratio{QStringLiteral("ratio"),
                             QStringLiteral("Wide-to-narrow ratio (default 2.0)."),
                             QStringLiteral("R"), QStringLiteral("2.0")};

    // TEXT is registered here, before any positional the verb adds, so in barcode Values.at(0) is
    // the text and Values.at(1) is OUT.
    void AddTo(QCommandLineParser& Parser) const {
        Parser.addOptions({Type, Checksum, Method, Modul, Ratio});
        Parser.addPositionalArgument(QStringLiteral("TEXT"),
                                     QStringLiteral("The data to encode (UTF-8; use -- before a "
                                                    "text that starts with \"-\")."));
    }

    // Settings in the order the barcode item writes them.
    void ApplyTo(const QCommandLineParser& Parser, const QString& Text, TBarcodeEngine& E) const {
        // Every value is parsed and checked first, each failure throwing TUsageError; only then is
        // E written, so a bad option never leaves E half set.
        TBarcodeType Typ{};
        const QString TypeName = Parser.value(Type);
        // BarcodeTypeFromName fills Typ from a stored name such as "bcCode128B" and returns false
        // when no symbology has that name.
        if (!BarcodeTypeFromName(TypeName.toStdString(), Typ))
            throw TUsageError{QStringLiteral("Unknown symbology: %1").arg(TypeName)};
        const QString MethodName = Parser.value(Method);
        // Only these two exact spellings pass; any other spelling or case is refused.
        if (MethodName != QLatin1String("csmNone") && MethodName != QLatin1String("csmModulo10"))
            throw TUsageError{QStringLiteral("Unknown check digit rule: %1").arg(MethodName)};
        bool Ok = false;
        // Only that the value parses as an integer is checked here; 0 or a negative value is
        // passed on to SetModul as given.
        const int ModulValue = Parser.value(Modul).toInt(&Ok);
        if (!Ok)
            throw TUsageError{QStringLiteral("--modul needs an integer")};
        const double RatioValue = Parser.value(Ratio).toDouble(&Ok);
        if (!Ok || !std::isfinite(RatioValue))
            throw TUsageError{QStringLiteral("--ratio needs a number")};
        E.SetTyp(Typ);
        E.SetChecksum(Parser.isSet(Checksum));
        // Any name other than csmNone maps to csmModulo10; the check above leaves only those two
        // names possible.
        E.SetCheckSumMethod(MethodName == QLatin1String("csmNone") ? csmNone : csmModulo10);
        E.SetModul(ModulValue);
        E.SetRatio(RatioValue);
        // The engine holds its text in code page 1252. RunEncode turns E.Text() back with
        // FromCp1252 before printing it.
        E.SetText(ToCp1252(Text));
    }
};

// Demands an exact count, for example "Expected 2 argument(s), got 1" for barcode given only TEXT.
// Verbs that take no positional call it with 0 to refuse stray arguments.
QStringList Positionals(const QCommandLineParser& Parser, qsizetype Count) {
    const QStringList Values = Parser.positionalArguments();
    if (Values.size() != Count)
        throw TUsageError{
            QStringLiteral("Expected %1 argument(s), got %2").arg(Count).arg(Values.size())};
    return Values;
}

// Fills a fresh engine from the options and TEXT, then prints three lines: "pattern:", "text:" and
// "width:". Nothing is written to disk.
int RunEncode(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Encodes TEXT and prints its module pattern, the text after encoding and "
                       "the width in drawing units."));
    const TEngineOptions Engine;
    Engine.AddTo(Parser);
    if (!ParseVerb(Parser, Arguments, "encode"))
        return 0;
    TBarcodeEngine E;
    Engine.ApplyTo(Parser, Positionals(Parser, 1).at(0), E);
    // The pattern is taken as Latin-1 bytes. The printed text is E.Text() after encoding, which
    // the verb's description distinguishes from the TEXT given, so the two lines can differ.
    const std::string Pattern = E.EncodePattern();
    const std::int32_t Width = E.Width();
    // The two-string arg fills %1 and %2, and the int arg fills %3. They are chained because the
    // string and int forms of arg are separate overloads.
    Print(stdout, QStringLiteral("pattern: %1\ntext: %2\nwidth: %3\n")
                      .arg(QString::fromLatin1(Pattern), FromCp1252(E.Text()))
                      .arg(Width));
    return 0;
}

// "300x150" splits into {"300","150"} and gives 300x150. "300" alone or "3x4x5" has the wrong part
// count, which leaves OkW false. "300x" fails toInt on its empty second part, and zero or negative
// sizes are refused. Only a lowercase 'x' separates, so "300X150" is a single part.
QSize ParseSize(const QString& Value) {
    const QStringList Parts = Value.split(QLatin1Char('x'));
    bool OkW = false;
    bool OkH = false;
    const int W = Parts.size() == 2 ? Parts[0].toInt(&OkW) : 0;
    const int H = Parts.size() == 2 ? Parts[1].toInt(&OkH) : 0;
    if (!OkW || !OkH || W <= 0 || H <= 0)
        throw TUsageError{QStringLiteral("--size needs WxH in pixels, e.g. 300x150")};
    return {W, H};
}

// --dpi N: the resolution a graphic is drawn at, 1 to 2400.
QCommandLineOption DpiOption(int Default) {
    // Returns a fresh option each time, so barcode (default ReferencePixelsPerInch) and render
    // (default 300) each show and use their own default.
    return QCommandLineOption(QStringLiteral("dpi"),
                              QStringLiteral("Dots per inch, 1 to 2400 (default %1).").arg(Default),
                              QStringLiteral("N"), QString::number(Default));
}

// Parses first, then checks the range: "0", "2401" and "300dpi" all give the same usage error.
int DpiValue(const QCommandLineParser& Parser, const QCommandLineOption& Dpi) {
    bool Ok = false;
    const int Resolution = Parser.value(Dpi).toInt(&Ok);
    if (!Ok || Resolution < 1 || Resolution > 2400)
        throw TUsageError{QStringLiteral("--dpi needs a number from 1 to 2400")};
    return Resolution;
}

// A file name whose extension names no graphic format is a usage error, told by Message.
void RequireGraphicName(const QString& FileName, const char* Message) {
    // GraphicFormatOf is called only for its exception, and its result is discarded. Any
    // TException from it becomes a usage error with the caller's message, so the exit status is 2
    // rather than 1.
    try {
        GraphicFormatOf(FileName);
    } catch (const TException&) {
        throw TUsageError{QString::fromLatin1(Message)};
    }
}

// Checks every input before ExportBarcodeFile is called: the engine settings, angle, size, output
// name, dpi and quiet zone. A wrong command line therefore fails before any file is written.
int RunBarcode(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Draws one barcode with its readable text into a WxH pixel rectangle inside "
                       "a white quiet zone and writes OUT as PNG, SVG or PDF (by its extension). "
                       "Pixels are those of a 96 per inch screen; the graphic is drawn at --dpi "
                       "with every module a whole number of dots, and a PNG carries that "
                       "resolution."));
    const TEngineOptions Engine;
    Engine.AddTo(Parser);
    // Registered after the TEXT from AddTo, so the positionals come in the order TEXT, OUT.
    Parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The file to write."));
    const QCommandLineOption Angle(QStringLiteral("angle"),
                                   QStringLiteral("Rotation counter-clockwise: 0 (default), 90, "
                                                  "180 or 270."),
                                   QStringLiteral("degrees"), QStringLiteral("0"));
    const QCommandLineOption Size(QStringLiteral("size"),
                                  QStringLiteral("The barcode's rectangle in pixels, e.g. 300x150 "
                                                 "(required)."),
                                  QStringLiteral("WxH"));
    const QCommandLineOption Quiet(QStringLiteral("quiet"),
                                   QStringLiteral("White margin on every side in pixels (default: "
                                                  "10 modules)."),
                                   QStringLiteral("N"));
    // Defaults to ReferencePixelsPerInch, the same constant main sets as the screen resolution
    // that pages are made at.
    const QCommandLineOption Dpi = DpiOption(ReferencePixelsPerInch);
    Parser.addOptions({Angle, Size, Quiet, Dpi});
    if (!ParseVerb(Parser, Arguments, "barcode"))
        return 0;
    const QStringList Values = Positionals(Parser, 2);
    TBarcodeEngine E;
    Engine.ApplyTo(Parser, Values.at(0), E);
    const QString AngleText = Parser.value(Angle);
    if (!QStringList{"0", "90", "180", "270"}.contains(AngleText))
        throw TUsageError{QStringLiteral("--angle must be 0, 90, 180 or 270")};
    E.SetAngle(AngleText.toDouble());
    // --size has no default. Without this check, Parser.value would return an empty string, and
    // ParseSize would refuse it with a less specific message.
    if (!Parser.isSet(Size))
        throw TUsageError{QStringLiteral("--size is required")};
    const QSize Box = ParseSize(Parser.value(Size));
    RequireGraphicName(Values.at(1), "OUT must end in .png, .svg or .pdf");
    const int Resolution = DpiValue(Parser, Dpi);

    // Left empty without --quiet, so the margin is left to ExportBarcodeFile, whose option help
    // gives 10 modules as the default.
    std::optional<int> Margin;
    if (Parser.isSet(Quiet)) {
        bool Ok = false;
        Margin = Parser.value(Quiet).toInt(&Ok);
        // Margin holds 0 when toInt fails, so Ok is tested first. A value of 0 itself is accepted
        // as a margin of zero pixels.
        if (!Ok || *Margin < 0)
            throw TUsageError{QStringLiteral("--quiet needs a number of pixels, 0 or more")};
    }
    ExportBarcodeFile(E, Box, Margin, Values.at(1), Resolution);
    return 0;
}

// The bytes of FILE, or of standard input for "-".
QByteArray ReadInput(const QString& Name) {
    // A named file goes through ReadDocumentFile, the same reader dump uses; only the exact name
    // "-" reads standard input.
    if (Name != QLatin1String("-"))
        return ReadDocumentFile(Name);
    QFile In;
    // Opens the already open stdin handle for reading. If that fails, an engine error is raised
    // (exit 1); otherwise readAll reads to the end of input.
    if (!In.open(stdin, QIODevice::ReadOnly))
        Raise(Msg::StreamReadError);
    return In.readAll();
}

// A non-owning view into Bytes, valid only while Bytes lives and is unchanged.
std::string_view View(const QByteArray& Bytes) {
    return {Bytes.constData(), static_cast<std::size_t>(Bytes.size())};
}

int RunDump(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Prints the stored records of a document, the page's and then every "
                       "item's, one per line as \"path = value\" in file order, or as JSON that "
                       "build turns back into the same document. A file that cannot be read "
                       "prints the reader's error and nothing else."));
    const QCommandLineOption Json(QStringLiteral("json"), QStringLiteral("Prints JSON."));
    Parser.addOption(Json);
    Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .TSM document."));
    if (!ParseVerb(Parser, Arguments, "dump"))
        return 0;
    // Unlike build's input, FILE is read directly with ReadDocumentFile, so "-" here is an
    // ordinary file name.
    const QByteArray Bytes = ReadDocumentFile(Positionals(Parser, 1).at(0));
    // Both dumpers return the whole output as one string. It is written as raw bytes rather than
    // through Print, so its bytes reach stdout unchanged.
    const std::string Out =
        Parser.isSet(Json) ? DumpDocumentJson(View(Bytes)) : DumpDocumentText(View(Bytes));
    std::fwrite(Out.data(), 1, Out.size(), stdout);
    return 0;
}

int RunBuild(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Creates a new page as New does, applies the page properties of "
                       "PAGE.json in their order, creates each item as Insert barcode does and "
                       "applies its properties, and saves the page as Save does. Anything left "
                       "out keeps its default; an item may give \"bounds\": [left, top, width, "
                       "height] in pixels."));
    Parser.addPositionalArgument(QStringLiteral("PAGE.json"),
                                 QStringLiteral("The page description, \"-\" for standard input."));
    Parser.addPositionalArgument(QStringLiteral("OUT.TSM"), QStringLiteral("The file to write."));
    if (!ParseVerb(Parser, Arguments, "build"))
        return 0;
    // Values[0] is the JSON description or "-", and Values[1] is the .TSM to write.
    const QStringList Values = Positionals(Parser, 2);
    // As New does, a new page takes the default printer's paper.
    UseSpoolerPaperForNewPages();
    // ReadInput's result is a temporary that lives until the end of this full expression, so the
    // view stays valid for the whole BuildDocumentPage call.
    const std::unique_ptr<TReportPage> Page = BuildDocumentPage(View(ReadInput(Values[0])));
    // Reached only after the whole page is built, so a bad description throws before OUT is
    // touched.
    WriteDocument(*Page, Values[1]);
    return 0;
}

// --data and --sequence: the records of a data merge.
struct TDataOptions {
    // Shared by render, print and check; Open chooses one record source from them and from the
    // document.
    QCommandLineOption Data{QStringLiteral("data"),
                            QStringLiteral("Merges the records of a CSV file (\"-\": standard "
                                           "input), one sheet a record or one label a record as "
                                           "the document's MergeMode says."),
                            QStringLiteral("CSV")};
    QCommandLineOption Sequence{QStringLiteral("sequence"),
                                QStringLiteral("Merges a number sequence, one record a number, "
                                               "e.g. 1:100 or 10:1000:10."),
                                QStringLiteral("FROM:TO[:STEP]")};
    // A flag that Open consults only when neither --data nor --sequence is given.
    QCommandLineOption AllowOutside{
        QStringLiteral("allow-outside-data"),
        QStringLiteral("Reads the data source the document names even where it lies outside the "
                       "document's folder (an absolute name, or one through \"..\").")};

    void AddTo(QCommandLineParser& Parser) const {
        Parser.addOptions({Data, Sequence, AllowOutside});
    }

    // The records asked for, else those the document names (relative to its folder), else none.
    std::unique_ptr<TDataSource> Open(const QCommandLineParser& Parser, const TReportPage& Page,
                                      const QString& Document) const {
        // Giving both options is refused before any file is opened.
        if (Parser.isSet(Data) && Parser.isSet(Sequence))
            throw TUsageError{QStringLiteral("Give --data or --sequence, not both")};
        // An explicit --data or --sequence takes precedence over the document's own source, and
        // the outside-folder check is not applied to it.
        if (Parser.isSet(Data))
            return OpenDataFile(Parser.value(Data));
        if (Parser.isSet(Sequence))
            return NumberSequence(Parser.value(Sequence));
        // The absolute folder of FILE, so for a relative FILE such as "labels/a.TSM" the
        // document's own relative source names resolve against that folder, not the working
        // directory.
        const QString Folder = QFileInfo(Document).absolutePath();
        // A document from elsewhere must not print any file of the user's onto labels.
        if (const QString Outside = DataSourceOutside(Page, Folder);
            !Outside.isEmpty() && !Parser.isSet(AllowOutside))
            Raise(Msg::DataSourceOutsideCli, {Outside.toStdString()});
        // Per the comment above, no source gives none; callers pass Data.get() straight on, so an
        // empty result reaches the run as a null pointer.
        return OpenPageSource(Page, Folder, true);
    }
};

// --start, --label-copies and --copies-from: where a run begins and how many of each label.
struct TRunCliOptions {
    // Options shared by render, print and check; Read turns them into the engine's TRunOptions.
    QCommandLineOption Start{QStringLiteral("start"),
                             QStringLiteral("Begins at label N of the first sheet, for a partly "
                                            "used sheet of labels."),
                             QStringLiteral("N")};
    QCommandLineOption LabelCopies{
        QStringLiteral("label-copies"),
        QStringLiteral("Prints each label N times, each copy on the next label (1 to %1).")
            .arg(MaxCopies),
        QStringLiteral("N")};
    QCommandLineOption CopiesFrom{QStringLiteral("copies-from"),
                                  QStringLiteral("Prints each record as many times as its "
                                                 "COLUMN says (0 to %1), each copy on the next "
                                                 "label.")
                                      .arg(MaxCopies),
                                  QStringLiteral("COLUMN")};

    void AddTo(QCommandLineParser& Parser) const {
        Parser.addOptions({Start, LabelCopies, CopiesFrom});
    }

    // Fields whose option is absent keep their TRunOptions defaults.
    TRunOptions Read(const QCommandLineParser& Parser) const {
        TRunOptions Options;
        // The two copy options are refused together before either value is parsed.
        if (Parser.isSet(LabelCopies) && Parser.isSet(CopiesFrom))
            throw TUsageError{QStringLiteral("Give --label-copies or --copies-from, not both")};
        // Parses as a 64-bit value, so a very large count still parses and can be clamped below.
        // "0", "-1" and non-numbers all throw.
        const auto Number = [&](const QCommandLineOption& Option, const char* Name) {
            bool Ok = false;
            const qlonglong Value = Parser.value(Option).toLongLong(&Ok);
            if (!Ok || Value < 1)
                throw TUsageError{
                    QStringLiteral("%1 needs a whole number from 1").arg(QLatin1String(Name))};
            return Value;
        };
        // No upper bound is applied to --start here.
        if (Parser.isSet(Start))
            Options.Start = Number(Start, "--start");
        // Past the range the run itself refuses it, with the limit in its message.
        if (Parser.isSet(LabelCopies))
            Options.Copies = static_cast<std::int32_t>(
                std::min<qlonglong>(Number(LabelCopies, "--label-copies"), MaxCopies + 1));
        // value returns an empty string when the option is absent, so CopiesFrom is empty unless
        // --copies-from is given; the column name is not checked here.
        Options.CopiesFrom = Parser.value(CopiesFrom);
        return Options;
    }
};

// Checks the arguments, dpi and output name before FILE is read. It then opens the record source
// against the document and hands everything to RenderPageFile, which does the writing.
int RunRender(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Draws the page of a document onto a sheet the size of its paper, every "
                       "item at its place through its own print path, with the page's frame, "
                       "and writes OUT as PDF, PNG or SVG (by its extension). With records, every "
                       "sheet they make: one PDF page a sheet, or one PNG or SVG file a sheet, "
                       "OUT with -1, -2 ... before the extension when there are more, numbered "
                       "as wide as the last (-01 ... -12). Every record is tried first; bad data "
                       "writes nothing. The files take their names only once every sheet is "
                       "written: a run that fails leaves the folder as it was. A run that would "
                       "leave sheets of an earlier run into OUT beside its own writes nothing "
                       "and names them, unless --force. A page of several labels fills each "
                       "label with the next record, or without records with copies of its "
                       "one label. The document is not changed: serial numbers continue only "
                       "after print."));
    // Defaults to 300, unlike barcode's ReferencePixelsPerInch.
    const QCommandLineOption Dpi = DpiOption(300);
    const QCommandLineOption Force(QStringLiteral("force"),
                                   QStringLiteral("Replaces an earlier run into OUT: its sheets "
                                                  "that the new run does not write over are "
                                                  "removed once the new ones are in place."));
    Parser.addOptions({Dpi, Force});
    const TDataOptions Records;
    Records.AddTo(Parser);
    const TRunCliOptions Run;
    Run.AddTo(Parser);
    Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .TSM document."));
    Parser.addPositionalArgument(QStringLiteral("OUT"), QStringLiteral("The file to write."));
    if (!ParseVerb(Parser, Arguments, "render"))
        return 0;
    const QStringList Values = Positionals(Parser, 2);
    const int Resolution = DpiValue(Parser, Dpi);
    // Checked before the document is read, so a wrong extension fails as a usage error without
    // opening FILE.
    RequireGraphicName(Values[1], "OUT must end in .pdf, .png or .svg");

    // A document that cannot be read throws TException, so the exit status is 1.
    const std::unique_ptr<TReportPage> Page = ReadDocument(Values[0]);
    // FILE's path is passed so that the document's relative data source resolves against its own
    // folder.
    const std::unique_ptr<TDataSource> Data = Records.Open(Parser, *Page, Values[0]);
    // --force selects esReplace, otherwise esRefuse. Run.Read is evaluated here, after the
    // document and records are opened, so a bad --start is reported only after those steps
    // succeed.
    RenderPageFile(*Page, Data.get(), Values[1], Resolution,
                   Parser.isSet(Force) ? esReplace : esRefuse, Run.Read(Parser));
    return 0;
}

// "N" or "FROM-TO" or "FROM-": the page range as the page stores it, 0 for an open end.
std::pair<std::int32_t, std::int32_t> ParsePages(const QString& Value) {
    // Traces: "3" gives {3,3}, "1-3" gives {1,3}, and "2-" gives {2,0}. "3-1" fails on To < From,
    // "-3" has an empty first part so OkFrom is false, and "1-2-3" has three parts.
    const QStringList Parts = Value.split(QLatin1Char('-'));
    bool OkFrom = false;
    // Starts true because a single number sets no To that could fail to parse.
    bool OkTo = true;
    const int From = Parts.value(0).toInt(&OkFrom);
    // A lone number is a one-page range: "5" gives From 5 and To 5.
    int To = From;
    if (Parts.size() == 2)
        To = Parts[1].isEmpty() ? 0 : Parts[1].toInt(&OkTo);
    if (Parts.size() > 2 || !OkFrom || !OkTo || From < 1 || To < 0 || (To != 0 && To < From) ||
        To > 9999)
        throw TUsageError{QStringLiteral("--pages needs FROM-TO, e.g. 1-3, 2- or 1")};
    return {From, To};
}

// --printer NAME on the page, a queue that must exist.
const QCommandLineOption PrinterOption(QStringLiteral("printer"),
                                       QStringLiteral("The printer to print on, by its name."),
                                       QStringLiteral("NAME"));

// The named queue, which must exist, or the default one when Name is empty.
QString CheckedPrinter(const QString& Name) {
    // An empty name, meaning the default printer, is returned without asking the spooler.
    if (Name.isEmpty())
        return Name;
    // Raises separate engine errors (exit 1) when no printer is installed and when the name
    // matches no queue.
    const std::vector<TPrinterQueue> Queues = SpoolerQueues();
    if (Queues.empty())
        Raise(Msg::NoPrinterInstalled);
    // PrinterIndex is negative when no queue has this name.
    if (PrinterIndex(Queues, Name) < 0)
        Raise(Msg::UnknownPrinter, {Name.toStdString()});
    return Name;
}

// The job id on standard output; a stopped printer is said on standard error, as the job waits.
void ReportSpooled(const TPrintOutcome& Outcome) {
    // The job id goes alone on its line to stdout so a script can capture it. The stopped note
    // goes to stderr and does not change the exit status.
    Print(stdout, QStringLiteral("%1\n").arg(Outcome.JobId));
    if (!Outcome.StoppedReason.isEmpty())
        Print(stderr, QString::fromStdString(
                          Format(Msg::PrintSentStopped,
                                 {Outcome.Printer.toStdString(), std::to_string(Outcome.JobId),
                                  Outcome.StoppedReason.toStdString()})) +
                          QLatin1Char('\n'));
}

// Has two paths. --calibration prints the sheet and returns. Otherwise the options are checked,
// the document is read, its settings are overridden for this run only, a check gate is set, the
// report is printed, and a changed next serial number is written back to FILE.
int RunPrint(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Prints the page of a document as the window's Print command does, on the "
                       "page's printer (the system's default) at that printer's resolution, on "
                       "the paper it takes for the page's, with the page's copies and page "
                       "range and the printer's calibration, and prints the spooler's job id "
                       "once the job is handed over. With records, every sheet they make, the "
                       "range counting sheets; every record is tried first, and bad data sends "
                       "nothing. A page of several labels fills each label with the next "
                       "record. A document that uses ${serial} keeps the number its next run "
                       "begins at once the job is handed over. "
                       "With --calibration, a calibration sheet instead of a document: "
                       "rulers and crosses 10 mm from the paper's edges, to read the printer's "
                       "offset off the paper."));
    // A reference to the file-scope option that check also registers.
    const QCommandLineOption& Printer = PrinterOption;
    const QCommandLineOption Copies(QStringLiteral("copies"),
                                    QStringLiteral("Number of copies, 1 to %1.").arg(MaxCopies),
                                    QStringLiteral("N"));
    const QCommandLineOption Pages(QStringLiteral("pages"),
                                   QStringLiteral("The page range, e.g. 1-3, 2- or 1."),
                                   QStringLiteral("FROM-TO"));
    const QCommandLineOption Calibration(
        QStringLiteral("calibration"),
        QStringLiteral("Prints the printer's calibration sheet on its current paper."));
    const QCommandLineOption NoCheck(
        QStringLiteral("no-check"),
        QStringLiteral("Prints without first checking that every barcode would scan."));
    Parser.addOptions({Printer, Copies, Pages, Calibration, NoCheck});
    const TDataOptions Records;
    Records.AddTo(Parser);
    const TRunCliOptions Run;
    Run.AddTo(Parser);
    Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .TSM document."));
    if (!ParseVerb(Parser, Arguments, "print"))
        return 0;
    // The calibration path takes no FILE: Positionals with a count of 0 refuses one. --copies,
    // --pages and the record options are not read on this path.
    if (Parser.isSet(Calibration)) {
        Positionals(Parser, 0);
        ReportSpooled(PrintCalibrationSheet(CheckedPrinter(Parser.value(Printer))));
        return 0;
    }
    const QString File = Positionals(Parser, 1).at(0);
    // 0 means --copies was not given, so the page's stored copies stay.
    std::int32_t CopyCount = 0;
    if (Parser.isSet(Copies)) {
        bool Ok = false;
        CopyCount = Parser.value(Copies).toInt(&Ok);
        // Out-of-range counts are refused here, unlike --label-copies, which is clamped and left
        // to the run.
        if (!Ok || CopyCount < 1 || CopyCount > MaxCopies)
            throw TUsageError{
                QStringLiteral("--copies needs a number from 1 to %1").arg(MaxCopies)};
    }
    // Parsed before the document is read, so a bad range never opens FILE.
    const auto Range =
        Parser.isSet(Pages) ? std::optional(ParsePages(Parser.value(Pages))) : std::nullopt;
    const std::unique_ptr<TReportPage> Page = ReadDocument(File);
    // A reference into the loaded page: the overrides below change only this in-memory copy, which
    // PrintReport then prints.
    TPagePrinterSettings& Settings = Page->PrinterSettings();
    if (Parser.isSet(Printer))
        Settings.PrinterName = CheckedPrinter(Parser.value(Printer)).toStdString();
    if (CopyCount != 0)
        Settings.Copies = CopyCount;
    if (Range) {
        Settings.FirstPage = Range->first;
        Settings.LastPage = Range->second;
    }
    // Read before Records.Open, so a bad --start or copy option fails before any data source is
    // opened.
    const TRunOptions Options = Run.Read(Parser);
    const std::unique_ptr<TDataSource> Data = Records.Open(Parser, *Page, File);
    // Under --no-check the gate is left without an Ask callback.
    TCheckGate Gate;
    if (!Parser.isSet(NoCheck))
        Gate.Ask = [](const std::vector<TItemCheck>& Checks, int) -> bool {
            for (const TItemCheck& Check : Checks)
                if (!Check.Passes())
                    Print(stderr, QString::fromStdString(CheckLine(Check)) + QLatin1Char('\n'));
            // The message receives the failure count and the total, for example "2" and "5" for
            // two failing items out of five.
            Raise(Msg::CheckRefusesPrint,
                  {std::to_string(CheckFailures(Checks)), std::to_string(Checks.size())});
        };
    const TPrintOutcome Outcome =
        PrintReport(*Page, nullptr, false, Data.get(), Options, File, Gate);
    ReportSpooled(Outcome);
    // Written back only when the run reports a next serial that differs from the one loaded;
    // otherwise FILE is left untouched.
    if (Outcome.NextSerial && *Outcome.NextSerial != Page->SerialNumber()) {
        // Read again: the printer, copies and range given here are this run's, not the
        // document's.
        const std::unique_ptr<TReportPage> Stored = ReadDocument(File);
        // The freshly read copy keeps its stored printer, copies and range; only the serial number
        // changes.
        Stored->SetSerialNumber(*Outcome.NextSerial);
        // Runs after ReportSpooled, so the job id is already on stdout even if this write throws
        // and the exit status becomes 1.
        WriteDocument(*Stored, File);
        // The note goes to stderr, which keeps stdout to the job id alone.
        Print(stderr, QString::fromStdString(
                          Format(Msg::NextSerialStored, {std::to_string(*Outcome.NextSerial)})) +
                          QLatin1Char('\n'));
    }
    return 0;
}

int RunPrinters(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Lists the installed printers, one a line: its name, the resolution a "
                       "print run draws at, \"default\" for the system's default printer, and "
                       "\"stopped\" with the reason for a printer that does not print now. "
                       "Fails when the print spooler is not running or does not answer."));
    if (!ParseVerb(Parser, Arguments, "printers"))
        return 0;
    // No positional arguments are accepted.
    Positionals(Parser, 0);
    // When the list is empty nothing is printed and the exit status is still 0.
    for (const TPrinterQueue& Queue : SpoolerQueues()) {
        TPrinterSettings Settings;
        // Each queue gets a fresh settings object; ReadQueue supplies the resolution shown.
        Settings.ReadQueue(Queue);
        // Gives "600" when both axes match and "600x300" when they differ.
        const QString Resolution =
            Settings.DotsPerInchX == Settings.DotsPerInchY
                ? QString::number(Settings.DotsPerInchX)
                : QStringLiteral("%1x%2").arg(Settings.DotsPerInchX).arg(Settings.DotsPerInchY);
        const QString Stopped = QueueStoppedReason(Queue);
        // Tab-separated, for example "Office\t600 dpi\tdefault". %3 and %4 are empty strings when
        // they do not apply, so no trailing tab is left.
        Print(stdout,
              QStringLiteral("%1\t%2 dpi%3%4\n")
                  .arg(Queue.Name, Resolution,
                       Queue.Default ? QStringLiteral("\tdefault") : QString(),
                       Stopped.isEmpty() ? QString() : QStringLiteral("\tstopped: ") + Stopped));
    }
    return 0;
}

// "X,Y" in millimetres.
TCalibration ParseOffset(const QString& Value) {
    // "1.5,-0.5" gives {1.5,-0.5}. Parts.value returns an empty string for a missing part, so
    // "1.5" alone fails on OkY without indexing past the end. "1,2,3" parses X and Y but fails the
    // size check.
    const QStringList Parts = Value.split(QLatin1Char(','));
    bool OkX = false;
    bool OkY = false;
    const double X = Parts.value(0).toDouble(&OkX);
    const double Y = Parts.value(1).toDouble(&OkY);
    if (Parts.size() != 2 || !OkX || !OkY)
        throw TUsageError{QStringLiteral("--offset needs X,Y in millimetres, e.g. 1.5,-0.5")};
    return {X, Y};
}

int RunCalibration(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Shows, or with --offset sets, how far every print on PRINTER is moved "
                       "right and down to make up for where the printer puts it, in "
                       "millimetres: \"X,Y\". The window's File > Printer calibration keeps the "
                       "same setting; print --calibration prints a sheet to read it off."));
    const QCommandLineOption Offset(QStringLiteral("offset"),
                                    QStringLiteral("The offset to keep, X,Y in millimetres "
                                                   "(0,0 takes it off)."),
                                    QStringLiteral("X,Y"));
    Parser.addOption(Offset);
    Parser.addPositionalArgument(QStringLiteral("PRINTER"), QStringLiteral("The printer's name."));
    if (!ParseVerb(Parser, Arguments, "calibration"))
        return 0;
    // An empty PRINTER passes CheckedPrinter unchecked; any other name must match an installed
    // queue.
    const QString Name = CheckedPrinter(Positionals(Parser, 1).at(0));
    // The offset is set first and then read back, so the line printed is what is stored now,
    // whether it was just set or not.
    if (Parser.isSet(Offset))
        SetCalibration(Name, ParseOffset(Parser.value(Offset)));
    const TCalibration Now = CalibrationOf(Name);
    // The casts select the double overload of arg, printed in its default format, for example
    // "1.5,-0.5".
    Print(stdout, QStringLiteral("%1,%2\n")
                      .arg(static_cast<double>(Now.OffsetX))
                      .arg(static_cast<double>(Now.OffsetY)));
    return 0;
}

// A check's outcomes as JSON: the resolution, and per item its name, the record it carried (0 for
// its own values), whether it would scan, whether a decoder read it back, its module and why not.
std::string CheckJson(const std::vector<TItemCheck>& Checks, int Dpi) {
    // ordered_json keeps keys in insertion order, so each item's object lists item, record, scans,
    // readBack, moduleMm and reasons in that order.
    nlohmann::ordered_json Items = nlohmann::ordered_json::array();
    for (const TItemCheck& Check : Checks)
        Items.push_back({{"item", Check.ItemName},
                         {"record", Check.Record},
                         {"scans", Check.Passes()},
                         {"readBack", Check.ReadBack},
                         {"moduleMm", std::round(Check.ModuleMm * 1000) / 1000},
                         {"reasons", Check.Reasons}});
    // dump(1) indents one space per level; a newline is appended for the terminal.
    return nlohmann::ordered_json{{"dpi", Dpi}, {"items", Items}}.dump(1) + "\n";
}

int RunCheck(const QStringList& Arguments) {
    QCommandLineParser Parser;
    Parser.setApplicationDescription(
        QStringLiteral("Checks that every barcode of a document would scan: each is drawn as the "
                       "print draws it at the printer's resolution, read back by a decoder and "
                       "measured (module, bars apart, quiet zones, paper, bar height). With "
                       "records, every label the run prints is checked with its record. One line "
                       "per item (and record); exit status 1 when one would not scan."));
    // Unlike DpiOption, this option has no default, so its absence selects the printer's
    // resolution.
    const QCommandLineOption Dpi(QStringLiteral("dpi"),
                                 QStringLiteral("The resolution, in dots per inch, instead of the "
                                                "printer's; no unprintable margin."),
                                 QStringLiteral("N"));
    const QCommandLineOption Json(QStringLiteral("json"), QStringLiteral("Prints JSON."));
    Parser.addOptions({Dpi, PrinterOption, Json});
    const TDataOptions Records;
    Records.AddTo(Parser);
    const TRunCliOptions Run;
    Run.AddTo(Parser);
    Parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A .TSM document."));
    if (!ParseVerb(Parser, Arguments, "check"))
        return 0;
    const QString File = Positionals(Parser, 1).at(0);
    if (Parser.isSet(Dpi) && Parser.isSet(PrinterOption))
        throw TUsageError{QStringLiteral("Give --dpi or --printer, not both")};
    // 0 marks that --dpi was not given; when it is given, DpiValue enforces the range 1 to 2400.
    const int Resolution = Parser.isSet(Dpi) ? DpiValue(Parser, Dpi) : 0;
    const TRunOptions Options = Run.Read(Parser);
    const std::unique_ptr<TReportPage> Page = ReadDocument(File);
    // Only the page in memory is changed; check never writes FILE.
    if (Parser.isSet(PrinterOption))
        Page->PrinterSettings().PrinterName =
            CheckedPrinter(Parser.value(PrinterOption)).toStdString();
    TCheckTarget Target;
    // With --dpi only Target.Dpi is set on a default target. Otherwise PrinterCheckTarget derives
    // the whole target from the page's printer.
    if (Resolution > 0)
        Target.Dpi = Resolution;
    else
        Target = PrinterCheckTarget(*Page);
    const std::unique_ptr<TDataSource> Data = Records.Open(Parser, *Page, File);
    const std::vector<TItemCheck> Checks = CheckRun(*Page, Data.get(), Target, Options);
    if (Parser.isSet(Json)) {
        // Target.Dpi is the resolution actually used, whichever way it was chosen.
        const std::string Out = CheckJson(Checks, Target.Dpi);
        std::fwrite(Out.data(), 1, Out.size(), stdout);
    } else {
        for (const TItemCheck& Check : Checks)
            Print(stdout, QString::fromStdString(CheckLine(Check)) + QLatin1Char('\n'));
    }
    // Any failing item gives exit status 1, the same status an engine error gives; the full report
    // has already been printed.
    return CheckFailures(Checks) == 0 ? 0 : ExitEngineError;
}

// One row of the verb table. main finds the row by Name, chooses the application kind from Draws,
// and calls Run with the arguments minus the verb.
struct TVerb {
    const char* Name;
    const char* Summary;
    bool Draws; // needs fonts and so a GUI application; pages alone need none
    // Returns the exit status. TUsageError and TException thrown from it are caught in main.
    int (*Run)(const QStringList&);
};

// The verbs as the general help lists them.
constexpr std::array<TVerb, 9> Verbs = {{
    {"encode", "print the module pattern, text and width of a barcode", false, RunEncode},
    {"barcode", "draw one barcode into a PNG, SVG or PDF file", true, RunBarcode},
    {"dump", "print the stored records of a document, as text or JSON", false, RunDump},
    {"build", "make a document from a JSON page description", false, RunBuild},
    {"render", "draw the page of a document into a PDF, PNG or SVG file", true, RunRender},
    {"print", "print the page of a document and show the spooler's job id", true, RunPrint},
    {"printers", "list the installed printers with their resolution", false, RunPrinters},
    {"calibration", "show or set a printer's print offset", false, RunCalibration},
    {"check", "tell whether every barcode of a document would scan, and why not", true, RunCheck},
}};

// Pads each name to 11 columns so the summaries line up, as in "encode     " followed by its
// summary. "calibration" is exactly 11 characters; leftJustified does not cut longer names.
QString GeneralHelp() {
    QString Text = QStringLiteral("Usage: tessmira-cli <verb> [options] [arguments]\n"
                                  "       tessmira-cli <verb> --help\n"
                                  "       tessmira-cli --version\n\nVerbs:\n");
    for (const TVerb& Verb : Verbs)
        Text += QStringLiteral("  %1  %2\n")
                    .arg(QString::fromLatin1(Verb.Name).leftJustified(11), Verb.Summary);
    return Text + ExitStatusHelp;
}

} // namespace

int main(int argc, char* argv[]) {
    // Standard error carries the tool's own messages and nothing else: Qt's notes about the
    // session (a missing runtime folder, fonts) would read as errors to a script.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Only argv[1] decides the verb, decoded in the local 8-bit encoding.
    const QString First = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const TVerb* Verb = nullptr;
    // No match leaves Verb null, which leads to --version, --help or a usage error below.
    for (const TVerb& Candidate : Verbs)
        if (First == QLatin1String(Candidate.Name))
            Verb = &Candidate;
    std::unique_ptr<QCoreApplication> App;
    // Only verbs marked Draws get a QGuiApplication. Unknown verbs, --help and --version use the
    // core application.
    if (Verb != nullptr && Verb->Draws) {
        // Drawing needs fonts, not a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        App = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        App = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("tessmira-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSMIRA_VERSION));

    if (Verb == nullptr) {
        if (First == QLatin1String("--version") || First == QLatin1String("-v")) {
            Print(stdout,
                  QStringLiteral("tessmira-cli %1\n").arg(QStringLiteral(TESSMIRA_VERSION)));
            return 0;
        }
        if (First == QLatin1String("--help") || First == QLatin1String("-h")) {
            Print(stdout, GeneralHelp());
            return 0;
        }
        // With no arguments only the general help is printed, to stderr. An unrecognised first
        // argument adds "Unknown verb: X" above it. Both end with exit status 2.
        Print(stderr,
              (First.isEmpty() ? QString() : QStringLiteral("Unknown verb: %1\n\n").arg(First)) +
                  GeneralHelp());
        return ExitUsage;
    }
    // Pages are made as on a screen of 96 pixels per inch, in the locale's units, and read
    // items by their stored class name.
    TSystemFacts Facts = SystemFacts();
    Facts.PixelsPerInch = ReferencePixelsPerInch;
    OverrideSystemFacts(&Facts);
    // The registration is a local of main, so it stays in place for the verb's whole run.
    const TStreamClassRegistration BarcodeItems(BarcodeItemClass());
    // Index 0 stays as the program name that QCommandLineParser skips; only the verb at index 1 is
    // removed.
    QStringList Arguments = QCoreApplication::arguments();
    Arguments.removeAt(1); // the verb's parser sees "tessmira-cli <options> <arguments>"
    // Only TUsageError and TException are caught. A usage error prints the verb, its message and a
    // --help hint and exits 2; an engine error prints what() and exits 1.
    try {
        return Verb->Run(Arguments);
    } catch (const TUsageError& Error) {
        Print(stderr, QStringLiteral("tessmira-cli %1: %2\nTry 'tessmira-cli %1 --help'.\n")
                          .arg(QLatin1String(Verb->Name), Error.Message));
        return ExitUsage;
    } catch (const TException& Error) {
        Print(stderr, QString::fromUtf8(Error.what()) + QLatin1Char('\n'));
        return ExitEngineError;
    }
}
