#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "document/DataMerge.h"

class TCustomPrintJob;
class TReportPage;

// Told after each item of a pass how many of how many items are done; false stops the pass.
using TItemPrinted = std::function<bool(int Done, int Count)>;

// The end-of-page pass: every item on the page draws itself at its place on the job's canvas, in
// stacking order, then the page's frame is drawn between the margins.
void PrintPageContent(TReportPage& Page, TCustomPrintJob& Job, const TItemPrinted& OnItem = {});
// One whole run of the page on the job.
void RunPagePrint(TReportPage& Page, TCustomPrintJob& Job);
// The page's frame between the margins.
void PrintPageFrame(const TReportPage& Page, TCustomPrintJob& Job);

// The sheets a run prints, on a copy of the page so that nothing done while it prints reaches
// the run: the page once, or the sheets a data merge and the run's options make of it, a label
// layout's labels each drawn where it stands. Every record is tried as this is made, before
// anything is drawn; on a device of DotsPerInch, each symbol must fit its item there.
class TPageSheets {
public:
    TPageSheets(TReportPage& Page, TDataSource* Data, int DotsPerInch = 0,
                const TRunOptions& Options = {});
    ~TPageSheets();
    TPageSheets(const TPageSheets&) = delete;
    TPageSheets& operator=(const TPageSheets&) = delete;

    // The page the sheets are drawn from: its paper and settings.
    TReportPage& Printed() const { return *FCopy; }
    std::int64_t Count() const;
    // On to the next sheet (the first, at the start); false when there is none.
    bool Next();
    // The current sheet onto the job: its items in stacking order, on every label of a label
    // layout, then the page's frame.
    void Print(TCustomPrintJob& Job, const TItemPrinted& OnItem = {});
    // What the current sheet puts where: the label layout's labels (1 without one), whether
    // the Slot-th is filled (and moves its items), and the record Item carries there.
    std::size_t Labels() const;
    bool FillLabel(std::size_t Slot);
    bool Blank(const TPrintable& Item) const;
    std::int64_t RecordOf(const TPrintable& Item, std::size_t Slot) const;
    // The serial number the page's next run begins at, once this one has printed; none when the
    // page uses none.
    std::optional<std::int32_t> NextSerial() const;

private:
    std::unique_ptr<TReportPage> FCopy;
    std::unique_ptr<TMergeRun> FMerge;
};
