#pragma once

#include "document/TPagePrinterSettings.h"
#include "printing/PrintCheck.h"

#include <QSizeF>

#include <cstdint>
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
// printer settings or paper change.
class TCheckMarks {
public:
    // Brings the marks of View's items in step with Page.
    void Refresh(TReportPage& Page, TPageView& View);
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
    std::optional<TTargetFor> FTargetFor;
    TCheckTarget FTarget;
    std::unordered_map<std::string, TItemCheck> FCache;
    std::vector<TItemCheck> FChecks;
    std::int64_t FChecksRun = 0;
};

// The name a check's report gives the Index-th barcode item of a page (from 0): its own, else
// its place.
std::string CheckedName(const TBarcodeItem& Item, std::size_t Index);
