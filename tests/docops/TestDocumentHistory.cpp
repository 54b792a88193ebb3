// The document's steps of change without a window: each step puts back exactly what was stored,
// item by item, at whatever zoom the page is shown at then.

#include "../document/PageTestSupport.h"

#include "docops/DocumentHistory.h"
#include "document/DocumentStream.h"
#include "document/StreamClasses.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

TBarcodeItem& Insert(TReportPage& Page, int Left) {
    auto Item = std::make_unique<TBarcodeItem>();
    Item->SetBounds(Left, 50, 100, 50);
    return static_cast<TBarcodeItem&>(Page.InsertItem(std::move(Item)));
}

void SetText(TReportPage& Page, std::size_t I) {
    static_cast<TBarcodeItem&>(Page.Item(I)).SetBarcodeText("590123412345");
}

} // namespace

// An edit becomes one step; undone and redone, also after the page was zoomed in between, the
// page stores exactly what it stored before and after the edit at the zoom it is shown at, and
// the items put back are the ones the edit touched.
TEST(DocumentHistory, StepsPutBackWhatWasStored) {
    const TFixedSystem System(false);
    const TStreamClassRegistration Registration(BarcodeItemClass());
    struct TRow {
        const char* Name;
        std::function<void(TReportPage&)> Edit;
        std::vector<std::size_t> Undone; // the items undo puts back, by position
        std::vector<std::size_t> Redone;
    };
    const TRow Rows[] = {
        {"one item edited", [](TReportPage& P) { SetText(P, 2); }, {2}, {2}},
        {"two items far apart",
         [](TReportPage& P) {
             SetText(P, 0);
             SetText(P, 4);
         },
         {0, 4},
         {0, 4}},
        {"an item added on top", [](TReportPage& P) { Insert(P, 300); }, {}, {5}},
        {"an item taken away", [](TReportPage& P) { P.DeleteItem(P.Item(1)); }, {1}, {}},
        // Five records where three stand: one run from the first to the last.
        {"the first and last taken away",
         [](TReportPage& P) {
             P.DeleteItem(P.Item(4));
             P.DeleteItem(P.Item(0));
         },
         {0, 1, 2, 3, 4},
         {0, 1, 2}},
        {"the page's margin", [](TReportPage& P) { P.Page().SetTopMargin(30); }, {}, {}},
        {"margin and an item",
         [](TReportPage& P) {
             P.Page().SetLeftMargin(5);
             SetText(P, 3);
         },
         {3},
         {3}},
    };
    for (const int Zoom : {100, 150}) {
        for (const TRow& Row : Rows) {
            SCOPED_TRACE(std::string(Row.Name) + " at " + std::to_string(Zoom));
            TReportPage Page;
            for (int I = 0; I < 5; ++I)
                Insert(Page, 10 * I);
            TDocumentHistory History;
            std::vector<std::size_t> Restored;
            History.OnRestored = [&](const std::vector<TPrintable*>& Items) {
                Restored.clear();
                for (const TPrintable* Item : Items)
                    Restored.push_back(*Page.IndexOf(*Item));
            };
            History.Reset(Page);
            TReportPage Before(Page);
            Row.Edit(Page);
            TReportPage After(Page);
            EXPECT_TRUE(History.Record(QStringLiteral("Edit")));
            EXPECT_FALSE(History.Record(QStringLiteral("Again")));
            // Shown at another zoom: no step, and the steps put back at that zoom.
            Page.SetZoom(Zoom);
            History.Rebase();
            Before.SetZoom(Zoom);
            After.SetZoom(Zoom);
            History.Steps().undo();
            EXPECT_EQ(WritePageStream(Page), WritePageStream(Before));
            EXPECT_EQ(Restored, Row.Undone);
            History.Steps().redo();
            EXPECT_EQ(WritePageStream(Page), WritePageStream(After));
            EXPECT_EQ(Restored, Row.Redone);
            EXPECT_EQ(Page.Zoom(), Zoom);
            EXPECT_FALSE(History.Record(QStringLiteral("Nothing")));
            EXPECT_EQ(History.Steps().count(), 1);
        }
    }
}

// Key presses on the same items in a row are one step; back where the run began, none.
TEST(DocumentHistory, KeyRunsJoin) {
    const TFixedSystem System(false);
    const TStreamClassRegistration Registration(BarcodeItemClass());
    TReportPage Page;
    TBarcodeItem& Item = Insert(Page, 10);
    Insert(Page, 200);
    TDocumentHistory History;
    History.Reset(Page);
    const std::string Start = WritePageStream(Page);
    for (const int Left : {11, 12, 13}) {
        Item.SetLeft(Left);
        History.Record(QStringLiteral("Move"), true);
    }
    EXPECT_EQ(History.Steps().count(), 1);
    History.Steps().undo();
    EXPECT_EQ(WritePageStream(Page), Start);
    History.Steps().redo();
    EXPECT_EQ(Page.Item(0).Left(), 13);
    for (const int Left : {12, 11, 10}) {
        Page.Item(0).SetLeft(Left);
        History.Record(QStringLiteral("Move"), true);
    }
    // 13 back to 10 joins the run that went 10 to 13: no step is left, and the page is as saved.
    EXPECT_EQ(History.Steps().count(), 0);
    EXPECT_TRUE(History.Steps().isClean());
    EXPECT_EQ(WritePageStream(Page), Start);
}
