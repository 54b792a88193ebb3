#include "printing/PrintPass.h"

#include "document/TCustomPrintJob.h"
#include "document/DataMerge.h"
#include "document/TPrintable.h"
#include "document/TReportPage.h"

#include <QRect>

void PrintPageContent(TReportPage& Page, TCustomPrintJob& Job, const TItemPrinted& OnItem) {
    // Later items print over earlier ones, as on the screen.
    const int Count = static_cast<int>(Page.ItemCount());
    for (int Done = 0; Done < Count; ++Done) {
        Page.Item(static_cast<std::size_t>(Done)).PrintAt(Job, 0, 0);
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
    const int Right = Job.DeviceX(V(TPageGeometry::pvWidth) - V(TPageGeometry::pvRightMargin));
    const int Bottom = Job.DeviceY(V(TPageGeometry::pvLength) - V(TPageGeometry::pvBottomMargin));
    Frame.PaintFrame(Job.Canvas(), QRect(Left, Top, Right - Left, Bottom - Top), Job.XFactor(),
                     Job.YFactor());
}

void RunPagePrint(TReportPage& Page, TCustomPrintJob& Job) {
    PrintPageContent(Page, Job);
}

TPageSheets::TPageSheets(TReportPage& Page, TDataSource* Data, int DotsPerInch)
    : FCopy(std::make_unique<TReportPage>(Page)) {
    if (Data == nullptr)
        return;
    FMerge = std::make_unique<TMergeRun>(*FCopy, *Data);
    FMerge->Check(DotsPerInch);
}

TPageSheets::~TPageSheets() = default;

std::int64_t TPageSheets::Count() const {
    return FMerge ? FMerge->Sheets() : 1;
}

bool TPageSheets::Next() {
    if (FMerge)
        return FMerge->NextSheet();
    const bool First = FFirst;
    FFirst = false;
    return First;
}
