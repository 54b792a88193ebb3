#include "document/DataMerge.h"

#include "barcode/ExactValue.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "common/Units.h"
#include "document/DocumentStream.h"
#include "document/TBarcodeItem.h"
#include "document/TReportPage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// The number column of a sequence, and the record number everywhere else.
const QString NumberColumn = QStringLiteral("#");
const QString SequencePrefix = QStringLiteral("sequence:");
// More than any linear symbol holds; a runaway field is refused before it is encoded.
constexpr qsizetype MaxMergedValue = 4096;
// Enough for any roll of labels; a typing slip of a few digits is refused, not printed.
constexpr std::int64_t MaxSequenceNumbers = 1000000;

std::string Decimal(std::int64_t Value) {
    return std::to_string(Value);
}

class TCsvSource final : public TDataSource {
public:
    explicit TCsvSource(std::unique_ptr<QFile> File) : FFile(std::move(File)) { Rewind(); }
    const std::vector<QString>& Columns() const override { return FReader->Columns(); }
    void Rewind() override {
        FReader.reset();
        FFile->seek(0);
        FReader = std::make_unique<TCsvReader>(*FFile);
    }
    bool Next(TCsvRecord& Record) override { return FReader->Next(Record); }

private:
    std::unique_ptr<QFile> FFile;
    std::unique_ptr<TCsvReader> FReader;
};

class TSequenceSource final : public TDataSource {
public:
    TSequenceSource(std::int64_t From, std::int64_t Step, std::int64_t Count)
        : FFrom(From), FStep(Step), FCount(Count) {}
    const std::vector<QString>& Columns() const override { return FColumns; }
    void Rewind() override { FDone = 0; }
    bool Next(TCsvRecord& Record) override {
        if (FDone == FCount)
            return false;
        Record.Fields = {QString::number(FFrom + FDone * FStep)};
        Record.Number = ++FDone;
        Record.Line = 0;
        return true;
    }
    bool Sequence() const override { return true; }

private:
    std::vector<QString> FColumns{NumberColumn};
    std::int64_t FFrom;
    std::int64_t FStep;
    std::int64_t FCount;
    std::int64_t FDone = 0;
};

// Standard input is copied to a file of its own as it is read, so that the check and the run
// each read it whole without holding it in memory; beyond this it is refused, since a generator
// feeding it would fill the disk.
constexpr qint64 MaxStandardInput = qint64{1} << 30;

// Whether Bytes hold a whole first line, blank lines before it passed over and line breaks in a
// quoted field not counted.
bool HeaderRead(const QByteArray& Bytes) {
    qsizetype I = 0;
    while (I < Bytes.size() && (Bytes[I] == '\r' || Bytes[I] == '\n'))
        ++I;
    for (bool Quoted = false; I < Bytes.size(); ++I) {
        if (Bytes[I] == '"')
            Quoted = !Quoted;
        else if (!Quoted && (Bytes[I] == '\r' || Bytes[I] == '\n'))
            return true;
    }
    return false;
}

// Standard input as records. Its header is read at once, so that a run whose columns do not
// match stops before the rest arrives; the rest is taken when the records are first asked for.
// A header in ASCII (or after a byte order mark) reads the same whatever encoding the whole
// input turns out to be; any other is read with the rest at once.
class TInputSource final : public TDataSource {
public:
    TInputSource() {
        auto Spool = std::make_unique<QTemporaryFile>();
        if (!Spool->open() || !FIn.open(stdin, QIODevice::ReadOnly))
            Raise(Msg::StreamReadError);
        FSpool = std::move(Spool);
        QByteArray Head;
        while (!HeaderRead(Head) && Take(&Head)) {
        }
        QBuffer Header(&Head);
        Header.open(QIODevice::ReadOnly);
        const TCsvReader Reader(Header);
        const bool Plain = Head.startsWith("\xEF\xBB\xBF") ||
                           std::all_of(Head.begin(), Head.end(),
                                       [](char C) { return static_cast<unsigned char>(C) < 0x80; });
        if (Plain)
            FColumns = Reader.Columns();
        else
            ReadAll();
    }
    const std::vector<QString>& Columns() const override {
        return FRecords ? FRecords->Columns() : FColumns;
    }
    void Rewind() override {
        if (FRecords)
            FRecords->Rewind();
        else
            ReadAll();
    }
    bool Next(TCsvRecord& Record) override {
        if (!FRecords)
            ReadAll();
        return FRecords->Next(Record);
    }

private:
    // The next chunk of standard input onto the spool (and Head); false at its end.
    bool Take(QByteArray* Head = nullptr) {
        // One buffer for every chunk: memory stays as it is however much comes in.
        FChunk.resize(TCsvReader::ChunkSize);
        const qint64 Got = FIn.read(FChunk.data(), FChunk.size());
        if (Got < 0 || (Got == 0 && FIn.error() != QFileDevice::NoError))
            Raise(Msg::StreamReadError);
        if (Got == 0)
            return false;
        if (FSpool->size() + Got > MaxStandardInput)
            Raise(Msg::StandardInputTooLarge, {Decimal(MaxStandardInput >> 30)});
        if (FSpool->write(FChunk.constData(), Got) != Got)
            Raise(Msg::StreamWriteError);
        if (Head != nullptr)
            Head->append(FChunk.constData(), Got);
        return true;
    }
    void ReadAll() {
        while (Take()) {
        }
        FRecords = std::make_unique<TCsvSource>(std::move(FSpool));
    }

    std::unique_ptr<QFile> FSpool;
    QFile FIn;
    QByteArray FChunk;
    std::vector<QString> FColumns;
    std::unique_ptr<TCsvSource> FRecords;
};

// "${name}", "${#}" and "${#:6}" in a title row, with what stands in their place.
struct TPlaceholder {
    std::size_t Start = 0;
    std::size_t End = 0; // past the closing brace
    QString Column;
    int Width = 0;                    // "${#:6}": zero-padded to six
    std::optional<std::size_t> Index; // the column in the source; none: the record's number
};

std::vector<TPlaceholder> Placeholders(const std::string& Text) {
    std::vector<TPlaceholder> Found;
    for (std::size_t At = Text.find("${"); At != std::string::npos; At = Text.find("${", At)) {
        const std::size_t Close = Text.find('}', At + 2);
        if (Close == std::string::npos)
            break;
        TPlaceholder P{At, Close + 1, FromCp1252(Text.substr(At + 2, Close - At - 2)), 0, {}};
        if (P.Column.startsWith(QStringLiteral("#:"))) {
            bool Ok = false;
            const int Width = P.Column.mid(2).toInt(&Ok);
            if (Ok && Width > 0 && Width <= 20) {
                P.Column = NumberColumn;
                P.Width = Width;
            }
        }
        Found.push_back(P);
        At = Close + 1;
    }
    return Found;
}

} // namespace

std::unique_ptr<TDataSource> OpenDataFile(const QString& Path) {
    if (Path == QLatin1String("-"))
        return std::make_unique<TInputSource>();
    // A pipe or a device would hold the program waiting, or feed it without end.
    if (const QFileInfo Info(Path); Info.exists() && !Info.isFile())
        Raise(Msg::DataSourceNotAFile, {Info.absoluteFilePath().toStdString()});
    auto File = std::make_unique<QFile>(Path);
    if (!File->open(QIODevice::ReadOnly))
        Raise(Msg::CannotOpenFile, {QFileInfo(Path).absoluteFilePath().toStdString(),
                                    File->errorString().toStdString()});
    return std::make_unique<TCsvSource>(std::move(File));
}

std::optional<TSequence> TSequence::Parse(const QString& Text) {
    const QStringList Parts = Text.split(QLatin1Char(':'));
    if (Parts.size() != 2 && Parts.size() != 3)
        return std::nullopt;
    std::int64_t Values[3] = {0, 0, 1};
    for (qsizetype I = 0; I < Parts.size(); ++I) {
        bool Ok = false;
        Values[I] = Parts[I].toLongLong(&Ok);
        if (!Ok)
            return std::nullopt;
    }
    return TSequence{Values[0], Values[1], Values[2]};
}

bool TSequence::Names(const QString& DataSource) {
    return DataSource.startsWith(SequencePrefix);
}

std::optional<TSequence> TSequence::Named(const QString& DataSource) {
    if (!Names(DataSource))
        return std::nullopt;
    return Parse(DataSource.mid(SequencePrefix.size()));
}

QString TSequence::Text() const {
    return QStringLiteral("%1:%2:%3").arg(From).arg(To).arg(Step);
}

QString TSequence::DataSource() const {
    return SequenceDataSource(Text());
}

namespace {

// Named is the text the sequence was given as, for the message.
std::unique_ptr<TDataSource> CheckedSequence(const TSequence& Sequence, const QString& Named) {
    const auto [From, To, Step] = Sequence;
    // Within half the range, so that no difference below overflows.
    constexpr std::int64_t Limit = std::int64_t{1} << 62;
    if (Step == 0 || std::abs(From) >= Limit || std::abs(To) >= Limit || std::abs(Step) >= Limit ||
        (To - From) / Step < 0)
        Raise(Msg::InvalidSequence, {Named.toStdString()});
    const std::int64_t Count = (To - From) / Step + 1;
    if (Count > MaxSequenceNumbers)
        Raise(Msg::SequenceTooLong, {Decimal(MaxSequenceNumbers)});
    return std::make_unique<TSequenceSource>(From, Step, Count);
}

} // namespace

std::unique_ptr<TDataSource> NumberSequence(const TSequence& Sequence) {
    return CheckedSequence(Sequence, Sequence.Text());
}

std::unique_ptr<TDataSource> NumberSequence(const QString& Text) {
    const std::optional<TSequence> Sequence = TSequence::Parse(Text);
    if (!Sequence)
        Raise(Msg::InvalidSequence, {Text.toStdString()});
    return CheckedSequence(*Sequence, Text);
}

QString SequenceDataSource(const QString& Sequence) {
    return SequencePrefix + Sequence;
}

QString MovedDataSource(const QString& Source, const QString& From, const QString& To) {
    if (Source.isEmpty() || Source.startsWith(SequencePrefix) || QDir::isAbsolutePath(Source))
        return Source;
    return QDir(To).relativeFilePath(QDir(From).absoluteFilePath(Source));
}

QString DataSourceOutside(const TReportPage& Page, const QString& Folder) {
    const QString& Source = Page.DataSource();
    if (Source.isEmpty() || Source.startsWith(SequencePrefix))
        return {};
    const QString Named = QDir::cleanPath(QDir(Folder).absoluteFilePath(Source));
    // Where links lead: a link in the folder may point anywhere.
    const QString Home = QFileInfo(Folder).canonicalFilePath();
    const QString Real = QFileInfo(Named).canonicalFilePath();
    const QString Relative = QDir(Home.isEmpty() ? QDir::cleanPath(Folder) : Home)
                                 .relativeFilePath(Real.isEmpty() ? Named : Real);
    const bool Inside = !QDir::isAbsolutePath(Relative) && Relative != QLatin1String("..") &&
                        !Relative.startsWith(QLatin1String("../"));
    return Inside ? QString() : Named;
}

std::unique_ptr<TDataSource> OpenPageSource(const TReportPage& Page, const QString& Folder,
                                            bool OutsideAllowed) {
    const QString& Source = Page.DataSource();
    if (Source.isEmpty())
        return nullptr;
    if (Source.startsWith(SequencePrefix))
        return NumberSequence(Source.mid(SequencePrefix.size()));
    if (const QString Outside = DataSourceOutside(Page, Folder);
        !Outside.isEmpty() && !OutsideAllowed)
        Raise(Msg::DataSourceOutside, {Outside.toStdString()});
    return OpenDataFile(QDir(Folder).filePath(Source));
}

bool MergeBinds(const TBarcodeItem& Item) {
    return !Item.DataField().isEmpty() || !Placeholders(Item.TitleRow1()).empty() ||
           !Placeholders(Item.TitleRow2()).empty();
}

// A barcode item the records reach: its field's column, and its title rows as written.
struct TMergeRun::TBinding {
    TBarcodeItem* Item = nullptr;
    std::optional<std::size_t> Field; // the column of the barcode text; none: the record number
    QString FieldName;
    std::string Titles[2];
    std::vector<TPlaceholder> Holes[2];
};

TMergeRun::TMergeRun(TReportPage& Page, TDataSource& Source)
    : FPage(Page), FSource(Source), FPerItem(Page.MergeMode() == mmRecordPerItem) {
    const std::vector<QString>& Columns = Source.Columns();
    // A column the data lacks stops the run; "#" is always there, as the record's number.
    const auto ColumnOf = [&](const QString& Name) -> std::optional<std::size_t> {
        const auto It = std::find(Columns.begin(), Columns.end(), Name);
        if (It != Columns.end())
            return static_cast<std::size_t>(It - Columns.begin());
        if (Name == NumberColumn)
            return std::nullopt;
        Raise(Source.Sequence() ? Msg::SequenceColumnMissing : Msg::DataColumnMissing,
              {Name.toStdString()});
    };
    for (std::size_t I = 0; I < Page.ItemCount(); ++I) {
        auto* Item = dynamic_cast<TBarcodeItem*>(&Page.Item(I));
        if (Item == nullptr || !MergeBinds(*Item))
            continue;
        auto Binding = std::make_unique<TBinding>();
        Binding->Item = Item;
        Binding->FieldName = Item->DataField();
        if (!Binding->FieldName.isEmpty())
            Binding->Field = ColumnOf(Binding->FieldName);
        Binding->Titles[0] = Item->TitleRow1();
        Binding->Titles[1] = Item->TitleRow2();
        for (int Row = 0; Row < 2; ++Row) {
            Binding->Holes[Row] = Placeholders(Binding->Titles[Row]);
            for (TPlaceholder& Hole : Binding->Holes[Row])
                Hole.Index = ColumnOf(Hole.Column);
        }
        FBindings.push_back(std::move(Binding));
    }
    if (FBindings.empty())
        Raise(Msg::DataNotUsed);
}

TMergeRun::~TMergeRun() = default;

namespace {

// A column's value in Record, or its number, zero-padded to Width.
QString ValueOf(const TCsvRecord& Record, std::optional<std::size_t> Index, int Width) {
    QString Text = Index ? Record.Fields[*Index] : QString::number(Record.Number);
    return Width > 0 ? Text.rightJustified(Width, QLatin1Char('0')) : Text;
}

} // namespace

void TMergeRun::FillTitles(TBinding& Binding, const TCsvRecord& Record) {
    for (int Row = 0; Row < 2; ++Row) {
        if (Binding.Holes[Row].empty())
            continue;
        std::string Title;
        std::size_t From = 0;
        for (const TPlaceholder& Hole : Binding.Holes[Row]) {
            Title += Binding.Titles[Row].substr(From, Hole.Start - From);
            Title += ToCp1252(ValueOf(Record, Hole.Index, Hole.Width));
            From = Hole.End;
        }
        Title += Binding.Titles[Row].substr(From);
        if (Row == 0)
            Binding.Item->SetTitleRow1(Title);
        else
            Binding.Item->SetTitleRow2(Title);
    }
}

void TMergeRun::FillText(TBinding& Binding, const TCsvRecord& Record, bool Trying) {
    if (Binding.FieldName.isEmpty())
        return;
    const auto Failed = [&](std::string_view Why) {
        const std::string Where = FSource.Sequence() ? "number " + Record.Fields[0].toStdString()
                                                     : "line " + Decimal(Record.Line);
        Raise(Msg::DataRecordRejected,
              {Decimal(Record.Number), Where, Binding.FieldName.toStdString(), Why});
    };
    const QString Text = ValueOf(Record, Binding.Field, 0);
    if (Text.size() > MaxMergedValue)
        Failed(Format(Msg::ValueTooLong, {Decimal(Text.size()), Decimal(MaxMergedValue)}));
    const std::string Bytes = ToCp1252(Text);
    // The barcode would hold "?" where the value has a character Windows-1252 lacks; no
    // symbology holds one.
    if (FromCp1252(Bytes) != Text)
        for (const char32_t Code : Text.toUcs4())
            if (const QString One = QString::fromUcs4(&Code, 1); FromCp1252(ToCp1252(One)) != One)
                Failed(NotHeldProblem(Binding.Item->BarcodeType(), One.toStdString()));
    try {
        Binding.Item->SetBarcodeText(Bytes);
        if (Trying) {
            TBarcodeEngine Engine = Binding.Item->Barcode();
            Engine.EncodePattern();
        }
    } catch (const TException& Error) {
        Failed(Error.what());
    }
    // A value padded, cut or replaced would print a barcode that disagrees with the record, and
    // with the title that shows it.
    if (!Trying)
        return;
    if (const std::string Problem = ExactValueProblem(Binding.Item->Barcode(), Bytes);
        !Problem.empty())
        Failed(Problem);
    if (FDotsPerInch > 0) {
        TBarcodeEngine Engine = Binding.Item->Barcode();
        const std::int32_t Units = Engine.Width();
        const bool Across = Binding.Item->Angle() == ba90 || Binding.Item->Angle() == ba270;
        const long double Length = Binding.Item->Size().NativeValue(
            Across ? TPrintableSize::svHeight : TPrintableSize::svWidth);
        // The print keeps a dot free at either end, and a drawing unit takes at least a dot.
        const auto Room =
            static_cast<std::int64_t>(std::floor(NativeToDots(Length, FDotsPerInch))) - 2;
        if (Units > Room)
            Failed(Format(
                Msg::ValueDoesNotFit,
                {Decimal(Units), Decimal(std::max<std::int64_t>(0, Room)), Decimal(FDotsPerInch)}));
    }
}

void TMergeRun::Apply(TBinding& Binding, const TCsvRecord& Record, bool Trying) {
    FillTitles(Binding, Record);
    FillText(Binding, Record, Trying);
}

void TMergeRun::ShowRecord(const TCsvRecord& Record) {
    for (const std::unique_ptr<TBinding>& Binding : FBindings) {
        FillTitles(*Binding, Record);
        try {
            FillText(*Binding, Record, true);
        } catch (const TException&) {
            // Shown as it is stored: a record is only looked at here.
        }
    }
}

void TMergeRun::Check(int DotsPerInch) {
    FDotsPerInch = DotsPerInch;
    FSource.Rewind();
    TCsvRecord Record;
    std::int64_t Records = 0;
    while (FSource.Next(Record)) {
        if (FPerItem)
            Apply(*FBindings[static_cast<std::size_t>(Records) % FBindings.size()], Record, true);
        else
            for (const std::unique_ptr<TBinding>& Binding : FBindings)
                Apply(*Binding, Record, true);
        ++Records;
    }
    if (Records == 0)
        Raise(Msg::DataNoRecords);
    const auto PerSheet = static_cast<std::int64_t>(FPerItem ? FBindings.size() : 1);
    FSheets = (Records + PerSheet - 1) / PerSheet;
    FSource.Rewind();
    FDone = false;
}

bool TMergeRun::NextSheet() {
    if (FDone)
        return false;
    TCsvRecord Record;
    if (!FPerItem) {
        if (!FSource.Next(Record)) {
            FDone = true;
            return false;
        }
        for (const std::unique_ptr<TBinding>& Binding : FBindings)
            Apply(*Binding, Record, false);
        return true;
    }
    for (std::size_t I = 0; I < FBindings.size(); ++I) {
        if (!FSource.Next(Record)) {
            FDone = true;
            if (I == 0)
                return false;
            // The last sheet's places without a record stay empty.
            for (std::size_t Left = I; Left < FBindings.size(); ++Left)
                FPage.DeleteItem(*FBindings[Left]->Item);
            FBindings.resize(I);
            return true;
        }
        Apply(*FBindings[I], Record, false);
    }
    return true;
}
