#pragma once

#include "barcode/SymbologyLimits.h"
#include "document/DataMerge.h"

#include <QImage>
#include <QMarginsF>
#include <QRectF>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TBarcodeItem;
class TDataSource;
class TPrintable;
class TReportPage;

// Where and how a page is checked: the printer's resolution and the edges of the paper it cannot
// print on, in native units.
struct TCheckTarget {
    int Dpi = 300;
    QMarginsF Unprintable;
};

// One item's outcome: the reasons it would not scan, none when it would.
struct TItemCheck {
    std::string ItemName;
    // The record whose values the item carried, from 1; 0 for the item's own values.
    std::int64_t Record = 0;
    // Whether a decoder read the printed symbol back (symbologies it knows only).
    bool ReadBack = false;
    // The narrow module as it prints, in millimetres; 0 without a symbol.
    double ModuleMm = 0;
    std::vector<std::string> Reasons;
    // Set when no decoder reads the symbology: the outcome rests on the measurements alone.
    bool Unread = false;
    bool Passes() const { return Reasons.empty(); }
};

// Where an item stands when a run repeats it: moved by the offset, in a label (native; empty:
// the paper is its edge), beside the page's other items but those Skip leaves out.
struct TCheckPlace {
    long double OffsetX = 0;
    long double OffsetY = 0;
    QRectF Label;
    std::function<bool(const TPrintable&)> Skip;
};

// The symbol of Item drawn as a print at Target draws it (whole dots, the page's bar reduction,
// its angle) into a one-bit picture, read back where a decoder knows the symbology and compared
// with what it must carry, and measured against its symbology's limits: the module, the bars
// standing apart, the quiet zones free of the page's other items' ink, on the paper and outside
// the unprintable margin, the symbol within its item and the bars' height. Item belongs to Page.
TItemCheck CheckItem(TBarcodeItem& Item, const TReportPage& Page, const TCheckTarget& Target,
                     const TCheckPlace& Place = {});

// Every barcode item of the page, in page order.
std::vector<TItemCheck> CheckPage(TReportPage& Page, const TCheckTarget& Target);

// Every label a run of the page prints with Data and Options (as Print, Print to PDF and render
// make them): each barcode item on each sheet, with the record it carries. A record the merge
// refuses ends the run's check in one outcome that names it. Going, when given, is told the
// record of each label before it is checked (0 without data); false stops the check there.
std::vector<TItemCheck> CheckRun(TReportPage& Page, TDataSource* Data, const TCheckTarget& Target,
                                 const TRunOptions& Options = {},
                                 const std::function<bool(std::int64_t Record)>& Going = {});

// The page's printer: its resolution (Qt's 1200 for a PDF where it cannot be asked).
TCheckTarget PrinterCheckTarget(const TReportPage& Page);

// How many outcomes would not scan.
std::int64_t CheckFailures(const std::vector<TItemCheck>& Checks);

// An item's native bounds, moved as Place moves it, and the rectangle a check of a barcode item
// looks at: the item and room beside it for its widest quiet zone. What lies outside that
// leaves the item's outcome alone.
QRectF NativeRect(const TPrintable& Item, const TCheckPlace& Place = {});
QRectF CheckedArea(const TBarcodeItem& Item, const TCheckPlace& Place = {});

// The name a check's report gives the Index-th barcode item of a page (from 0): its own, else
// its place.
std::string CheckedName(const TBarcodeItem& Item, std::size_t Index);

// One line of a check's report: "EAN 1: would not scan: the module prints ..." or "EAN 1: scans
// (read back)".
std::string CheckLine(const TItemCheck& Check);

// What a decoder reads from a picture of one symbol of the family, as bytes; empty when it reads
// nothing. Family rbNone reads nothing.
std::string ReadSymbol(const QImage& Picture, TReadBack Family);
