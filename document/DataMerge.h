#pragma once

#include "common/TCsvReader.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBarcodeItem;
class TPrintable;
class TReportPage;

// Where the records of a data merge come from: delimited text or a number sequence. Read from the
// start as often as asked, one record at a time.
class TDataSource {
public:
    virtual ~TDataSource() = default;
    virtual const std::vector<QString>& Columns() const = 0;
    // From the first record again.
    virtual void Rewind() = 0;
    // The next record; false after the last one.
    virtual bool Next(TCsvRecord& Record) = 0;
    // A number sequence: its one column "#" is the number, and the lines are no file's.
    virtual bool Sequence() const { return false; }
};

// A CSV file (Path "-": standard input, kept in a temporary file so that it can be read twice,
// at most 1 GiB of it). A folder, device or pipe is refused: it could hold the program waiting.
std::unique_ptr<TDataSource> OpenDataFile(const QString& Path);
// A number sequence: From, From + Step, ... as far as To. A page stores it as its DataSource,
// "sequence:FROM:TO:STEP".
struct TSequence {
    std::int64_t From = 1;
    std::int64_t To = 1;
    std::int64_t Step = 1;

    // FROM:TO or FROM:TO:STEP in whole numbers; none for any other text. Whether the step
    // reaches To is left to NumberSequence, so that a page's sequence can still be shown.
    static std::optional<TSequence> Parse(const QString& Text);
    // Whether a page's DataSource names a sequence rather than a file.
    static bool Names(const QString& DataSource);
    // The sequence a page's DataSource names; none for a file, for nothing, and for a sequence
    // that does not parse.
    static std::optional<TSequence> Named(const QString& DataSource);
    // "FROM:TO:STEP".
    QString Text() const;
    // "sequence:FROM:TO:STEP", as a page stores it.
    QString DataSource() const;
};
// One record per number of a sequence; raises when it is none (Text names it in the message),
// when its step does not reach To, or when it has too many numbers.
std::unique_ptr<TDataSource> NumberSequence(const TSequence& Sequence);
std::unique_ptr<TDataSource> NumberSequence(const QString& Text);
// The file a page's DataSource names when it lies outside Folder, the document's: an absolute
// name, or one that leads out through ".." or a link. Empty when it lies inside, or the page
// names a sequence or nothing. A document from elsewhere must not read any file of the user's.
QString DataSourceOutside(const TReportPage& Page, const QString& Folder);
// The source a page's DataSource names, "sequence:FROM:TO:STEP" or a file relative to Folder;
// none when the page names none. A file outside Folder is refused unless OutsideAllowed.
std::unique_ptr<TDataSource> OpenPageSource(const TReportPage& Page, const QString& Folder,
                                            bool OutsideAllowed = false);
// How a page stores a sequence as its data source.
QString SequenceDataSource(const QString& Sequence);
// A page's DataSource named relative to From, named relative to To: the same file for a
// document saved into another folder. Sequences and absolute names stay as they are.
QString MovedDataSource(const QString& Source, const QString& From, const QString& To);

// What a run does beyond the page: where it begins on the first sheet and how many of each label
// it prints.
struct TRunOptions {
    // The label of the first sheet the run begins on, from 1: the rest of a partly used sheet.
    std::int64_t Start = 1;
    // Copies of each label, each on the next label; taken from the column CopiesFrom when one is
    // named (0 to MaxCopies, 0 leaving the record out).
    std::int32_t Copies = 1;
    QString CopiesFrom;
};

// Whether a merge fills the item: it has a data field, or a "${...}" in a title row.
bool MergeBinds(const TBarcodeItem& Item);

// The sheets a run makes of a page, put onto that page one after the other. The page's labels
// (the cells of a label layout, else the page, or with one record per item each bound item) are
// filled one after the other with the next record, each as many times as its copies ask. A bound
// barcode item takes its data field's value as its text: a column, or a template such as
// "${sku}${lot}"; a title row's "${column}" takes the column's value, "${#}" and "${#:6}" the
// record's number, "${serial}" the run's serial number, "${date}", "${date:dd.MM.yy}" and
// "${date+30}" today's date (or so many days on) in the format given or the locale's. Before
// anything is drawn, Check reads every record and tries it on every item it will reach, so that
// bad data stops the run before a sheet prints. The page is changed for good: run on a copy.
class TMergeRun {
public:
    // Without a Source the labels are copies of the page's own, the rest of the first sheet or
    // Copies of them; columns are then left as they stand. Raises when the page uses a column the
    // source lacks, or nothing on it uses the source, or the options ask for what cannot be.
    TMergeRun(TReportPage& Page, TDataSource* Source, const TRunOptions& Options = {});
    ~TMergeRun();
    TMergeRun(const TMergeRun&) = delete;
    TMergeRun& operator=(const TMergeRun&) = delete;

    // Tries every record on the items it will reach; raises the first failure, naming the record,
    // its line and its column. Counts the labels and the sheets. Given the device's dots per inch,
    // a symbol must also fit its item at one dot a drawing unit, as less would cut it.
    void Check(int DotsPerInch = 0);
    std::int64_t Sheets() const { return FSheets; }
    std::int64_t Labels() const { return FLabels; }
    // A label layout: each label of a sheet draws every item, moved to its place.
    bool LabelLayout() const { return FLayout; }
    // The labels of one sheet.
    std::size_t Slots() const { return FSlots; }
    // The next sheet, false when the records are used up. Without a label layout its values go
    // onto the page at once.
    bool NextSheet();
    // A label layout: the Slot-th label's values onto the items; false when that label stays
    // empty.
    bool FillLabel(std::size_t Slot);
    // One record per item: whether Item has no record on this sheet and is left out.
    bool Blank(const TPrintable& Item) const;
    // The number of the record Item carries on this sheet, in the Slot-th label of a label
    // layout; 0 for an item no record fills.
    std::int64_t RecordOf(const TPrintable& Item, std::size_t Slot = 0) const;
    // Record's values on every bound item, for showing it as the Label-th label of a run (from
    // 0, which gives its serial number): an item whose barcode refuses its value keeps the text
    // it stores.
    void ShowRecord(const TCsvRecord& Record, std::int64_t Label = 0);
    // Whether the page uses "${serial}", and the number a next run begins at once this one has
    // printed.
    bool UsesSerial() const { return FUsesSerial; }
    std::int32_t NextSerial() const;

private:
    struct TBinding;
    // One label's values: the record, its serial number; an empty label has none.
    struct TLabelValues {
        TCsvRecord Record;
        std::int64_t Serial = 0;
        bool Filled = false;
    };
    bool NextLabel(TLabelValues& Label);
    void Rewind();
    std::int32_t CopiesOf(const TCsvRecord& Record) const;
    void FillTitles(TBinding& Binding, const TLabelValues& Label);
    void FillText(TBinding& Binding, const TLabelValues& Label, bool Trying);
    void Apply(TBinding& Binding, const TLabelValues& Label, bool Trying);
    [[noreturn]] void Failed(const TCsvRecord& Record, const QString& Field,
                             std::string_view Why) const;

    TReportPage& FPage;
    TDataSource* FSource;
    TRunOptions FOptions;
    std::optional<std::size_t> FCopiesColumn;
    std::vector<std::unique_ptr<TBinding>> FBindings;
    bool FPerItem = false;
    bool FLayout = false;
    bool FUsesSerial = false;
    std::size_t FSlots = 1;
    std::int64_t FSheets = 0;
    std::int64_t FLabels = 0;
    std::int64_t FRecords = 0;
    std::int64_t FRunRecords = 0;
    int FDotsPerInch = 0;
    QDate FToday;
    // Where the run stands: the record whose copies are going out and how many are left of them,
    // the labels left without a source, the sheet's labels.
    TLabelValues FCurrent;
    std::int32_t FLeft = 0;
    std::int64_t FBlankLeft = 0;
    std::int64_t FSheetIndex = 0;
    std::vector<TLabelValues> FSheet;
    std::vector<const TPrintable*> FBlank;
};
