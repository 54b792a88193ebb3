#pragma once

#include "common/TCsvReader.h"
#include "designer/TPageView.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TDataSource;
class TReportPage;

// A source's records are counted up to this many when it is opened: more would hold the window.
inline constexpr std::int64_t MaxCountedRecords = 100000;

// The page's data source as the window shows it: its columns for the Data field list, the record
// the navigator stands on on the items of the design surface and, on a page of labels, the records
// of one sheet from that one on the labels; with one record per item, each bound item its own. The
// file is read again only when the page names another source, the file changed since, the page
// holds another number of labels or bound items, or another record is asked for.
class TDataPreview {
public:
    // Reads the source Page names, relative to Folder; one that cannot be read, or lies outside
    // Folder while that is not allowed, counts as none.
    void Read(const TReportPage& Page, const QString& Folder, bool OutsideAllowed);
    // Empty without a readable source.
    const std::vector<QString>& Columns() const;

    // Every barcode item of Page that a merge fills shows the shown record's values, each as the
    // merge would put them, and is marked; with one record per item, the Index-th bound item
    // (in the order the print fills them) shows the record Index further on, or what it stores
    // past the last record. The others show what they store.
    void Show(TReportPage& Page) const;
    // The records of one sheet from the shown record on, as many as its labels (at most
    // MaxShownLabels); none without a readable source.
    std::shared_ptr<const TSheetRecords> SheetRecords() const { return FSheet; }

    // Whether the page's source could be opened.
    bool Open() const { return FSource != nullptr; }
    // The record shown first, from 1; 0 without a source or without records.
    std::int64_t Record() const { return FRecord; }
    // The source's records, counted once when it was opened, at most MaxCountedRecords.
    std::int64_t Count() const { return FCount; }
    // Whether the source holds more records than were counted.
    bool Capped() const { return FCapped; }
    // The record the next Read shows first, within the source's records; past the last one
    // counted of a capped source, as far as the source goes.
    void SetRecord(std::int64_t Number);

    TDataPreview();
    ~TDataPreview();
    TDataPreview(const TDataPreview&) = delete;
    TDataPreview& operator=(const TDataPreview&) = delete;

private:
    // Reads Wanted records from FRecord on into FSheet.
    void ReadSheet(std::int64_t Wanted);

    QString FKey;
    // The record and count the sheet was read for.
    std::int64_t FSheetFor = -1;
    std::int64_t FSheetWanted = -1;
    // Open past the records read; none when the page names none or it cannot be read.
    std::unique_ptr<TDataSource> FSource;
    // The records taken from the source since its start.
    std::int64_t FTaken = 0;
    std::int64_t FRecord = 0;
    std::int64_t FCount = 0;
    bool FCapped = false;
    bool FPerItem = false;
    std::shared_ptr<const TSheetRecords> FSheet;
};
