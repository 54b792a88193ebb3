/*
 * Drives one print of a page. TPrintRun switches the page to native units and begins printing on
 * each direct child item, then undoes both when it is destroyed. PrintPageContent draws the items
 * and the page frame, and TPageSheets gives the page to draw and the number of sheets.
 * RunPagePrint shows the order needed: the run object must exist around the content pass.
 */
#include "printing/PagePrint.h"

#include "document/DocumentStream.h"
#include "document/TCustomPrintJob.h"
#include "document/TDataMerge.h"
#include "document/TPrintable.h"
#include "document/TReportPage.h"

#include <QPointer>
#include <QRect>

#include <vector>

namespace {

QList<TPrintable*> Items(TReportPage& Page) {
    return Page.findChildren<TPrintable*>(Qt::FindDirectChildrenOnly);
}

} // namespace

TPrintRun::TPrintRun(TReportPage& Page, TCustomPrintJob& Job) : FPage(Page), FUnits(Page.Units()) {
    // The units are switched before BeginPrint so that the items begin in native units.
    FPage.SetUnits(TPageUnit::Native);
    for (TPrintable* Item : Items(FPage))
        Item->BeginPrint(&Job);
}

TPrintRun::~TPrintRun() {
    for (TPrintable* Item : Items(FPage))
        Item->EndPrint();
    // The units come back only after every item's EndPrint, the reverse of the constructor's
    // order.
    FPage.SetUnits(FUnits);
}

void PrintPageContent(TReportPage& Page, TCustomPrintJob& Job, const TItemPrinted& OnItem) {
    // Child order is stacking order: later items print over earlier ones, as on the screen.
    // Guarded: events handled between items (Cancel) may see an item go.
    std::vector<QPointer<TPrintable>> Printables;
    for (TPrintable* Item : Items(Page))
        Printables.emplace_back(Item);
    const int Count = static_cast<int>(Printables.size());
    for (int Done = 0; Done < Count; ++Done) {
        if (Printables[static_cast<std::size_t>(Done)])
            Printables[static_cast<std::size_t>(Done)]->PrintAt(0, 0);
        // OnItem is called even for an item that has gone, so Done still reaches Count; returning
        // false skips the frame too.
        if (OnItem && !OnItem(Done + 1, Count))
            return;
    }
    const TPrintFrame& Frame = Page.Frame();
    if (!Frame.AnyLine())
        return;
    const TPageGeometry& G = Page.Page();
    const auto V = [&G](TPageGeometry::TPageValue Index) { return G.NativeValue(Index); };
    const int Left = Job.DeviceX(V(TPageGeometry::pvLeftMargin));
    const int Top = Job.DeviceY(V(TPageGeometry::pvTopMargin));
    // The right and bottom edges are the width and length minus their margins, converted to device
    // coordinates.
    const int Right = Job.DeviceX(V(TPageGeometry::pvWidth) - V(TPageGeometry::pvRightMargin));
    const int Bottom = Job.DeviceY(V(TPageGeometry::pvLength) - V(TPageGeometry::pvBottomMargin));
    Frame.PaintFrame(Job.Canvas(), QRect(Left, Top, Right - Left, Bottom - Top), Job.XFactor(),
                     Job.YFactor());
}

void RunPagePrint(TReportPage& Page, TCustomPrintJob& Job) {
    const TPrintRun Run(Page, Job);
    PrintPageContent(Page, Job);
}

TPageSheets::TPageSheets(TReportPage& Page, TDataSource* Data, int DotsPerInch) : FPrinted(&Page) {
    if (Data == nullptr)
        return;
    // With data, the merge fills a copy of the page, so the page itself is left unchanged.
    FCopy = CopyOfPage(Page);
    FMerge = std::make_unique<TMergeRun>(*FCopy, *Data);
    FMerge->Check(DotsPerInch);
    FPrinted = FCopy.get();
}

TPageSheets::~TPageSheets() = default;

std::int64_t TPageSheets::Count() const {
    return FMerge ? FMerge->Sheets() : 1;
}

bool TPageSheets::Next() {
    if (FMerge)
        return FMerge->NextSheet();
    // Without a merge, Next returns true exactly once.
    const bool First = FFirst;
    FFirst = false;
    return First;
}
