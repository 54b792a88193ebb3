#pragma once

#include "common/TCsvReader.h"
#include "designer/TPageView.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TDataSource;
class TReportPage;

// The page's data source as the window shows it: its columns for the Data field list, its first
// record on the items of the design surface and, on a page of labels, the records of one sheet
// on the labels. The file is read again only when the page names another source, the file
// changed since, or the page holds another number of labels.
class TDataPreview {
public:
    // Reads the source Page names, relative to Folder; one that cannot be read, or lies outside
    // Folder while that is not allowed, counts as none.
    void Read(const TReportPage& Page, const QString& Folder, bool OutsideAllowed);
    // Empty without a readable source.
    const std::vector<QString>& Columns() const;

    // Every barcode item of Page that a merge fills shows the first record's values, each as
    // the merge would put them, and is marked; the others show what they store.
    void Show(TReportPage& Page) const;
    // The records of the page's first sheet, as many as its labels (at most MaxShownLabels);
    // none without a readable source.
    std::shared_ptr<const TSheetRecords> SheetRecords() const { return FSheet; }

    TDataPreview();
    ~TDataPreview();
    TDataPreview(const TDataPreview&) = delete;
    TDataPreview& operator=(const TDataPreview&) = delete;

private:
    QString FKey;
    // Open past the records read; none when the page names none or it cannot be read.
    std::unique_ptr<TDataSource> FSource;
    std::optional<TCsvRecord> FFirst;
    std::shared_ptr<const TSheetRecords> FSheet;
};
