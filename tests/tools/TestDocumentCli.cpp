// tessmira-cli dump, build and render, run as the user runs them: documents made from JSON, shown
// again as JSON and rebuilt byte for byte, and pages drawn and read back with a real decoder.

#include "../barcode/Decode.h"
#include "../common/FolderEntries.h"
#include "../document/WorkedExample.h"
#include "CliRun.h"

#include "common/Rounding.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

QByteArray Contents(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// Builds a document from JSON and fails the test when the tool refuses it.
QByteArray Build(const QTemporaryDir& Dir, const QString& Name, const QByteArray& Json) {
    const QString Path = Dir.filePath(Name);
    const TCliRun Run = RunCli({QStringLiteral("build"), QStringLiteral("-"), Path}, Json);
    EXPECT_EQ(Run.ExitCode, 0) << Name.toStdString() << ": " << Run.Err.toStdString();
    return Contents(Path);
}

QByteArray Compact(const QJsonObject& Object) {
    return QJsonDocument(Object).toJson(QJsonDocument::Compact);
}

// One item per symbology that zbar reads, with the text zbar and ZXing give back for it: retail
// codes with their check digit, UPC-A and UPC-E as zbar's 13 digits (from the engine's decode
// tests) and as ZXing's 12 and 8; Code 128 C and interleaved 2 of 5 with the leading 0 the engine
// pads to an even count; Codabar with the start and stop characters A and B the engine adds,
// which zbar reports and ZXing drops. 40156 in Codabar is the symbol that did not scan when
// its modules were stretched to fractions of a dot.
struct TDecodable {
    const char* Type;
    const char* Text;
    bool Checksum;
    const char* Decoded;
    const char* ZXing;
};
const TDecodable Decodables[] = {
    {"bcCodeEAN13", "400638133393", true, "4006381333931", "4006381333931"},
    {"bcCodeEAN8", "1234567", true, "12345670", "12345670"},
    {"bcCodeUPC_A", "03600029145", true, "0036000291452", "036000291452"},
    {"bcCodeUPC_E0", "9876540", true, "0098760000057", "09876547"},
    {"bcCode128A", "HELLO_123 !", false, "HELLO_123 !", "HELLO_123 !"},
    {"bcCode128B", "Tessmira 128b~", false, "Tessmira 128b~", "Tessmira 128b~"},
    {"bcCode128C", "12345", false, "012345", "012345"},
    {"bcCode39", "CODE39-TEST", false, "CODE39-TEST", "CODE39-TEST"},
    {"bcCode39Extended", "TCU-000014", false, "TCU-000014", "TCU-000014"},
    {"bcCode93", "TEST", false, "TEST", "TEST"},
    {"bcCode93Extended", "Hello, World-2.0!", false, "Hello, World-2.0!", "Hello, World-2.0!"},
    {"bcCode_2_5_interleaved", "12345", false, "012345", "012345"},
    {"bcCodeCodabar", "123-45$6", false, "A123-45$6B", "123-45$6"},
    {"bcCodeCodabar", "40156", false, "A40156B", "40156"},
};

} // namespace

// The worked example from JSON: a new page with one item inserted as the command inserts it.
// build, dump and encode need no display and no platform plugin (one that does not exist would
// stop any GUI application at its start): the page is no widget.
TEST(DocumentCli, BuildMakesTheWorkedExample) {
    QTemporaryDir Dir;
    const QStringList NoDisplay{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
    QProcessEnvironment NoPlugin;
    NoPlugin.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("none-such"));
    const QString Path = Dir.filePath(QStringLiteral("example.TSM"));
    const TCliRun Built = RunCli({QStringLiteral("build"), QStringLiteral("-"), Path},
                                 R"({"items": [{"class": "TQRepBarcode"}]})", NoPlugin, NoDisplay);
    EXPECT_EQ(Built.ExitCode, 0) << Built.Err.toStdString();
    const QByteArray Example = Contents(Path);
    EXPECT_EQ(Example.size(), 1424);
    EXPECT_EQ(Example.toStdString(), ExampleStream(ExamplePageRecords, {ExampleItemRecords}));
    const TCliRun Encoded =
        RunCli({QStringLiteral("encode"), QStringLiteral("400638133393")}, {}, NoPlugin, NoDisplay);
    EXPECT_EQ(Encoded.ExitCode, 0) << Encoded.Err.toStdString();

    const TCliRun Text = RunCli({QStringLiteral("dump"), Path}, {}, NoPlugin, NoDisplay);
    EXPECT_EQ(Text.ExitCode, 0);
    const QList<QByteArray> Lines = Text.Out.split('\n');
    ASSERT_GT(Lines.size(), 60);
    EXPECT_EQ(Lines[0], "class = TQuickRep");
    EXPECT_EQ(Lines[1], "Left = 0");
    EXPECT_TRUE(Lines.contains("Page.Values = (100, 2970, 100, 2100, 100, 100, 0)"));
    EXPECT_TRUE(Lines.contains("items[0].class = TQRepBarcode"));
    EXPECT_TRUE(Lines.contains("items[0].BarcodeType = bcCodeEAN13"));
    // 50 and 100 pixels at 96 per inch in tenths of a millimetre, with every digit they need.
    const auto Sizes = std::find_if(Lines.begin(), Lines.end(), [](const QByteArray& Line) {
        return Line.startsWith("items[0].Size.Values = ");
    });
    ASSERT_NE(Sizes, Lines.end());
    EXPECT_TRUE(QRegularExpression(R"(^items\[0\]\.Size\.Values = \((132\.291666666666666\d*, ){3})"
                                   R"(264\.583333333333333\d*\)$)")
                    .match(QString::fromLatin1(*Sizes))
                    .hasMatch())
        << Sizes->toStdString();
}

// dump --json then build gives back every document this program writes, byte for byte.
TEST(DocumentCli, DumpJsonThenBuildReproducesTheDocument) {
    QTemporaryDir Dir;
    std::vector<std::pair<QString, QByteArray>> Pages;
    Pages.emplace_back(QStringLiteral("example"), R"({"items": [{"class": "TQRepBarcode"}]})");

    // All 23 symbologies with the four angles in turn, titles and own fonts, in a grid.
    QJsonArray Items;
    const char* Types[] = {"bcCode_2_5_interleaved",
                           "bcCode_2_5_industrial",
                           "bcCode_2_5_matrix",
                           "bcCode39",
                           "bcCode39Extended",
                           "bcCode128A",
                           "bcCode128B",
                           "bcCode128C",
                           "bcCode93",
                           "bcCode93Extended",
                           "bcCodeMSI",
                           "bcCodePostNet",
                           "bcCodeCodabar",
                           "bcCodeEAN8",
                           "bcCodeEAN13",
                           "bcCodeUPC_A",
                           "bcCodeUPC_E0",
                           "bcCodeUPC_E1",
                           "bcCodeUPC_Supp2",
                           "bcCodeUPC_Supp5",
                           "bcCodeEAN128A",
                           "bcCodeEAN128B",
                           "bcCodeEAN128C"};
    const char* Angles[] = {"ba0", "ba90", "ba180", "ba270"};
    for (int I = 0; I < 23; ++I) {
        QJsonObject Properties{{"BarcodeType", Types[I]},
                               {"Angle", Angles[I % 4]},
                               {"TitleRow1", QStringLiteral("Fach %1 \u00E9t\u00E9").arg(I)},
                               {"Checksum", I % 2 == 0}};
        if (I % 3 == 0) {
            Properties.insert("TitleRow2", "\u20AC 4,99");
            Properties.insert("Font.Name", "DejaVu Sans");
            Properties.insert("Font.Height", -16);
            Properties.insert("Font.Style", QJsonArray{"fsBold", "fsItalic"});
        }
        if (I % 4 == 1) {
            Properties.insert("Color", "clYellow");
            Properties.insert("ColorBar", "clNavy");
            Properties.insert("Modul", 2);
            Properties.insert("Ratio", 2.5);
        }
        if (I % 5 == 2) {
            Properties.insert("Frame.DrawTop", true);
            Properties.insert("Frame.DrawLeft", true);
            Properties.insert("Frame.Width", 2);
            Properties.insert("Frame.Color", "clRed");
        }
        Items.append(
            QJsonObject{{"class", "TQRepBarcode"},
                        {"properties", Properties},
                        {"bounds", QJsonArray{10 + 190 * (I % 4), 10 + 130 * (I / 4), 180, 120}}});
    }
    Pages.emplace_back(QStringLiteral("symbologies"), Compact(QJsonObject{{"items", Items}}));

    // A Letter landscape page in inches with a frame, a Custom page, named items and a title.
    Pages.emplace_back(
        QStringLiteral("letter"),
        Compact(QJsonObject{
            {"properties", QJsonObject{{"Page.PaperSize", "Letter"},
                                       {"Page.Orientation", "poLandscape"},
                                       {"Units", "Inches"},
                                       {"Frame.DrawBottom", true},
                                       {"Frame.Style", "psDash"},
                                       {"ReportTitle", "Regal 7"},
                                       {"Description.Strings", QJsonArray{"eins", "zwei"}}}},
            {"items", QJsonArray{QJsonObject{
                          {"name", "Price1"},
                          {"properties", QJsonObject{{"BarcodeText", "123"}, {"Checksum", false}}},
                          {"bounds", QJsonArray{300, 200, 250, 90}}}}}}));
    Pages.emplace_back(
        QStringLiteral("custom"),
        Compact(QJsonObject{
            {"properties", QJsonObject{{"Page.PaperSize", "Custom"},
                                       {"Page.Values", QJsonArray{50, 600, 50, 1000, 50, 50, 0}},
                                       {"SnapToGrid", false},
                                       {"GridStep", 2.5}}},
            {"items", QJsonArray{QJsonObject{{"bounds", QJsonArray{5, 5, 120, 40}}},
                                 QJsonObject{{"properties", QJsonObject{{"Tag", 4}}}}}}}));

    // A data merge: the page's mode and source, an item's field and a title's placeholder.
    Pages.emplace_back(
        QStringLiteral("merge"),
        Compact(QJsonObject{
            {"properties", QJsonObject{{"MergeMode", "mmRecordPerItem"},
                                       {"DataSource", "data/shelf labels.csv"}}},
            {"items", QJsonArray{QJsonObject{
                          {"properties", QJsonObject{{"DataField", "sku"},
                                                     {"TitleRow1", "${name} ${#:6}"}}}}}}}));

    for (const auto& [Name, Json] : Pages) {
        const QByteArray Original = Build(Dir, Name + ".TSM", Json);
        ASSERT_FALSE(Original.isEmpty()) << Name.toStdString();
        const TCliRun Dump =
            RunCli({QStringLiteral("dump"), QStringLiteral("--json"), Dir.filePath(Name + ".TSM")});
        ASSERT_EQ(Dump.ExitCode, 0) << Dump.Err.toStdString();
        EXPECT_FALSE(QJsonDocument::fromJson(Dump.Out).isNull()) << Name.toStdString();
        const QByteArray Again = Build(Dir, Name + "-again.TSM", Dump.Out);
        EXPECT_EQ(Again, Original) << Name.toStdString();
    }
}

// Unreadable files and descriptions end in the reader's messages, on stderr only.
TEST(DocumentCli, FailuresPrintOnlyTheReadersMessage) {
    QTemporaryDir Dir;
    const QString Damaged = Dir.filePath(QStringLiteral("damaged.TSM"));
    {
        QFile File(Damaged);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write("TPF1");
    }
    const TCliRun Dump = RunCli({QStringLiteral("dump"), QStringLiteral("--json"), Damaged});
    EXPECT_EQ(Dump.ExitCode, 1);
    EXPECT_TRUE(Dump.Out.isEmpty());
    EXPECT_TRUE(Dump.Err.endsWith(QStringLiteral("Invalid stream format\n")))
        << Dump.Err.toStdString();

    const struct {
        QByteArray Json;
        const char* Error;
    } Cases[] = {
        {R"({"items": [{}, {"class": "TQRMemo"}]})", "items[1]: Class TQRMemo not found\n"},
        {R"({"items": [{"properties": {"Foo": 1}}]})",
         "items[0]: Error reading TQRepBarcode.Foo: Property Foo does not exist\n"},
        {R"({"items": [{"properties": {"BarcodeText": "12a"}}]})",
         "items[0]: Error reading TQRepBarcode.BarcodeText: Barcode must be numeric\n"},
        {R"({"properties": {"Page.Values": [1, 2, 3, 4, 5, 6]}})",
         "Error reading TQuickRep.Page.Values: Invalid property value\n"},
        {R"({"properties": {"Units": "Furlongs"}})",
         "Error reading TQuickRep.Units: Invalid property value\n"},
        {R"({"items": [)", "Invalid page description: unexpected end at offset 11\n"},
    };
    for (const auto& Case : Cases) {
        const QString Out = Dir.filePath(QStringLiteral("never.TSM"));
        const TCliRun Run = RunCli({QStringLiteral("build"), QStringLiteral("-"), Out}, Case.Json);
        EXPECT_EQ(Run.ExitCode, 1) << Case.Json.toStdString();
        EXPECT_TRUE(Run.Err.endsWith(QString::fromUtf8(Case.Error))) << Run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(Out));
    }
}

// A page with one item of each symbology that zbar reads, at Modul 1 in items of 360 by 60
// pixels, drawn at a label printer's 203 dpi, 300 and 600 dpi: every barcode is read by zbar and
// ZXing where its item stands on the sheet, and nothing is found between the items.
TEST(DocumentCli, RenderedPageDecodesItemByItem) {
    QTemporaryDir Dir;
    // Written by hand: the type must come before the text, which setting the type clears, and
    // QJsonObject would sort the names.
    QByteArray Items;
    const int Count = static_cast<int>(std::size(Decodables));
    for (int I = 0; I < Count; ++I) {
        const TDecodable& D = Decodables[I];
        Items += QStringLiteral(R"(%1{"properties": {"BarcodeType": "%2", "BarcodeText": "%3", )"
                                R"("Checksum": %4}, "bounds": [40, %5, 360, 60]})")
                     .arg(I == 0 ? "" : ", ", D.Type, D.Text, D.Checksum ? "true" : "false")
                     .arg(20 + 82 * I)
                     .toUtf8();
    }
    Build(Dir, QStringLiteral("decodable.TSM"), "{\"items\": [" + Items + "]}");
    QImageReader::setAllocationLimit(512); // megabytes: A4 at 600 dpi is 139
    for (const int Dpi : {203, 300, 600}) {
        const QString Png = Dir.filePath(QStringLiteral("decodable.png"));
        const TCliRun Render =
            RunCli({QStringLiteral("render"), QStringLiteral("--dpi"), QString::number(Dpi),
                    Dir.filePath(QStringLiteral("decodable.TSM")), Png});
        ASSERT_EQ(Render.ExitCode, 0) << Render.Err.toStdString();
        const QImage Sheet(Png);
        // A4: 210 by 297 mm.
        ASSERT_EQ(Sheet.size(), QSize(RoundToInt(210 / 25.4 * Dpi), RoundToInt(297 / 25.4 * Dpi)));
        // Screen pixels (96 per inch) to sheet pixels.
        const auto Device = [Dpi](int Pixels) { return Pixels * Dpi / 96; };
        for (int I = 0; I < Count; ++I) {
            const QRect Item(Device(40) - Dpi / 10, Device(20 + 82 * I) - Dpi / 15,
                             Device(360) + Dpi / 5, Device(60) + Dpi / 7);
            const QImage Around = Sheet.copy(Item);
            EXPECT_EQ(DecodeImage(Around), std::vector<std::string>{Decodables[I].Decoded})
                << Decodables[I].Type << " " << Decodables[I].Text << " at " << Dpi;
            EXPECT_EQ(DecodeImageZXing(Around), std::vector<std::string>{Decodables[I].ZXing})
                << Decodables[I].Type << " " << Decodables[I].Text << " at " << Dpi;
        }
        // The gaps between the items hold nothing.
        EXPECT_TRUE(
            DecodeImage(Sheet.copy(0, Device(20 + 82 * Count), Sheet.width(), Dpi)).empty());
    }
}

namespace {

// A4 with 30 places of 140 by 90 pixels, 5 across and 6 down, each a Code 128 B item bound to
// Field; Mode the page's merge mode.
QByteArray LabelSheet(const char* Mode, const char* Field, int Places) {
    QByteArray Items;
    for (int I = 0; I < Places; ++I)
        Items += QStringLiteral(R"(%1{"properties": {"BarcodeType": "bcCode128B", )"
                                R"("DataField": "%2"}, "bounds": [%3, %4, 140, 90]})")
                     .arg(I == 0 ? "" : ", ", Field)
                     .arg(20 + 150 * (I % 5))
                     .arg(20 + 180 * (I / 5))
                     .toUtf8();
    return QStringLiteral(R"({"properties": {"MergeMode": "%1"}, "items": [)").arg(Mode).toUtf8() +
           Items + "]}";
}

QByteArray Lines(const QByteArray& Header, int Count, const char* Format) {
    QByteArray Csv = Header + "\n";
    for (int I = 1; I <= Count; ++I)
        Csv += QString::asprintf(Format, I).toUtf8() + "\n";
    return Csv;
}

} // namespace

// Records into sheets: record per page gives a PDF page a record, record per item a PNG a sheet
// of 30 labels with the last sheet's unused places empty, a sequence numbers the labels, and
// twelve PNG sheets are numbered -01 to -12, as pdftoppm numbers twelve pages, so that they sort
// in order. Every label is read back by zbar at its place, in record order.
TEST(DocumentCli, MergedSheetsDecodeRecordByRecord) {
    QTemporaryDir Dir;
    const struct {
        const char* Name;
        QByteArray Page;
        QStringList Source; // the render's options; "CSV" is replaced by the file of Data
        QByteArray Data;
        bool Pdf;
        int Sheets;
        int Width; // digits of the sheet numbers
        int Places;
        std::function<QString(int)> Label; // the text of the Nth label, 1-based
    } Cases[] = {
        {"7 records, one a page",
         LabelSheet("mmRecordPerPage", "sku", 1),
         {"--data", "CSV"},
         Lines("sku,name", 7, "SKU-%d,x"),
         true,
         7,
         1,
         1,
         [](int N) { return QStringLiteral("SKU-%1").arg(N); }},
        {"65 records on 30 places, from standard input",
         LabelSheet("mmRecordPerItem", "sku", 30),
         {"--data", "-"},
         Lines("sku", 65, "R%02d"),
         false,
         3,
         1,
         30,
         [](int N) {
             return N <= 65 ? QStringLiteral("R%1").arg(N, 2, 10, QLatin1Char('0')) : QString();
         }},
        {"a sequence 1 to 100",
         LabelSheet("mmRecordPerItem", "#", 30),
         {"--sequence", "1:100"},
         {},
         false,
         4,
         1,
         30,
         [](int N) { return N <= 100 ? QString::number(N) : QString(); }},
        {"a sequence 1 to 12, one a sheet",
         LabelSheet("mmRecordPerPage", "#", 1),
         {"--sequence", "1:12"},
         {},
         false,
         12,
         2,
         1,
         [](int N) { return QString::number(N); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Build(Dir, QStringLiteral("labels.TSM"), Case.Page);
        const QString Csv = Dir.filePath(QStringLiteral("records.csv"));
        QFile(Csv).remove();
        if (!Case.Data.isEmpty() && Case.Source.at(1) == QLatin1String("CSV")) {
            QFile File(Csv);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write(Case.Data);
        }
        QStringList Source = Case.Source;
        Source.replaceInStrings(QStringLiteral("CSV"), Csv);
        const QString Out =
            Dir.filePath(Case.Pdf ? QStringLiteral("out.pdf") : QStringLiteral("out.png"));
        const TCliRun Render = RunCli(
            QStringList{QStringLiteral("render"), QStringLiteral("--dpi"), QStringLiteral("150"),
                        Dir.filePath(QStringLiteral("labels.TSM")), Out} +
                Source,
            Source.at(1) == QLatin1String("-") ? Case.Data : QByteArray());
        ASSERT_EQ(Render.ExitCode, 0) << Render.Err.toStdString();
        EXPECT_TRUE(Render.Err.isEmpty() || !Render.Err.contains(QLatin1String("Record")));
        if (Case.Pdf) {
            QProcess Pages;
            Pages.start(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"), Out,
                         Dir.filePath(QStringLiteral("out"))});
            ASSERT_TRUE(Pages.waitForFinished(60000));
        }
        for (int Sheet = 1; Sheet <= Case.Sheets + 1; ++Sheet) {
            const QString Name = Dir.filePath(
                QStringLiteral("out-%1.png").arg(Sheet, Case.Width, 10, QLatin1Char('0')));
            // As many sheets as the records need, and not one more.
            ASSERT_EQ(QFile::exists(Name), Sheet <= Case.Sheets) << Sheet;
            if (Sheet > Case.Sheets)
                break;
            const QImage Image(Name);
            for (int Place = 0; Place < Case.Places; ++Place) {
                const auto At = [](int Pixels) { return Pixels * 150 / 96; };
                const QImage Label = Image.copy(At(10 + 150 * (Place % 5)),
                                                At(10 + 180 * (Place / 5)), At(160), At(110));
                const QString Text = Case.Label((Sheet - 1) * Case.Places + Place + 1);
                EXPECT_EQ(DecodeImage(Label), Text.isEmpty()
                                                  ? std::vector<std::string>{}
                                                  : std::vector<std::string>{Text.toStdString()})
                    << "sheet " << Sheet << " place " << Place;
            }
            QFile::remove(Name);
        }
    }
}

namespace {

// A label stock as its maker publishes it, in tenths of a millimetre: the sheet, the first label's
// corner, the label's size, the pitch from one label to the next, the count.
struct TStock {
    const char* Paper; // "A4", "Letter" or "Custom" (a roll, one label a page)
    double Width, Length, Left, Top, LabelWidth, LabelHeight, ColumnPitch, RowPitch;
    int Columns, Rows;
};
constexpr double Inch = 254;
// Avery L7160 (A4, 21 labels of 63.5 x 38.1 mm), Avery 5160 (Letter, 30 labels of 2 5/8 x 1 in),
// a 4 x 6 in thermal roll.
constexpr TStock L7160{"A4", 2100, 2970, 72.5, 151.5, 635, 381, 660, 381, 3, 7};
constexpr TStock Avery5160{
    "Letter", 8.5 * Inch, 11 * Inch, 0.1875 * Inch, 0.5 * Inch, 2.625 * Inch, Inch, 2.75 * Inch,
    Inch,     3,          10};
constexpr TStock Roll4x6{"Custom", 4 * Inch, 6 * Inch, 0, 0, 4 * Inch, 6 * Inch, 0, 0, 1, 1};

// A page of Stock's labels filled in Order, with a Code 128 B item bound to Field 4 mm inside the
// first label and 3 mm short of its right and bottom edges.
QByteArray StockPage(const TStock& S, const char* Order, const char* Field) {
    const double Right = S.Width - S.Left - (S.Columns - 1) * S.ColumnPitch - S.LabelWidth;
    const double Bottom = S.Length - S.Top - (S.Rows - 1) * S.RowPitch - S.LabelHeight;
    QJsonObject Page{{"Page.PaperSize", S.Paper},
                     {"Page.Columns", S.Columns},
                     {"LabelRows", S.Rows},
                     {"LabelRowSpace", S.Rows > 1 ? S.RowPitch - S.LabelHeight : 0},
                     {"LabelOrder", Order},
                     {"Page.Values", QJsonArray{Bottom, S.Length, S.Top, S.Width, S.Left, Right,
                                                S.Columns > 1 ? S.ColumnPitch - S.LabelWidth : 0}}};
    const QJsonObject Item{
        {"class", "TQRepBarcode"},
        {"properties", QJsonObject{{"BarcodeType", "bcCode128B"},
                                   {"DataField", Field},
                                   {"Size.Values", QJsonArray{S.LabelHeight - 70, S.Left + 40,
                                                              S.Top + 40, S.LabelWidth - 70}}}}};
    return Compact(QJsonObject{{"properties", Page}, {"items", QJsonArray{Item}}});
}

// Where the Index-th label of a sheet stands, in pixels at Dpi, by the stock's own figures.
QRect StockCell(const TStock& S, bool ByColumn, int Index, int Dpi) {
    const int Column = ByColumn ? Index / S.Rows : Index % S.Columns;
    const int Row = ByColumn ? Index % S.Rows : Index / S.Columns;
    const auto Px = [Dpi](double Native) { return static_cast<int>(Native * Dpi / Inch + 0.5); };
    const double Left = S.Left + Column * S.ColumnPitch;
    const double Top = S.Top + Row * S.RowPitch;
    return QRect(QPoint(Px(Left), Px(Top)),
                 QPoint(Px(Left + S.LabelWidth) - 1, Px(Top + S.LabelHeight) - 1));
}

// The pixels of Image darker than mid grey that lie in none of Cells, grown by a pixel.
int InkOutside(const QImage& Image, const std::vector<QRect>& Cells) {
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (qGray(Image.pixel(X, Y)) < 128 &&
                std::none_of(Cells.begin(), Cells.end(), [X, Y](const QRect& Cell) {
                    return Cell.adjusted(-1, -1, 1, 1).contains(X, Y);
                }))
                ++Count;
    return Count;
}

// The day Days from today: as yyMMdd, and as the short date of German (dd.MM.yy) and of American
// English (M/d/yy), the patterns of the Unicode locale data.
enum TDayAs : std::uint8_t { daYyMmDd, daGerman, daAmerican };
QString DayFromToday(int Days, TDayAs As) {
    const QDate Day = QDate::currentDate().addDays(Days);
    const int Y = Day.year() % 100;
    switch (As) {
    case daYyMmDd:
        return QString::asprintf("%02d%02d%02d", Y, Day.month(), Day.day());
    case daGerman:
        return QString::asprintf("%02d.%02d.%02d", Day.day(), Day.month(), Y);
    case daAmerican:
        return QString::asprintf("%d/%d/%02d", Day.month(), Day.day(), Y);
    }
    return {};
}

} // namespace

// Label sheets as their makers publish them, filled by render into a 300 dpi PNG and a PDF: every
// label's symbol is read back by zbar within that label's cell, measured from the sheet's edge by
// the stock's own figures, with the record it should carry in the order asked for, and no ink
// lies outside the cells.
TEST(DocumentCli, LabelSheetsCarryTheirRecordsInOrder) {
    QTemporaryDir Dir;
    // Copies 2, 1, 3 over and over: each record as many labels in a row.
    std::vector<QString> Copied;
    for (int Record = 1; Record <= 10; ++Record)
        for (int Copy = 0; Copy < std::array{2, 1, 3}[std::size_t(Record - 1) % 3]; ++Copy)
            Copied.push_back(QStringLiteral("R%1").arg(Record));
    const struct {
        const char* Name;
        const TStock& Stock;
        bool ByColumn;
        const char* Field;
        QByteArray Data; // none: no data source
        QStringList Options;
        const char* Locale;
        int Sheets;
        std::function<QString(int)> Label; // the text of the Nth label (from 0), empty for none
    } Cases[] = {
        {"L7160, 10 records from the 5th label",
         L7160,
         false,
         "sku",
         Lines("sku", 10, "L-%02d"),
         {"--start", "5"},
         "C.UTF-8",
         1,
         [](int N) {
             return N >= 4 && N < 14 ? QStringLiteral("L-%1").arg(N - 3, 2, 10, QLatin1Char('0'))
                                     : QString();
         }},
        {"Avery 5160 down the columns, copies from a column",
         Avery5160,
         true,
         "sku",
         "sku,qty\nR1,2\nR2,1\nR3,3\nR4,2\nR5,1\nR6,3\nR7,2\nR8,1\nR9,3\nR10,2\n",
         {"--copies-from", "qty"},
         "C.UTF-8",
         1,
         [&Copied](int N) { return N < int(Copied.size()) ? Copied[std::size_t(N)] : QString(); }},
        {"a 4 x 6 in roll, joined fields, two copies of each",
         Roll4x6,
         false,
         "${sku}-${lot}",
         "sku,lot\nA1,7\nB2,8\nC3,9\n",
         {"--label-copies", "2"},
         "C.UTF-8",
         6,
         [](int N) {
             return QStringList{"A1-7", "B2-8", "C3-9"}.at(N / 2);
         }},
        // The locale's short date: day first in German, month first in American English.
        {"a roll of dates in German",
         Roll4x6,
         false,
         "${date+30:yyMMdd}/${date}",
         {},
         {},
         "de_DE.UTF-8",
         1,
         [](int) { return DayFromToday(30, daYyMmDd) + '/' + DayFromToday(0, daGerman); }},
        {"a roll of dates in American English",
         Roll4x6,
         false,
         "${date+30:yyMMdd}/${date}",
         {},
         {},
         "en_US.UTF-8",
         1,
         [](int) { return DayFromToday(30, daYyMmDd) + '/' + DayFromToday(0, daAmerican); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Document = Dir.filePath(QStringLiteral("labels.TSM"));
        Build(Dir, QStringLiteral("labels.TSM"),
              StockPage(Case.Stock, Case.ByColumn ? "loColumns" : "loRows", Case.Field));
        QStringList Options = Case.Options;
        if (!Case.Data.isEmpty()) {
            QFile Csv(Dir.filePath(QStringLiteral("records.csv")));
            ASSERT_TRUE(Csv.open(QIODevice::WriteOnly));
            Csv.write(Case.Data);
            Options << QStringLiteral("--data") << Csv.fileName();
        }
        QProcessEnvironment Locale;
        Locale.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(Case.Locale));
        for (const char* Format : {"png", "pdf"}) {
            const QString Out = Dir.filePath(QStringLiteral("sheet.%1").arg(Format));
            const TCliRun Render = RunCli(
                QStringList{QStringLiteral("render"), QStringLiteral("--force"), Document, Out} +
                    Options,
                {}, Locale);
            ASSERT_EQ(Render.ExitCode, 0) << Render.Err.toStdString();
            if (QLatin1String(Format) == QLatin1String("pdf")) {
                QProcess Pages;
                Pages.start(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                             Out, Dir.filePath(QStringLiteral("sheet"))});
                ASSERT_TRUE(Pages.waitForFinished(60000));
            }
            const int Cells = Case.Stock.Columns * Case.Stock.Rows;
            for (int Sheet = 1; Sheet <= Case.Sheets; ++Sheet) {
                const QString Name =
                    Case.Sheets == 1 && QLatin1String(Format) == QLatin1String("png")
                        ? Out
                        : Dir.filePath(QStringLiteral("sheet-%1.png").arg(Sheet));
                const QImage Image(Name);
                ASSERT_FALSE(Image.isNull()) << Format << " sheet " << Sheet;
                std::vector<QRect> Rects;
                for (int Cell = 0; Cell < Cells; ++Cell) {
                    Rects.push_back(StockCell(Case.Stock, Case.ByColumn, Cell, 300));
                    const QString Text = Case.Label((Sheet - 1) * Cells + Cell);
                    EXPECT_EQ(DecodeImage(Image.copy(Rects.back())),
                              Text.isEmpty() ? std::vector<std::string>{}
                                             : std::vector<std::string>{Text.toStdString()})
                        << Format << " sheet " << Sheet << " label " << Cell + 1;
                }
                EXPECT_EQ(InkOutside(Image, Rects), 0) << Format << " sheet " << Sheet;
                QFile::remove(Name);
            }
        }
    }
}

// Bad data prints nothing: the first failure's message alone, exit status 1, and the output
// file as it was before.
TEST(DocumentCli, BadRecordsWriteNothing) {
    QTemporaryDir Dir;
    Build(Dir, QStringLiteral("ean.TSM"),
          R"({"items": [{"properties": {"BarcodeType": "bcCodeEAN13", "DataField": "ean", )"
          R"("TitleRow1": "${name}"}}]})");
    const struct {
        QByteArray Data;
        const char* Error;
    } Cases[] = {
        // EAN-13 takes digits only (the engine's message, as build reports it above).
        {"ean,name\n400638133393,a\n40063813339X,b\n",
         "Record 2 (line 3), column \"ean\": Barcode must be numeric\n"},
        // The quoted field's line break moves the next record down a line.
        {"ean,name\n400638133393,\"a\nb\"\n4006381333931,c\n1x,d\n",
         "Record 3 (line 5), column \"ean\": Barcode must be numeric\n"},
        // What the engine would cut, pad or print unreadable (ExactValueProblem's messages).
        {"ean,name\n400638133393,a\n40063813339399,b\n",
         "Record 2 (line 3), column \"ean\": 14 digits where EAN-13 takes 12 or 13\n"},
        {"ean,name\n,a\n", "Record 1 (line 2), column \"ean\": the value is empty\n"},
        {"ean,name\n4006381333939,a\n",
         "Record 1 (line 2), column \"ean\": check digit 9 where 1 is right\n"},
        {QByteArray("ean,name\n4006381333931\0,a\n", 26),
         "Record 1 (line 2), column \"ean\": \"#0\" is not in EAN-13\n"},
        {"ean,name\n400638133393,a\n\xD0\x96,b\n",
         "Record 2 (line 3), column \"ean\": \"\xD0\x96\" is not in EAN-13\n"},
        {"ean\n400638133393\n", "Line 1: the data source has no column \"name\", which the "
                                "document uses\n"},
        {"ean,name\n\"400638133393,a\n", "Line 2: a quoted field is not closed\n"},
        {"", "The data source is empty: it has no header line\n"},
        {"ean,name\n", "The data source has no records\n"},
        {"ean,name\n400638133393\n", "Record 1 (line 2) has 1 fields where the header has 2\n"},
    };
    const QString Out = Dir.filePath(QStringLiteral("labels.pdf"));
    for (const auto& Case : Cases) {
        {
            QFile Old(Out);
            ASSERT_TRUE(Old.open(QIODevice::WriteOnly));
            Old.write("old");
        }
        const TCliRun Run =
            RunCli({QStringLiteral("render"), Dir.filePath(QStringLiteral("ean.TSM")), Out,
                    QStringLiteral("--data"), QStringLiteral("-")},
                   Case.Data);
        EXPECT_EQ(Run.ExitCode, 1) << Case.Error;
        EXPECT_TRUE(Run.Err.endsWith(QString::fromUtf8(Case.Error))) << Run.Err.toStdString();
        EXPECT_EQ(Contents(Out), "old") << Case.Error;
    }
    const TCliRun Sequence =
        RunCli({QStringLiteral("render"), Dir.filePath(QStringLiteral("ean.TSM")), Out,
                QStringLiteral("--sequence"), QStringLiteral("5:1")});
    EXPECT_EQ(Sequence.ExitCode, 1);
    EXPECT_TRUE(Sequence.Err.endsWith(QStringLiteral(
        "\"5:1\" is not a number sequence: give FROM:TO or FROM:TO:STEP, with a step that "
        "reaches TO\n")))
        << Sequence.Err.toStdString();
}

// A document's data source is read only when it is a file in the document's folder, or
// --allow-outside-data lets one elsewhere be read: a pipe or a device would hold the run
// waiting, and a document received from someone could print any file of the user's onto
// labels. --data names a file the user chose. Each refusal writes nothing.
TEST(DocumentCli, DataSourcesAreReadOnlyWhereSafe) {
    QTemporaryDir Dir;
    const QDir Root(Dir.path());
    ASSERT_TRUE(Root.mkpath(QStringLiteral("docs/folder.csv")));
    const QByteArray Records = "sku\nA1\n";
    for (const char* Name : {"docs/in.csv", "outside.csv"}) {
        QFile File(Root.filePath(QLatin1String(Name)));
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Records);
    }
    ASSERT_EQ(mkfifo(QFile::encodeName(Root.filePath(QStringLiteral("docs/pipe.csv"))), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("../outside.csv"),
                            Root.filePath(QStringLiteral("docs/link.csv"))));
    const QString Docs = Root.filePath(QStringLiteral("docs"));
    const QString Outside = Root.filePath(QStringLiteral("outside.csv"));
    const auto NotAFile = [](const QString& Path) {
        return "The data source \"" + Path + "\" is a folder, device or pipe, not a file\n";
    };
    const auto Elsewhere = [](const QString& Path) {
        return "The document reads its data from \"" + Path +
               "\", outside its own folder: give --data, or --allow-outside-data to read that "
               "file\n";
    };
    const struct {
        QString Source;
        QStringList Options;
        QString Err; // empty: the sheet is written
    } Cases[] = {
        {"in.csv", {}, ""},
        {"pipe.csv", {}, NotAFile(Docs + "/pipe.csv")},
        {"folder.csv", {}, NotAFile(Docs + "/folder.csv")},
        {"/dev/zero", {"--allow-outside-data"}, NotAFile("/dev/zero")},
        {"../outside.csv", {}, Elsewhere(Outside)},
        {Outside, {}, Elsewhere(Outside)},
        {"link.csv", {}, Elsewhere(Docs + "/link.csv")},
        {"../outside.csv", {"--allow-outside-data"}, ""},
        {"../outside.csv", {"--data", Outside}, ""},
    };
    const QString Out = Root.filePath(QStringLiteral("sheet.pdf"));
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Source.toStdString() + " " + Case.Options.join(' ').toStdString());
        QJsonObject Page =
            QJsonDocument::fromJson(LabelSheet("mmRecordPerPage", "sku", 1)).object();
        QJsonObject Properties = Page.value(QStringLiteral("properties")).toObject();
        Properties.insert(QStringLiteral("DataSource"), Case.Source);
        Page.insert(QStringLiteral("properties"), Properties);
        Build(Dir, QStringLiteral("docs/labels.TSM"), Compact(Page));
        QFile::remove(Out);
        const TCliRun Run =
            RunCli(QStringList{"render", Root.filePath(QStringLiteral("docs/labels.TSM")), Out} +
                   Case.Options);
        EXPECT_EQ(Run.Err.toStdString(), Case.Err.toStdString());
        EXPECT_EQ(Run.ExitCode, Case.Err.isEmpty() ? 0 : 1);
        EXPECT_EQ(QFile::exists(Out), Case.Err.isEmpty());
    }
}

// Standard input is refused once it passes 1 GiB, before any record is checked, and its copy
// does not grow in memory: 1.1 GB of records from a generator end with the message and a peak
// resident size far below what came in. A header without the document's column stops the run
// as soon as it has arrived, while the generator would go on without end.
TEST(DocumentCli, StandardInputIsBounded) {
    QTemporaryDir Dir;
    Build(Dir, QStringLiteral("labels.TSM"), LabelSheet("mmRecordPerPage", "sku", 1));
    const QString Cli = QStringLiteral(TESSMIRA_BINARY_DIR "/tools/tessmira-cli");
    const QString Document = Dir.filePath(QStringLiteral("labels.TSM"));
    const QString Out = Dir.filePath(QStringLiteral("sheet.pdf"));
    const struct {
        QString Feed; // a shell pipeline
        QString Err;
    } Cases[] = {
        {"{ echo sku; yes A1; } | head -c 1100000000",
         "Standard input holds more than 1 GiB of records: give them as a file\n"},
        {"{ echo name; yes A1; }",
         "Line 1: the data source has no column \"sku\", which the document uses\n"},
    };
    for (const auto& Case : Cases) {
        QProcess Shell;
        Shell.start(
            QStringLiteral("sh"),
            {"-c", Case.Feed + " | \"$0\" render \"$1\" \"$2\" --data -", Cli, Document, Out});
        ASSERT_TRUE(Shell.waitForFinished(120000)) << Case.Feed.toStdString();
        EXPECT_EQ(QString::fromUtf8(Shell.readAllStandardError()).toStdString(),
                  Case.Err.toStdString());
        EXPECT_FALSE(QFile::exists(Out));
    }
    rusage Usage{};
    ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &Usage), 0);
    // The largest child's peak, in kB: well under half of what came in, sanitizers included.
    EXPECT_LT(Usage.ru_maxrss, 512 * 1024);
}

namespace {

// Format filled with From to To: Sheets("out-%02d.png=PNG", 1, 12).
QStringList Sheets(const char* Format, int From, int To) {
    QStringList Names;
    for (int N = From; N <= To; ++N)
        Names << QString::asprintf(Format, N);
    return Names;
}

// A tmpfs of Bytes mounted on Path for the life of the object.
struct TSmallFileSystem {
    QString Path;
    TSmallFileSystem(const QString& Folder, qint64 Bytes) {
        QProcess Mount;
        Mount.start(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=%1").arg(Bytes), QStringLiteral("tmpfs"), Folder});
        if (Mount.waitForFinished(10000) && Mount.exitCode() == 0)
            Path = Folder;
        else
            ADD_FAILURE() << "A full disk is tried on a tmpfs, which takes root to mount: "
                          << Mount.errorString().toStdString() << " "
                          << Mount.readAllStandardError().toStdString();
    }
    ~TSmallFileSystem() {
        if (!Path.isEmpty())
            QProcess::execute(QStringLiteral("umount"), {Path});
    }
    TSmallFileSystem(const TSmallFileSystem&) = delete;
    TSmallFileSystem& operator=(const TSmallFileSystem&) = delete;
};

} // namespace

// What a PNG run leaves in its folder over an earlier run's files ("=earlier"): five sheets with
// a folder in the way of the third, or on a file system with room for the earlier files and the
// first two new sheets only, fail and leave every earlier file byte for byte; a run that would
// leave earlier sheets beside its own writes nothing and names them, and with --force replaces
// them; names of other shapes belong to no run and stay. No temporary file is ever left.
TEST(DocumentCli, SheetRunsReplaceWholeRuns) {
    QTemporaryDir Dir;
    Build(Dir, QStringLiteral("numbers.TSM"), LabelSheet("mmRecordPerPage", "#", 1));
    const QStringList RenderNumbers = {QStringLiteral("render"), QStringLiteral("--dpi"),
                                       QStringLiteral("50"),
                                       Dir.filePath(QStringLiteral("numbers.TSM"))};
    // tmpfs counts whole pages: one for each earlier file and those of the first two sheets,
    // as a run into an empty folder writes them.
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("sizes")));
    ASSERT_EQ(
        RunCli(RenderNumbers + QStringList{Dir.filePath(QStringLiteral("sizes/out.png")),
                                           QStringLiteral("--sequence"), QStringLiteral("1:5")})
            .ExitCode,
        0);
    qint64 Room = 5 * 4096;
    for (const char* Sheet : {"sizes/out-1.png", "sizes/out-2.png"})
        Room += (QFileInfo(Dir.filePath(QLatin1String(Sheet))).size() + 4095) / 4096 * 4096;

    const struct {
        const char* Name;
        QStringList Earlier; // files, which hold "earlier", and folders ("name/")
        bool Full;
        QStringList Options;
        const char* Error; // the end of standard error; none when the run succeeds
        QStringList After;
    } Cases[] = {
        {"a folder in the way of the third of five",
         Sheets("out-%d.png", 1, 2) + QStringList{"out-3.png/"} + Sheets("out-%d.png", 4, 5),
         false,
         {"--sequence", "1:5", "--force"},
         "/out-3.png\". Is a directory\n",
         Sheets("out-%d.png=earlier", 1, 2) + QStringList{"out-3.png/"} +
             Sheets("out-%d.png=earlier", 4, 5)},
        {"a full disk at the third of five",
         Sheets("out-%d.png", 1, 5),
         true,
         {"--sequence", "1:5"},
         "/out-3.png\". No space left on device\n",
         Sheets("out-%d.png=earlier", 1, 5)},
        {"the same sheets again",
         Sheets("out-%d.png", 1, 3),
         false,
         {"--sequence", "1:3"},
         nullptr,
         Sheets("out-%d.png=PNG", 1, 3)},
        {"fewer sheets",
         Sheets("out-%d.png", 1, 5),
         false,
         {"--sequence", "1:3"},
         "Nothing was written: 2 of an earlier run's sheets would stay beside the new ones: "
         "out-4.png, out-5.png; remove them or give --force\n",
         Sheets("out-%d.png=earlier", 1, 5)},
        {"fewer sheets, forced",
         Sheets("out-%d.png", 1, 5),
         false,
         {"--sequence", "1:3", "--force"},
         nullptr,
         Sheets("out-%d.png=PNG", 1, 3)},
        {"one sheet beside twelve",
         Sheets("out-%02d.png", 1, 12),
         false,
         {"--sequence", "7:7"},
         "Nothing was written: 12 of an earlier run's sheets would stay beside the new ones: "
         "out-01.png, out-02.png, out-03.png, ...; remove them or give --force\n",
         Sheets("out-%02d.png=earlier", 1, 12)},
        // Sheets of a run numbered before its numbers were as wide as the last.
        {"twelve sheets over one and three, forced",
         QStringList{"out.png"} + Sheets("out-%d.png", 1, 3),
         false,
         {"--sequence", "1:12", "--force"},
         nullptr,
         Sheets("out-%02d.png=PNG", 1, 12)},
        {"names of other shapes",
         {"out-0.png", "out-00.png", "out-+1.png", "out-x.png", "out-1.svg", "out-1.PNG",
          "out-1.png.bak", "outer-1.png", "Out-1.png", "out.png/"},
         false,
         {"--sequence", "1:2"},
         nullptr,
         {"out-0.png=earlier", "out-00.png=earlier", "out-+1.png=earlier", "out-x.png=earlier",
          "out-1.svg=earlier", "out-1.PNG=earlier", "out-1.png.bak=earlier", "outer-1.png=earlier",
          "Out-1.png=earlier", "out.png/", "out-1.png=PNG", "out-2.png=PNG"}},
    };
    int Index = 0;
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Folder = Dir.filePath(QStringLiteral("run%1").arg(++Index));
        ASSERT_TRUE(QDir().mkdir(Folder));
        std::optional<TSmallFileSystem> Small;
        if (Case.Full) {
            Small.emplace(Folder, Room);
            if (Small->Path.isEmpty())
                continue;
        }
        for (const QString& Name : Case.Earlier) {
            if (Name.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir(Folder).mkdir(Name));
                continue;
            }
            QFile File(QDir(Folder).filePath(Name));
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write("earlier");
        }
        const TCliRun Render =
            RunCli(RenderNumbers + QStringList{QDir(Folder).filePath(QStringLiteral("out.png"))} +
                   Case.Options);
        EXPECT_EQ(Render.ExitCode, Case.Error != nullptr ? 1 : 0) << Render.Err.toStdString();
        if (Case.Error != nullptr) {
            EXPECT_TRUE(Render.Err.endsWith(QString::fromUtf8(Case.Error)))
                << Render.Err.toStdString();
        }
        QStringList Entries = FolderEntries(Folder);
        QStringList After = Case.After;
        Entries.sort();
        After.sort();
        EXPECT_EQ(Entries, After);
    }
}

// check says of each barcode whether it would scan at the resolution, and why not: a module of 1
// px (0.265 mm) prints 2 dots at 203 dpi, 0.250 mm, under EAN-13's 0.264 mm; at 2 px it prints
// 4 dots. With records every label is checked with its record, and a record whose symbol would
// not fit its item (Code 128 of 60 characters: start, data and check symbols of 11 units and a stop
// of 13, 695 units, where 260 px, 549.8 dots at 203 dpi, leave 549 less a dot at either end) is
// named. The exit status is 1 when anything would not scan.
TEST(DocumentCli, CheckSaysWhatWouldNotScan) {
    QTemporaryDir Dir;
    for (const int Modul : {1, 2})
        Build(Dir, QStringLiteral("ean%1.TSM").arg(Modul),
              QStringLiteral(R"({"items": [{"properties": {"BarcodeType": "bcCodeEAN13", )"
                             R"("BarcodeText": "400638133393", "Checksum": true, "Modul": %1}, )"
                             R"("bounds": [40, 40, 300, 140]}]})")
                  .arg(Modul)
                  .toUtf8());
    Build(Dir, QStringLiteral("sku.TSM"),
          R"({"items": [{"properties": {"BarcodeType": "bcCode128B", "DataField": "sku"}, )"
          R"("bounds": [40, 40, 260, 120]}]})");
    const QString Ean1 = Dir.filePath(QStringLiteral("ean1.TSM"));
    const QString Ean2 = Dir.filePath(QStringLiteral("ean2.TSM"));
    const QString Sku = Dir.filePath(QStringLiteral("sku.TSM"));
    const QByteArray Long = "sku\nA-1\n" + QByteArray(60, 'X') + "\n";
    const struct {
        QStringList Arguments;
        QByteArray Input;
        int ExitCode;
        const char* Out;
    } Rows[] = {
        {{Ean1, "--dpi", "203"},
         {},
         1,
         "Item 1: would not scan: the module prints 0.250 mm wide (2 dots at 203 dpi); EAN13 needs "
         "at least 0.264 mm\n"},
        {{Ean2, "--dpi", "203"}, {}, 0, "Item 1: scans (read back)\n"},
        {{Ean1, "--dpi", "203", "--json"},
         {},
         1,
         "{\n \"dpi\": 203,\n \"items\": [\n  {\n   \"item\": \"Item 1\",\n   \"record\": 0,\n"
         "   \"scans\": false,\n   \"readBack\": true,\n   \"moduleMm\": 0.25,\n   \"reasons\": [\n"
         "    \"the module prints 0.250 mm wide (2 dots at 203 dpi); EAN13 needs at least 0.264 "
         "mm\"\n   ]\n  }\n ]\n}\n"},
        {{Sku, "--dpi", "203", "--data", "-"},
         "sku\nA-1\nB-2\n",
         0,
         "Item 1 (record 1): scans (read back)\nItem 1 (record 2): scans (read back)\n"},
        {{Sku, "--dpi", "203", "--data", "-"},
         Long,
         1,
         "Records: would not scan: Record 2 (line 3), column \"sku\": the symbol takes 695 dots "
         "where its item has room for 547 at 203 dpi\n"},
        {{Ean1, "--dpi", "203", "--printer", "any"}, {}, 2, ""},
    };
    for (const auto& Row : Rows) {
        const TCliRun Run = RunCli(QStringList{QStringLiteral("check")} + Row.Arguments, Row.Input);
        EXPECT_EQ(Run.ExitCode, Row.ExitCode)
            << Row.Arguments.join(' ').toStdString() << ": " << Run.Err.toStdString();
        EXPECT_EQ(Run.Out.toStdString(), Row.Out) << Row.Arguments.join(' ').toStdString();
    }
}
