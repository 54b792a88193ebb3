// The check before a print: tessmira-cli check of a 30-item page at 300 dpi as a whole process;
// every label of a run of 3,000 records (100 sheets of 30 labels) in this process; and one item
// of the 30-item page checked again, as after an edit on the design surface.

#include "bench/BenchPages.h"
#include "docops/DocumentFile.h"
#include "document/DataMerge.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"
#include "printing/PrintCheck.h"

#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void BM_CheckCliProcess30Items(benchmark::State& State) {
    QTemporaryDir Dir;
    const QString Document = Dir.filePath(QStringLiteral("page.TSM"));
    WriteDocument(*ItemPage(30), Document);
    for (auto _ : State) {
        QProcess Cli;
        Cli.start(
            QStringLiteral(TESSMIRA_BINARY_DIR "/tools/tessmira-cli"),
            {QStringLiteral("check"), QStringLiteral("--dpi"), QStringLiteral("300"), Document});
        // 1 says an item would not scan, which is an outcome; anything else is a failure.
        if (!Cli.waitForFinished(30000) || Cli.exitStatus() != QProcess::NormalExit ||
            Cli.exitCode() > 1) {
            State.SkipWithError("tessmira-cli check failed");
            break;
        }
    }
}

// A4 cut into 3 x 10 labels (LabelSheet), each a Code 128 of its record's number.
void BM_CheckRun3000Labels(benchmark::State& State) {
    const std::unique_ptr<TReportPage> Page = LabelSheet(3, 10);
    for (TBarcodeItem* Item : ItemsOf<TBarcodeItem>(*Page)) {
        Item->SetBarcodeType(bcCode128B);
        Item->SetDataField(QStringLiteral("#"));
        Item->SetTitleRow1("");
    }
    const std::unique_ptr<TDataSource> Data = NumberSequence(QStringLiteral("1:3000"));
    TCheckTarget Target;
    Target.Dpi = 300;
    std::size_t Checked = 0;
    for (auto _ : State) {
        const std::vector<TItemCheck> Checks = CheckRun(*Page, Data.get(), Target);
        Checked = Checks.size();
        benchmark::DoNotOptimize(Checks.data());
    }
    State.counters["Labels"] = static_cast<double>(Checked);
}

void BM_CheckOneItemOf30(benchmark::State& State) {
    const std::unique_ptr<TReportPage> Page = ItemPage(30);
    TBarcodeItem* Item = ItemsOf<TBarcodeItem>(*Page)[12];
    TCheckTarget Target;
    Target.Dpi = 300;
    for (auto _ : State)
        benchmark::DoNotOptimize(CheckItem(*Item, *Page, Target).Reasons.size());
}

} // namespace

BENCHMARK(BM_CheckCliProcess30Items)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckRun3000Labels)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CheckOneItemOf30)->Unit(benchmark::kMillisecond);
