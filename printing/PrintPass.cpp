/*
 * Draws a page onto a print job: each item in stacking order, then the frame between the margins
 * on top. TPageSheets copies the page and builds a merge run on the copy, which checks every
 * record as it is made. Calls then go in order: Next picks a sheet, and Print, FillLabel, Blank
 * and RecordOf describe that current sheet.
 */
#include "printing/PrintPass.h"

#include "document/DataMerge.h"
#include "document/LabelLayout.h"
#include "document/TCustomPrintJob.h"
#include "document/TPrintable.h"
#include "document/TReportPage.h"

#include <QRect>

void PrintPageContent(TReportPage& Page, TCustomPrintJob& Job, const TItemPrinted& OnItem) {
    // Later items print over earlier ones, as on the screen.
    const int Count = static_cast<int>(Page.ItemCount());
    for (int Done = 0; Done < Count; ++Done) {
        Page.Item(static_cast<std::size_t>(Done)).PrintAt(Job, 0, 0);
        // A false answer returns at once, so a stopped pass also leaves the frame undrawn.
        if (OnItem && !OnItem(Done + 1, Count))
            return;
    }
    PrintPageFrame(Page, Job);
}

void PrintPageFrame(const TReportPage& Page, TCustomPrintJob& Job) {
    const TPrintFrame& Frame = Page.Frame();
    if (!Frame.AnyLine())
        return;
    const TPageGeometry& G = Page.Page();
    const auto V = [&G](TPageGeometry::TPageValue Index) { return G.NativeValue(Index); };
    const int Left = Job.DeviceX(V(TPageGeometry::pvLeftMargin));
    const int Top = Job.DeviceY(V(TPageGeometry::pvTopMargin));
    // The right and bottom edges are the paper size less the margins: on a 210-wide page with
    // margins of 10, the frame spans native 10 to 200.
    const int Right = Job.DeviceX(V(TPageGeometry::pvWidth) - V(TPageGeometry::pvRightMargin));
    const int Bottom = Job.DeviceY(V(TPageGeometry::pvLength) - V(TPageGeometry::pvBottomMargin));
    Frame.PaintFrame(Job.Canvas(), QRect(Left, Top, Right - Left, Bottom - Top), Job.XFactor(),
                     Job.YFactor());
}

void RunPagePrint(TReportPage& Page, TCustomPrintJob& Job) {
    PrintPageContent(Page, Job);
}

TPageSheets::TPageSheets(TReportPage& Page, TDataSource* Data, int DotsPerInch,
                         const TRunOptions& Options)
    : FCopy(std::make_unique<TReportPage>(Page)),
      FMerge(std::make_unique<TMergeRun>(*FCopy, Data, Options)) {
    FMerge->Check(DotsPerInch);
}

TPageSheets::~TPageSheets() = default;

std::int64_t TPageSheets::Count() const {
    return FMerge->Sheets();
}

bool TPageSheets::Next() {
    return FMerge->NextSheet();
}

void TPageSheets::Print(TCustomPrintJob& Job, const TItemPrinted& OnItem) {
    TReportPage& Page = *FCopy;
    const int Items = static_cast<int>(Page.ItemCount());
    if (!FMerge->LabelLayout()) {
        int Done = 0;
        for (int I = 0; I < Items; ++I) {
            TPrintable& Item = Page.Item(static_cast<std::size_t>(I));
            // A blank item is not drawn but still counts toward Done, so progress reaches Items.
            if (!FMerge->Blank(Item))
                Item.PrintAt(Job, 0, 0);
            if (OnItem && !OnItem(++Done, Items))
                return;
        }
        PrintPageFrame(Page, Job);
        return;
    }
    // Every label draws the first label's items, moved by as far as it stands from the first.
    const TLabelLayout Layout = TLabelLayout::Of(Page);
    // Three items on four labels make a Count of 12; Done grows by Items for every slot, filled or
    // not, so the last report always equals Count.
    const int Count = Items * static_cast<int>(FMerge->Slots());
    int Done = 0;
    for (std::size_t Slot = 0; Slot < FMerge->Slots(); ++Slot) {
        if (FMerge->FillLabel(Slot)) {
            const TLabelLayout::TCell Cell = Layout.Cell(static_cast<std::int64_t>(Slot));
            for (int I = 0; I < Items; ++I)
                Page.Item(static_cast<std::size_t>(I))
                    .PrintAt(Job, Cell.Left - Layout.Left, Cell.Top - Layout.Top);
        }
        Done += Items;
        if (OnItem && !OnItem(Done, Count))
            return;
    }
    PrintPageFrame(Page, Job);
}

std::size_t TPageSheets::Labels() const {
    return FMerge->LabelLayout() ? FMerge->Slots() : 1;
}

bool TPageSheets::FillLabel(std::size_t Slot) {
    // Without a label layout, the one label at slot 0 is the only one filled.
    return FMerge->LabelLayout() ? FMerge->FillLabel(Slot) : Slot == 0;
}

bool TPageSheets::Blank(const TPrintable& Item) const {
    return FMerge->Blank(Item);
}

std::int64_t TPageSheets::RecordOf(const TPrintable& Item, std::size_t Slot) const {
    return FMerge->RecordOf(Item, Slot);
}

std::optional<std::int32_t> TPageSheets::NextSerial() const {
    if (!FMerge->UsesSerial())
        return std::nullopt;
    return FMerge->NextSerial();
}
