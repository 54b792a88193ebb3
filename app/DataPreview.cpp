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
#include <memory>
#include <string>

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
    // One sheet's records, however long the file.
    const TLabelLayout Layout = TLabelLayout::Of(Page);
    const std::int64_t Wanted = std::clamp<std::int64_t>(Layout.Count(), 1, MaxShownLabels);
    const QString Key = SourceKey(Page, Folder) +
                        (OutsideAllowed ? QStringLiteral("|allowed") : QString()) +
                        QStringLiteral("|%1").arg(Wanted);
    if (Key == FKey)
        return;
    FKey = Key;
    FSource.reset();
    FFirst.reset();
    FSheet.reset();
    try {
        std::unique_ptr<TDataSource> Source = OpenPageSource(Page, Folder, OutsideAllowed);
        if (!Source)
            return;
        auto Sheet = std::make_shared<TSheetRecords>();
        Sheet->Columns = Source->Columns();
        Sheet->Sequence = Source->Sequence();
        TCsvRecord Record;
        while (std::ssize(Sheet->Records) < Wanted && Source->Next(Record))
            Sheet->Records.push_back(std::move(Record));
        if (!Sheet->Records.empty())
            FFirst = Sheet->Records.front();
        FSource = std::move(Source);
        FSheet = std::move(Sheet);
    } catch (const std::exception&) {
        FSource.reset();
        FFirst.reset();
        FSheet.reset();
    }
}

void TDataPreview::Show(TReportPage& Page) const {
    const std::vector<TBarcodeItem*> Items = ItemsOf<TBarcodeItem>(Page);
    const bool Any = FSource && std::any_of(Items.begin(), Items.end(),
                                            [](const TBarcodeItem* I) { return MergeBinds(*I); });
    // The merge works on a copy: the page's own items keep their stored values.
    std::unique_ptr<TReportPage> Copy;
    std::vector<TBarcodeItem*> Filled;
    if (Any && FFirst) {
        try {
            Copy = std::make_unique<TReportPage>(Page);
            TMergeRun(*Copy, FSource.get()).ShowRecord(*FFirst);
            Filled = ItemsOf<TBarcodeItem>(*Copy);
        } catch (const std::exception&) {
            Filled.clear();
        }
    }
    const bool Merged = Filled.size() == Items.size();
    for (std::size_t I = 0; I < Items.size(); ++I) {
        if (!FSource || !MergeBinds(*Items[I])) {
            Items[I]->SetShownValues(std::nullopt);
            continue;
        }
        const TBarcodeItem& From = Merged ? *Filled[I] : *Items[I];
        Items[I]->SetShownValues(
            TShownValues{From.BarcodeText(), From.TitleRow1(), From.TitleRow2()});
    }
}
