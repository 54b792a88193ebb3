#include "app/DataPreview.h"

#include "common/TException.h"
#include "document/DataMerge.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <utility>

namespace {

// Another key when the page names another source, or its file changed.
QString SourceKey(const TReportPage& Page, const QString& Folder) {
    const QString& Source = Page.DataSource();
    if (Source.isEmpty() || Source.startsWith(SequenceDataSource(QString())))
        return Source;
    const QFileInfo File(QDir(Folder).filePath(Source));
    return QStringLiteral("%1|%2|%3")
        .arg(File.absoluteFilePath())
        .arg(File.size())
        .arg(File.lastModified().toMSecsSinceEpoch());
}

} // namespace

TDataPreview::TDataPreview() = default;
TDataPreview::~TDataPreview() = default;

const std::vector<QString>& TDataPreview::Columns() const {
    static const std::vector<QString> None;
    return FSource ? FSource->Columns() : None;
}

void TDataPreview::Read(const TReportPage& Page, const QString& Folder, bool OutsideAllowed) {
    // One sheet's records, however long the file; with one record per item, one for each bound
    // item.
    const TLabelLayout Layout = TLabelLayout::Of(Page);
    FPerItem = !Layout.Labels() && Page.MergeMode() == mmRecordPerItem;
    std::int64_t Wanted = std::clamp<std::int64_t>(Layout.Count(), 1, MaxShownLabels);
    if (FPerItem) {
        const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Page);
        Wanted = std::max<std::int64_t>(
            1, std::count_if(Items.begin(), Items.end(),
                             [](const TBarcodeItem* I) { return MergeBinds(*I); }));
    }
    const QString Key =
        SourceKey(Page, Folder) + (OutsideAllowed ? QStringLiteral("|allowed") : QString());
    if (Key != FKey) {
        FKey = Key;
        FSource.reset();
        FSheet.reset();
        FSheetFor = -1;
        FTaken = 0;
        FRecord = 0;
        FCount = 0;
        FCapped = false;
        try {
            std::unique_ptr<TDataSource> Source = OpenPageSource(Page, Folder, OutsideAllowed);
            if (!Source)
                return;
            // Counted once here, and only so far: the navigator says "more than" beyond.
            TCsvRecord Record;
            try {
                while (FCount < MaxCountedRecords && Source->Next(Record))
                    ++FCount;
                FCapped = FCount == MaxCountedRecords && Source->Next(Record);
            } catch (const std::exception&) {
                // A bad record ends the count; the print names it.
            }
            Source->Rewind();
            FRecord = FCount > 0 ? 1 : 0;
            FSource = std::move(Source);
        } catch (const std::exception&) {
            return;
        }
    }
    if (FSource && (FRecord != FSheetFor || Wanted != FSheetWanted))
        ReadSheet(Wanted);
}

void TDataPreview::ReadSheet(std::int64_t Wanted) {
    const std::shared_ptr<const TSheetRecords> Before = std::exchange(FSheet, nullptr);
    const std::int64_t BeforeFor = std::exchange(FSheetFor, -1);
    try {
        TCsvRecord Record;
        const auto SkipTo = [this, &Record](std::int64_t Number) {
            // Forward from where the source stands; back only from its start.
            if (Number - 1 < FTaken) {
                FSource->Rewind();
                FTaken = 0;
            }
            while (FTaken < Number - 1 && FSource->Next(Record))
                ++FTaken;
            return FTaken == Number - 1;
        };
        auto Sheet = std::make_shared<TSheetRecords>();
        Sheet->Columns = FSource->Columns();
        Sheet->Sequence = FSource->Sequence();
        // A step on keeps the records of the last sheet it still shows, and the source reads on
        // from where it stands: stepping deep into a long file does not read it from the start.
        const std::int64_t Kept = Before ? FRecord - BeforeFor : -1;
        if (Kept > 0 && Kept < std::ssize(Before->Records) &&
            BeforeFor - 1 + std::ssize(Before->Records) == FTaken) {
            Sheet->Records.assign(Before->Records.begin() + Kept, Before->Records.end());
            if (std::ssize(Sheet->Records) > Wanted)
                Sheet->Records.resize(static_cast<std::size_t>(Wanted));
        } else if (FRecord > 0 && !SkipTo(FRecord)) {
            // Past the end of a source counted only in part: its last record.
            FRecord = std::max<std::int64_t>(1, FTaken);
            SkipTo(FRecord);
        }
        while (std::ssize(Sheet->Records) < Wanted && FSource->Next(Record)) {
            Sheet->Records.push_back(std::move(Record));
            ++FTaken;
        }
        FSheet = std::move(Sheet);
        FSheetFor = FRecord;
        FSheetWanted = Wanted;
    } catch (const std::exception&) {
        FSheet.reset();
    }
}

void TDataPreview::SetRecord(std::int64_t Number) {
    if (!FSource || FCount == 0)
        return;
    FRecord = std::clamp<std::int64_t>(Number, 1,
                                       FCapped ? std::numeric_limits<std::int64_t>::max() : FCount);
}

void TDataPreview::Show(TReportPage& Page) const {
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Page);
    // A bound item shows what it stores, marked, until a record fills it.
    std::vector<std::optional<TShownValues>> Values(Items.size());
    bool Any = false;
    for (std::size_t I = 0; I < Items.size(); ++I)
        if (FSource && MergeBinds(*Items[I])) {
            Values[I] =
                TShownValues{Items[I]->BarcodeText(), Items[I]->TitleRow1(), Items[I]->TitleRow2()};
            Any = true;
        }
    if (Any && FSheet && !FSheet->Records.empty()) {
        // The merge works on a copy: the page's own items keep their stored values.
        std::vector<std::optional<TShownValues>> Merged = Values;
        try {
            TReportPage Copy(Page);
            const std::vector<TBarcodeItem*> Filled = ItemsOf<TBarcodeItem>(Copy);
            TMergeRun Run(Copy, FSource.get());
            const auto Take = [&](std::size_t I) {
                Merged[I] = TShownValues{Filled[I]->BarcodeText(), Filled[I]->TitleRow1(),
                                         Filled[I]->TitleRow2()};
            };
            const std::vector<TCsvRecord>& Records = FSheet->Records;
            if (!FPerItem)
                Run.ShowRecord(Records.front());
            std::size_t Bound = 0;
            for (std::size_t I = 0; I < Items.size(); ++I) {
                if (!Values[I])
                    continue;
                if (!FPerItem) {
                    Take(I);
                } else if (Bound < Records.size()) {
                    // As the print fills them: the bound items in page order, a record each.
                    Run.ShowRecord(Records[Bound], static_cast<std::int64_t>(Bound));
                    Take(I);
                }
                ++Bound;
            }
            Values = std::move(Merged);
        } catch (const std::exception&) {
        }
    }
    for (std::size_t I = 0; I < Items.size(); ++I)
        Items[I]->SetShownValues(Values[I]);
}
