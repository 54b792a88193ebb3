#pragma once

#include "document/TPagePrinterSettings.h"
#include "printing/PrintCheck.h"

#include <QSizeF>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class TPageView;
class TReportPage;

// The red marks of the design surface: each barcode item of the page checked with its own values
// at the page's printer, as a print would draw it. An item is checked again only when what its
// outcome depends on changed: its own state, the items within reach of its quiet zones, the
// paper, the bar reduction or the printer. The printer is asked again only when the page's
// printer settings or paper change, on a thread of its own: a spooler that does not answer holds
// back the marks, never the window. Until it has answered the marks stay as they were.
class TCheckMarks {
public:
    TCheckMarks();
    ~TCheckMarks();
    TCheckMarks(const TCheckMarks&) = delete;
    TCheckMarks& operator=(const TCheckMarks&) = delete;

    // Brings the marks of View's items in step with Page.
    void Refresh(TReportPage& Page, TPageView& View);
    // Called on the window's thread when the printer has answered: the marks wait for a Refresh.
    std::function<void()> OnTarget;
    // Whether the printer has answered for the page's settings of the last Refresh.
    bool TargetKnown() const { return FKnown; }
    // The last Refresh's outcomes, in page order.
    const std::vector<TItemCheck>& Checks() const { return FChecks; }
    // The printer the marks were checked at.
    const TCheckTarget& Target() const { return FTarget; }
    // How many items have been checked so far, cached outcomes not counted.
    std::int64_t ChecksRun() const { return FChecksRun; }

private:
    struct TTargetFor {
        TPagePrinterSettings Settings;
        QSizeF Paper;
        bool operator==(const TTargetFor&) const = default;
    };
    // Takes an answer of the ask numbered Ask; older asks' answers are dropped.
    void TakeTarget(std::uint64_t Ask, const TCheckTarget& Target);

    std::optional<TTargetFor> FTargetFor;
    TCheckTarget FTarget;
    bool FKnown = false;
    std::uint64_t FAsks = 0;
    // Where the asking thread hands its answer to the window's thread; it outlives these marks
    // while an ask is out.
    struct TMailbox;
    std::shared_ptr<TMailbox> FMailbox;
    std::unordered_map<std::string, TItemCheck> FCache;
    std::vector<TItemCheck> FChecks;
    std::int64_t FChecksRun = 0;
};
