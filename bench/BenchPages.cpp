/*
 * Builds benchmark fixtures. ItemPage lays barcode items on a grid that cycles through five
 * symbologies and texts. LabelSheet puts one item inside the first label of a label page.
 * ThousandItems caches the stream bytes of a 1,000-item page. RunBenchmarks creates the Qt
 * application before Google Benchmark reads its arguments and runs.
 */
#include "bench/BenchPages.h"

#include "docops/DocumentFile.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

const TStreamClassRegistration BarcodeItems(BarcodeItemClass());

} // namespace

std::unique_ptr<TReportPage> ItemPage(int Count) {
    std::unique_ptr<TReportPage> Page = NewDocumentPage();
    const TBarcodeType Types[] = {bcCodeEAN13, bcCode128B, bcCode39, bcCodeEAN8, bcCodeUPC_A};
    // Each text pairs with the type at the same index.
    const char* Texts[] = {"400638133393", "Shelf 12-B", "PART-0042", "9638507", "03600029145"};
    for (int I = 0; I < Count; ++I) {
        auto Created = std::make_unique<TBarcodeItem>();
        // Column I % 5 in 150-pixel steps and row I / 5 % 6 in 180-pixel steps. I = 30 gives
        // column 0 and row 0, the place of item 0.
        Created->SetBounds(20 + 150 * (I % 5), 20 + 180 * (I / 5 % 6), 140, 90);
        auto* Item = static_cast<TBarcodeItem*>(&Page->InsertItem(std::move(Created)));
        Item->SetBarcodeType(Types[I % 5]);
        Item->SetBarcodeText(Texts[I % 5]);
        Item->SetTitleRow1("Item " + std::to_string(I));
    }
    return Page;
}

std::unique_ptr<TReportPage> LabelSheet(int Columns, int Rows) {
    std::unique_ptr<TReportPage> Page = NewDocumentPage();
    Page->Page().SetColumns(Columns);
    Page->SetLabelRows(Rows);
    const TLabelLayout L = TLabelLayout::Of(*Page);
    // Converts a native layout length along one axis to whole pixels, truncating.
    const auto Px = [&Page](bool Horizontal, long double Native) {
        return static_cast<int>(Page->Page().NativeToUnits(TPageUnit::Pixels, Horizontal, Native));
    };
    // Two pixels in from the label's edges.
    auto Created = std::make_unique<TBarcodeItem>();
    Created->SetBounds(Px(true, L.Left) + 2, Px(false, L.Top) + 2, Px(true, L.Width) - 4,
                       Px(false, L.Height) - 4);
    auto* Item = static_cast<TBarcodeItem*>(&Page->InsertItem(std::move(Created)));
    Item->SetBarcodeText("400638133393");
    Item->SetTitleRow1("No. ${serial}");
    return Page;
}

const std::string& ThousandItems() {
    // Built on the first call only; the page itself is dropped once written.
    static const std::string Bytes = WritePageStream(*ItemPage(1000));
    return Bytes;
}

int RunBenchmarks(int Argc, char** Argv, const std::function<void()>& Register) {
    // Uses the offscreen platform unless one is already chosen, so the benchmarks run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(Argc, Argv);
    // Register runs once QApplication exists and before Initialize, so the benchmarks it adds are
    // filtered like the static ones.
    if (Register)
        Register();
    benchmark::Initialize(&Argc, Argv);
    // Leftover arguments end the program with 1 before any benchmark runs.
    if (benchmark::ReportUnrecognizedArguments(Argc, Argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
