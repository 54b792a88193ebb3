// Run: tessmira-bench-window [--benchmark_filter=...]; build with CMAKE_BUILD_TYPE=Release.
// The main window on the 1,000-item page: a step undone and redone, and a drag's mouse moves; a
// drag and a change on sheets of labels; the record navigator on a data source of a million
// records.

#include "app/DataPreview.h"
#include "app/TFormMain.h"
#include "bench/BenchPages.h"
#include "designer/TDesigner.h"
#include "designer/TItemView.h"
#include "designer/TPageView.h"
#include "document/DocumentStream.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// One step on the 1,000-item page in the window, undone and redone: an item's text (first
// argument 0) or the page's margins (1); the second argument times the undo (0) or the redo (1),
// each putting the step's records back on the design surface.
void BM_UndoRedo1000Items(benchmark::State& State) {
    TFormMain Form;
    Form.RestoreDocument(ThousandItems());
    if (State.range(0) == 0)
        ItemsOf<TBarcodeItem>(*Form.Page()).front()->SetBarcodeText("590123412345");
    else
        Form.Page()->Page().SetTopMargin(25);
    Form.RecordStep(QStringLiteral("Edit"));
    const std::string After = WritePageStream(*Form.Page());
    QUndoStack& Steps = *Form.UndoStack();
    for (auto _ : State) {
        if (State.range(1) == 0) {
            Steps.undo();
            State.PauseTiming();
            Steps.redo();
            State.ResumeTiming();
        } else {
            State.PauseTiming();
            Steps.undo();
            State.ResumeTiming();
            Steps.redo();
        }
    }
    if (Form.UndoStack()->count() != 1 || WritePageStream(*Form.Page()) != After)
        State.SkipWithError("the step was not kept");
}

// One mouse move of a drag on the shown 1,000-item page, the outlines drawn again, with one item
// (argument 1) or every item (1000) selected and moving.
void BM_DragMove1000Items(benchmark::State& State) {
    TFormMain Form;
    Form.resize(1200, 900);
    Form.show();
    Form.RestoreDocument(ThousandItems());
    if (State.range(0) > 1)
        Form.Designer1->SelectAll();
    QApplication::processEvents();
    QWidget* Item = Form.PageView()->ViewOf(Form.Page()->Item(0));
    const auto Send = [Item](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent Event(Type, At, Item->mapToGlobal(At), Qt::LeftButton, Buttons, {});
        QApplication::sendEvent(Item, &Event);
    };
    Send(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    int Step = 0;
    for (auto _ : State) {
        // Back and forth over 100 pixels, so that every move is a new place.
        const int Offset = 10 + std::abs(Step++ % 200 - 100);
        Send(QEvent::MouseMove, {Offset, Offset}, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Let go 20 pixels from the start: the drag was a drag all along, and made one step.
    Send(QEvent::MouseMove, {30, 30}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {30, 30}, Qt::NoButton);
    if (Form.UndoStack()->count() != 1)
        State.SkipWithError("the drag made no step");
}

// One mouse move of a drag of the item on a sheet of 3 x 7 labels (argument 7) or 10 x 50 (50),
// every other label showing it: the repeats come from their images.
void BM_DragMoveOnLabels(benchmark::State& State) {
    TFormMain Form;
    Form.resize(1200, 900);
    Form.show();
    const auto Rows = static_cast<int>(State.range(0));
    Form.RestoreDocument(WritePageStream(*LabelSheet(Rows > 7 ? 10 : 3, Rows)));
    QApplication::processEvents();
    QWidget* Item = Form.PageView()->ViewOf(Form.Page()->Item(0));
    const auto Send = [Item](QEvent::Type Type, QPoint At, Qt::MouseButtons Buttons) {
        QMouseEvent Event(Type, At, Item->mapToGlobal(At), Qt::LeftButton, Buttons, {});
        QApplication::sendEvent(Item, &Event);
    };
    Send(QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton);
    int Step = 0;
    for (auto _ : State) {
        const int Offset = 5 + std::abs(Step++ % 200 - 100);
        Send(QEvent::MouseMove, {Offset, Offset}, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Let go 10 pixels from the start: a drag all along, one step.
    Send(QEvent::MouseMove, {15, 15}, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, {15, 15}, Qt::NoButton);
    if (Form.UndoStack()->count() != 1)
        State.SkipWithError("the drag made no step");
}

// The item's text changed and the sheet painted again: every label's repeat drawn anew, on a
// sheet of 3 x 7 labels (argument 7) or 10 x 50 (50).
void BM_LabelRepeatsRedrawn(benchmark::State& State) {
    TFormMain Form;
    Form.resize(1200, 900);
    Form.show();
    const auto Rows = static_cast<int>(State.range(0));
    Form.RestoreDocument(WritePageStream(*LabelSheet(Rows > 7 ? 10 : 3, Rows)));
    QApplication::processEvents();
    auto* Item = ItemsOf<TBarcodeItem>(*Form.Page()).front();
    bool Other = false;
    for (auto _ : State) {
        Item->SetBarcodeText((Other = !Other) ? "590123412345" : "400638133393");
        Form.PageView()->repaint();
    }
}

// A page with one item bound to a CSV file of a million records in Dir, as the window reads it.
std::unique_ptr<TReportPage> MillionRecords(const QTemporaryDir& Dir) {
    QFile Csv(Dir.filePath(QStringLiteral("million.csv")));
    if (Csv.open(QIODevice::WriteOnly)) {
        QByteArray Lines = "sku\n";
        for (int I = 1; I <= 1000000; ++I)
            Lines += "SKU-" + QByteArray::number(I) + '\n';
        Csv.write(Lines);
    }
    auto Page = std::make_unique<TReportPage>();
    Page->SetDataSource(QStringLiteral("million.csv"));
    auto Item = std::make_unique<TBarcodeItem>();
    Item->SetBarcodeType(bcCode128B);
    Item->SetDataField(QStringLiteral("sku"));
    Page->InsertItem(std::move(Item));
    return Page;
}

// The data source opened, its records counted as far as the navigator counts them, the first
// record shown: the window waits this long when a document names the file.
void BM_OpenMillionRecords(benchmark::State& State) {
    const QTemporaryDir Dir;
    const std::unique_ptr<TReportPage> Page = MillionRecords(Dir);
    for (auto _ : State) {
        TDataPreview Preview;
        Preview.Read(*Page, Dir.path(), false);
        Preview.Show(*Page);
        if (!Preview.Capped())
            State.SkipWithError("the count was not capped");
    }
}

// One step on from deep in the file (record 50,000 on), as Next does it.
void BM_StepDeepInMillionRecords(benchmark::State& State) {
    const QTemporaryDir Dir;
    const std::unique_ptr<TReportPage> Page = MillionRecords(Dir);
    TDataPreview Preview;
    Preview.Read(*Page, Dir.path(), false);
    Preview.SetRecord(50000);
    Preview.Read(*Page, Dir.path(), false);
    for (auto _ : State) {
        Preview.SetRecord(Preview.Record() + 1);
        Preview.Read(*Page, Dir.path(), false);
        Preview.Show(*Page);
    }
}

} // namespace

BENCHMARK(BM_OpenMillionRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepDeepInMillionRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMove1000Items)->Arg(1)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveOnLabels)->Arg(7)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelRepeatsRedrawn)->Arg(7)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedo1000Items)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
