#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TCustomPrintJob;
class TDataSource;
class TMergeRun;
class TReportPage;

// Told after each item of a pass how many of how many items are done; false stops the pass.
using TItemPrinted = std::function<bool(int Done, int Count)>;

// The end-of-page pass: every item on the page draws itself at its place on the job's canvas, in
// stacking order, then the page's frame is drawn between the margins.
void PrintPageContent(TReportPage& Page, TCustomPrintJob& Job, const TItemPrinted& OnItem = {});

// One whole run of the page on the job.
void RunPagePrint(TReportPage& Page, TCustomPrintJob& Job);

// The sheets a run prints: a copy of the page, so that nothing done while it prints reaches
// the run, once, or with Data filled by a data merge sheet after sheet. Every record is tried as
// this is made, before anything is drawn; on a device of DotsPerInch, each symbol must fit its item
// there.
class TPageSheets {
public:
    TPageSheets(TReportPage& Page, TDataSource* Data, int DotsPerInch = 0);
    ~TPageSheets();
    TPageSheets(const TPageSheets&) = delete;
    TPageSheets& operator=(const TPageSheets&) = delete;

    // The page to draw for the current sheet.
    TReportPage& Printed() const { return *FCopy; }
    std::int64_t Count() const;
    // On to the next sheet (the first, at the start); false when there is none.
    bool Next();

private:
    std::unique_ptr<TReportPage> FCopy;
    std::unique_ptr<TMergeRun> FMerge;
    bool FFirst = true;
};
