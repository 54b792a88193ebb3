// Document files: writing and reading a page of 1,000 barcode items, the bare record parser over
// a large file, and a 30-item page printed into a PDF printer against tessmira-cli render of it to
// PDF timed as a whole process; merge runs of many records to PDF, whole process, with its peak
// memory.

#include "bench/BenchPages.h"
#include "common/Text1252.h"
#include "docops/DocumentFile.h"
#include "document/DocumentStream.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "printing/PrintRuns.h"
#include "printing/TPaintDevicePrintJob.h"
#include "stream/StreamTree.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

void BM_WritePage1000Items(benchmark::State& State) {
    const std::unique_ptr<TReportPage> Page = ItemPage(1000);
    std::size_t Bytes = 0;
    for (auto _ : State) {
        const std::string Written = WritePageStream(*Page);
        Bytes += Written.size();
        benchmark::DoNotOptimize(Written.data());
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(Bytes));
}

// Parse, create the items, apply their properties and validate them: all that Open does with
// the file's bytes.
void BM_ReadPage1000Items(benchmark::State& State) {
    const std::string& Bytes = ThousandItems();
    for (auto _ : State) {
        std::unique_ptr<TReportPage> Page = NewDocumentPage();
        ReadPageStream(Bytes, *Page);
        State.PauseTiming();
        Page.reset();
        State.ResumeTiming();
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Bytes.size()));
}

// The record parser alone over a large valid file: the 1,000-item page with its item records
// repeated to 20,000 items (about 20 MB).
void BM_ParseStream20000Items(benchmark::State& State) {
    const std::string& Page = ThousandItems();
    const std::size_t ItemsStart = Page.find("\x0CTQRepBarcode");
    // The page's record up to its items, the items 20 times over, and the page's end marker.
    std::string Large = Page.substr(0, ItemsStart);
    const std::string Items = Page.substr(ItemsStart, Page.size() - 1 - ItemsStart);
    for (int I = 0; I < 20; ++I)
        Large += Items;
    Large += '\0';
    // Counts what it is shown, so that nothing of the parse can be left out.
    struct TCounter final : TStreamVisitor {
        std::size_t Components = 0;
        std::size_t Records = 0;
        void BeginComponent(std::uint8_t, std::int32_t, std::string_view,
                            std::string_view) override {
            ++Components;
        }
        void Property(std::string_view, const TStreamValue&) override { ++Records; }
        void EndComponent() override {}
    };
    for (auto _ : State) {
        TCounter Counter;
        ParseComponentStream(Large, Counter);
        benchmark::DoNotOptimize(Counter.Records);
        if (Counter.Components != 20001) {
            State.SkipWithError("the stream did not parse as 20,000 items");
            break;
        }
    }
    State.SetBytesProcessed(static_cast<std::int64_t>(State.iterations() * Large.size()));
}

// tessmira-cli render of a 30-item A4 page to PDF at the argument's dots per inch, start to exit.
void BM_RenderCliProcess30Items(benchmark::State& State) {
    QTemporaryDir Dir;
    const QString Document = Dir.filePath(QStringLiteral("page.TSM"));
    const QString Pdf = Dir.filePath(QStringLiteral("page.pdf"));
    WriteDocument(*ItemPage(30), Document);
    for (auto _ : State) {
        QProcess Cli;
        Cli.start(QStringLiteral(TESSMIRA_BINARY_DIR "/tools/tessmira-cli"),
                  {QStringLiteral("render"), QStringLiteral("--dpi"),
                   QString::number(State.range(0)), Document, Pdf});
        if (!Cli.waitForFinished(30000) || Cli.exitCode() != 0) {
            State.SkipWithError("tessmira-cli render failed");
            break;
        }
    }
}

// Runs tessmira-cli with Arguments to its end; its peak resident memory in megabytes, or nothing
// when it failed. wait4 gives the one child's peak, which QProcess would not.
std::optional<double> CliPeakMB(const QStringList& Arguments) {
    std::vector<std::string> Strings{TESSMIRA_BINARY_DIR "/tools/tessmira-cli"};
    for (const QString& Argument : Arguments)
        Strings.push_back(Argument.toStdString());
    std::vector<char*> Argv;
    for (std::string& String : Strings)
        Argv.push_back(String.data());
    Argv.push_back(nullptr);
    pid_t Child = 0;
    if (posix_spawn(&Child, Argv[0], nullptr, nullptr, Argv.data(), environ) != 0)
        return std::nullopt;
    int Status = 0;
    rusage Usage{};
    if (wait4(Child, &Status, 0, &Usage) != Child || !WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
        return std::nullopt;
    return static_cast<double>(Usage.ru_maxrss) / 1024; // kilobytes on Linux
}

// tessmira-cli render to PDF of a merge of range(1) records, start to exit: with range(0) 1 a
// sheet of 21 labels (3 x 7 of 63.5 x 38.1 mm on A4) designed once, each label the next record;
// with 0, today's way, 30 items placed by hand, one record per item. One Code 128 a label, its
// data and title from the record's columns.
void BM_MergeRunCliProcess(benchmark::State& State) {
    QTemporaryDir Dir;
    const bool Layout = State.range(0) != 0;
    const auto Records = static_cast<int>(State.range(1));
    std::unique_ptr<TReportPage> Page;
    if (Layout) {
        Page = NewDocumentPage();
        Page->SetUnits(TPageUnit::MM);
        Page->Page().SetPaperSize(TPaperSize::A4);
        Page->Page().SetLeftMargin(7.25);
        Page->Page().SetRightMargin(7.25);
        Page->Page().SetTopMargin(15.15);
        Page->Page().SetBottomMargin(15.15);
        Page->Page().SetColumns(3);
        Page->Page().SetColumnSpace(2.5);
        Page->SetLabelRows(7);
        auto Created = std::make_unique<TBarcodeItem>();
        Created->SetBounds(35, 65, 220, 125);
        Page->InsertItem(std::move(Created));
    } else {
        Page = ItemPage(30);
        Page->SetMergeMode(mmRecordPerItem);
    }
    for (TBarcodeItem* Item : ItemsOf<TBarcodeItem>(*Page)) {
        Item->SetBarcodeType(bcCode128B);
        Item->SetDataField(QStringLiteral("sku"));
        Item->SetTitleRow1("${name}");
    }
    const QString Document = Dir.filePath(QStringLiteral("labels.TSM"));
    WriteDocument(*Page, Document);
    const QString Csv = Dir.filePath(QStringLiteral("records.csv"));
    {
        QFile File(Csv);
        if (!File.open(QIODevice::WriteOnly)) {
            State.SkipWithError("cannot write the records");
            return;
        }
        QByteArray Data("sku,name\n");
        for (int Record = 1; Record <= Records; ++Record)
            Data += QStringLiteral("SKU-%1,Article %1\n")
                        .arg(Record, 6, 10, QLatin1Char('0'))
                        .toLatin1();
        File.write(Data);
    }
    double PeakMB = 0;
    for (auto _ : State) {
        const std::optional<double> Peak = CliPeakMB(
            {QStringLiteral("render"), QStringLiteral("--force"), QStringLiteral("--data"), Csv,
             Document, Dir.filePath(QStringLiteral("labels.pdf"))});
        if (!Peak) {
            State.SkipWithError("tessmira-cli render failed");
            break;
        }
        PeakMB = std::max(PeakMB, *Peak);
    }
    State.counters["PeakMB"] = PeakMB;
}

// The Print command's run of the 30-item page into a PDF printer at 600 dpi, file written: the
// job's settings, the items and the frame, in this process.
void BM_PrintReportPdf600Dpi30Items(benchmark::State& State) {
    QTemporaryDir Dir;
    const std::unique_ptr<TReportPage> Page = ItemPage(30);
    for (auto _ : State) {
        QPrinter Pdf(QPrinter::HighResolution);
        Pdf.setOutputFormat(QPrinter::PdfFormat);
        Pdf.setOutputFileName(Dir.filePath(QStringLiteral("page.pdf")));
        Pdf.setResolution(600);
        if (PrintReport(*Page, &Pdf, false).Cancelled) {
            State.SkipWithError("the print run was cancelled");
            break;
        }
    }
}

// A4 at 600 dots per inch, made once: the two benchmarks below draw onto the same sheet.
QImage& Sheet600() {
    static QImage Sheet = [] {
        QImage Image(4961, 7016, QImage::Format_RGB32);
        Image.fill(Qt::white);
        const int DotsPerMeter = 23622; // 600 dots per inch
        Image.setDotsPerMeterX(DotsPerMeter);
        Image.setDotsPerMeterY(DotsPerMeter);
        return Image;
    }();
    return Sheet;
}

// The 30-item page through its print path: every item's title and barcode with its readable
// text at its place, and the page's frame.
void BM_DrawPage600Dpi30Items(benchmark::State& State) {
    const std::unique_ptr<TReportPage> Page = ItemPage(30);
    for (auto _ : State) {
        TPaintDevicePrintJob Job(Sheet600());
        Job.PrintPage(*Page);
    }
}

// The floor for the same sheet: each item's bars filled straight into its rectangle, without
// text, titles or frames.
void BM_FillBars600Dpi30Items(benchmark::State& State) {
    const std::unique_ptr<TReportPage> Page = ItemPage(30);
    struct TBars {
        QRectF Rect;
        std::vector<TElement> Elements;
        int Modules = 0;
    };
    std::vector<TBars> Items;
    const double Scale = 600 / 96.0;
    for (TBarcodeItem* Item : ItemsOf<TBarcodeItem>(*Page)) {
        TBarcodeEngine E = Item->Barcode();
        TBars Bars{QRectF(Item->Left() * Scale, Item->Top() * Scale, Item->Width() * Scale,
                          Item->Height() * Scale),
                   {},
                   0};
        for (const char C : E.EncodePattern()) {
            Bars.Elements.push_back(E.DecodeElement(C));
            Bars.Modules += Bars.Elements.back().Width;
        }
        Items.push_back(std::move(Bars));
    }
    for (auto _ : State) {
        QPainter Canvas(&Sheet600());
        for (const TBars& Bars : Items) {
            const double Module = Bars.Rect.width() / std::max(Bars.Modules, 1);
            double X = Bars.Rect.left();
            for (const TElement& Element : Bars.Elements) {
                if (Element.Kind != ekSpace)
                    Canvas.fillRect(
                        QRectF(X, Bars.Rect.top(), Element.Width * Module, Bars.Rect.height()),
                        Qt::black);
                X += Element.Width * Module;
            }
        }
    }
}

} // namespace

BENCHMARK(BM_DrawPage600Dpi30Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillBars600Dpi30Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WritePage1000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPage1000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseStream20000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintReportPdf600Dpi30Items)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MergeRunCliProcess)
    ->ArgNames({"layout", "records"})
    ->Args({1, 3000})
    ->Args({0, 3000})
    ->Args({1, 100000})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_RenderCliProcess30Items)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
