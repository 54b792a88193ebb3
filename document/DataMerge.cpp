#include "document/DataMerge.h"

#include "barcode/ExactValue.h"
#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "common/Units.h"
#include "document/DocumentStream.h"
#include "document/LabelLayout.h"
#include "document/TBarcodeItem.h"
#include "document/TPagePrinterSettings.h"
#include "document/TReportPage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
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

// What a "${...}" stands for: a column of the records, the record's number, the run's serial
// number, a date; or, in a run without records, a column left as it stands.
enum THoleKind : std::uint8_t { hkColumn, hkNumber, hkSerial, hkDate, hkLeft };

struct THole {
    qsizetype Start = 0;
    qsizetype End = 0; // past the closing brace
    QString Name;
    THoleKind Kind = hkLeft;
    std::size_t Index = 0; // the column
    int Width = 0;         // "${#:6}": zero-padded to six
    int Days = 0;          // "${date+30}"
    QString Format;        // "${date:dd.MM.yy}"; empty: the locale's short date
};

// A text with "${...}" in it, as a title row or a data field holds it.
struct TTemplate {
    QString Text;
    std::vector<THole> Holes;
    // Every hole has a value: a column left as it stands leaves the whole text as it is.
    bool Whole() const {
        return std::none_of(Holes.begin(), Holes.end(),
                            [](const THole& H) { return H.Kind == hkLeft; });
    }
};

std::vector<THole> Holes(const QString& Text) {
    std::vector<THole> Found;
    for (qsizetype At = Text.indexOf(QLatin1String("${")); At >= 0;
         At = Text.indexOf(QLatin1String("${"), At)) {
        const qsizetype Close = Text.indexOf(QLatin1Char('}'), At + 2);
        if (Close < 0)
            break;
        THole Hole;
        Hole.Start = At;
        Hole.End = Close + 1;
        Hole.Name = Text.mid(At + 2, Close - At - 2);
        Found.push_back(Hole);
        At = Close + 1;
    }
    return Found;
}

// "date", "date+30", "date-7", each with ":FORMAT" or without.
bool ReadDate(THole& Hole) {
    static const QRegularExpression Pattern(QStringLiteral("^date(?:([+-]\\d{1,5}))?(?::(.+))?$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch Match = Pattern.match(Hole.Name);
    if (!Match.hasMatch())
        return false;
    Hole.Kind = hkDate;
    Hole.Days = Match.captured(1).toInt();
    Hole.Format = Match.captured(2);
    return true;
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
    return !Item.DataField().isEmpty() || !Holes(FromCp1252(Item.TitleRow1())).empty() ||
           !Holes(FromCp1252(Item.TitleRow2())).empty();
}

// A barcode item the records reach: its data field and its title rows as written.
struct TMergeRun::TBinding {
    TBarcodeItem* Item = nullptr;
    // Empty when the item has no data field.
    TTemplate Field;
    TTemplate Titles[2];
};

TMergeRun::TMergeRun(TReportPage& Page, TDataSource* Source, const TRunOptions& Options)
    : FPage(Page), FSource(Source), FOptions(Options), FToday(QDate::currentDate()) {
    const TLabelLayout Layout = TLabelLayout::Of(Page);
    FLayout = Layout.Labels();
    if (FLayout) {
        Layout.Check();
        Layout.CheckItems(Page);
    }
    FPerItem = Source != nullptr && !FLayout && Page.MergeMode() == mmRecordPerItem;
    const std::vector<QString> NoColumns;
    const std::vector<QString>& Columns = Source ? Source->Columns() : NoColumns;
    const auto ColumnOf = [&](const QString& Name) -> std::optional<std::size_t> {
        const auto It = std::find(Columns.begin(), Columns.end(), Name);
        if (It == Columns.end())
            return std::nullopt;
        return static_cast<std::size_t>(It - Columns.begin());
    };
    // A column of that name first, so that records with a column "date" keep it; then the
    // built-in values; a column the records lack stops the run.
    const auto Resolve = [&](THole& Hole) {
        QString Name = Hole.Name;
        if (Name.startsWith(QStringLiteral("#:"))) {
            bool Ok = false;
            const int Width = Name.mid(2).toInt(&Ok);
            if (Ok && Width > 0 && Width <= 20) {
                Name = NumberColumn;
                Hole.Width = Width;
            }
        }
        if (const std::optional<std::size_t> Index = ColumnOf(Name)) {
            Hole.Kind = hkColumn;
            Hole.Index = *Index;
        } else if (Name == NumberColumn) {
            Hole.Kind = hkNumber;
        } else if (Name == QLatin1String("serial")) {
            Hole.Kind = hkSerial;
            FUsesSerial = true;
        } else if (!ReadDate(Hole)) {
            if (Source == nullptr)
                return;
            Raise(Source->Sequence() ? Msg::SequenceColumnMissing : Msg::DataColumnMissing,
                  {Name.toStdString()});
        }
    };
    const auto Bind = [&](const QString& Text) {
        TTemplate T{Text, Holes(Text)};
        for (THole& Hole : T.Holes)
            Resolve(Hole);
        return T;
    };
    for (TBarcodeItem* Item : ItemsOf<TBarcodeItem>(Page)) {
        if (!MergeBinds(*Item))
            continue;
        auto Binding = std::make_unique<TBinding>();
        Binding->Item = Item;
        const QString& Field = Item->DataField();
        if (Field.contains(QLatin1String("${"))) {
            Binding->Field = Bind(Field);
        } else if (!Field.isEmpty()) {
            // A column's name alone: the whole field is that one column.
            THole Whole;
            Whole.End = Field.size();
            Whole.Name = Field;
            Binding->Field = TTemplate{Field, {Whole}};
            Resolve(Binding->Field.Holes.front());
        }
        Binding->Titles[0] = Bind(FromCp1252(Item->TitleRow1()));
        Binding->Titles[1] = Bind(FromCp1252(Item->TitleRow2()));
        FBindings.push_back(std::move(Binding));
    }
    if (Source != nullptr && FBindings.empty())
        Raise(Msg::DataNotUsed);
    FSlots = FLayout ? static_cast<std::size_t>(Layout.Count()) : FPerItem ? FBindings.size() : 1;
    if (Options.Start < 1 || Options.Start > static_cast<std::int64_t>(FSlots))
        Raise(Msg::StartOutOfRange, {Decimal(Options.Start), Decimal(FSlots)});
    if (Options.Copies < 1 || Options.Copies > MaxCopies)
        Raise(Msg::LabelCopiesOutOfRange, {Decimal(Options.Copies), Decimal(MaxCopies)});
    if (!Options.CopiesFrom.isEmpty()) {
        if (Source == nullptr)
            Raise(Msg::CopiesFromWithoutData, {Options.CopiesFrom.toStdString()});
        FCopiesColumn = ColumnOf(Options.CopiesFrom);
        if (!FCopiesColumn)
            Raise(Source->Sequence() ? Msg::SequenceColumnMissing : Msg::DataColumnMissing,
                  {Options.CopiesFrom.toStdString()});
    }
}

TMergeRun::~TMergeRun() = default;

void TMergeRun::Failed(const TCsvRecord& Record, const QString& Field, std::string_view Why) const {
    if (FSource == nullptr)
        Raise(Msg::LabelRejected, {Decimal(Record.Number), Field.toStdString(), Why});
    const std::string Where = FSource->Sequence() ? "number " + Record.Fields[0].toStdString()
                                                  : "line " + Decimal(Record.Line);
    Raise(Msg::DataRecordRejected, {Decimal(Record.Number), Where, Field.toStdString(), Why});
}

namespace {

QString Padded(QString Text, int Width) {
    return Width > 0 ? Text.rightJustified(Width, QLatin1Char('0')) : Text;
}

} // namespace

std::int32_t TMergeRun::CopiesOf(const TCsvRecord& Record) const {
    if (!FCopiesColumn)
        return FOptions.Copies;
    const QString& Text = Record.Fields[*FCopiesColumn];
    bool Ok = false;
    const int Copies = Text.trimmed().toInt(&Ok);
    if (!Ok || Copies < 0 || Copies > MaxCopies)
        Failed(Record, FOptions.CopiesFrom,
               Format(Msg::CopiesValue, {Text.toStdString(), Decimal(MaxCopies)}));
    return Copies;
}

void TMergeRun::Rewind() {
    if (FSource != nullptr)
        FSource->Rewind();
    FCurrent = {};
    FLeft = 0;
    FRecords = 0;
    FSheetIndex = 0;
    // Without records: the rest of the first sheet, or as many labels as copies are asked for.
    FBlankLeft = FOptions.Copies > 1 ? FOptions.Copies
                                     : static_cast<std::int64_t>(FSlots) - FOptions.Start + 1;
}

bool TMergeRun::NextLabel(TLabelValues& Label) {
    while (FLeft == 0) {
        if (FSource != nullptr) {
            if (!FSource->Next(FCurrent.Record))
                return false;
            FLeft = CopiesOf(FCurrent.Record);
        } else {
            if (FBlankLeft == 0)
                return false;
            --FBlankLeft;
            FCurrent.Record = TCsvRecord{{}, FRecords + 1, 0};
            FLeft = 1;
        }
        if (FLeft > 0) {
            // A record's copies carry the same number; a record with none takes none.
            FCurrent.Serial = FPage.SerialNumber() + FRecords * std::int64_t{FPage.SerialStep()};
            FCurrent.Filled = true;
            ++FRecords;
        }
    }
    --FLeft;
    Label = FCurrent;
    return true;
}

namespace {

// T with every hole filled from Label's record, its serial number, Today.
QString Filled(const TTemplate& T, const TCsvRecord& Record, std::int64_t Serial, int SerialDigits,
               const QDate& Today) {
    QString Text;
    qsizetype From = 0;
    for (const THole& Hole : T.Holes) {
        Text += QStringView(T.Text).mid(From, Hole.Start - From);
        switch (Hole.Kind) {
        case hkColumn:
            Text += Padded(Record.Fields[Hole.Index], Hole.Width);
            break;
        case hkNumber:
            Text += Padded(QString::number(Record.Number), Hole.Width);
            break;
        case hkSerial:
            Text += Padded(QString::number(Serial), SerialDigits);
            break;
        case hkDate: {
            // The locale the program runs in, as the user reads dates.
            const QDate Day = Today.addDays(Hole.Days);
            Text += Hole.Format.isEmpty() ? QLocale().toString(Day, QLocale::ShortFormat)
                                          : QLocale().toString(Day, Hole.Format);
            break;
        }
        case hkLeft:
            Text += QStringView(T.Text).mid(Hole.Start, Hole.End - Hole.Start);
            break;
        }
        From = Hole.End;
    }
    Text += QStringView(T.Text).mid(From);
    return Text;
}

} // namespace

void TMergeRun::FillTitles(TBinding& Binding, const TLabelValues& Label) {
    for (int Row = 0; Row < 2; ++Row) {
        const TTemplate& T = Binding.Titles[Row];
        if (T.Holes.empty())
            continue;
        const std::string Title =
            ToCp1252(Filled(T, Label.Record, Label.Serial, FPage.SerialDigits(), FToday));
        if (Row == 0)
            Binding.Item->SetTitleRow1(Title);
        else
            Binding.Item->SetTitleRow2(Title);
    }
}

void TMergeRun::FillText(TBinding& Binding, const TLabelValues& Label, bool Trying) {
    // No field, or one naming a column a run without records leaves: the stored text prints.
    if (Binding.Field.Holes.empty() || !Binding.Field.Whole())
        return;
    const TCsvRecord& Record = Label.Record;
    const QString& Field = Binding.Field.Text;
    const QString Text = Filled(Binding.Field, Record, Label.Serial, FPage.SerialDigits(), FToday);
    if (Text.size() > MaxMergedValue)
        Failed(Record, Field,
               Format(Msg::ValueTooLong, {Decimal(Text.size()), Decimal(MaxMergedValue)}));
    const std::string Bytes = ToCp1252(Text);
    // The barcode would hold "?" where the value has a character Windows-1252 lacks; no
    // symbology holds one.
    if (FromCp1252(Bytes) != Text)
        for (const char32_t Code : Text.toUcs4())
            if (const QString One = QString::fromUcs4(&Code, 1); FromCp1252(ToCp1252(One)) != One)
                Failed(Record, Field,
                       NotHeldProblem(Binding.Item->BarcodeType(), One.toStdString()));
    try {
        Binding.Item->SetBarcodeText(Bytes);
        if (Trying) {
            TBarcodeEngine Engine = Binding.Item->Barcode();
            Engine.EncodePattern();
        }
    } catch (const TException& Error) {
        Failed(Record, Field, Error.what());
    }
    // A value padded, cut or replaced would print a barcode that disagrees with the record, and
    // with the title that shows it.
    if (!Trying)
        return;
    if (const std::string Problem = ExactValueProblem(Binding.Item->Barcode(), Bytes);
        !Problem.empty())
        Failed(Record, Field, Problem);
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
            Failed(Record, Field,
                   Format(Msg::ValueDoesNotFit,
                          {Decimal(Units), Decimal(std::max<std::int64_t>(0, Room)),
                           Decimal(FDotsPerInch)}));
    }
}

void TMergeRun::Apply(TBinding& Binding, const TLabelValues& Label, bool Trying) {
    FillTitles(Binding, Label);
    FillText(Binding, Label, Trying);
}

void TMergeRun::ShowRecord(const TCsvRecord& Record, std::int64_t Label) {
    const TLabelValues Values{
        Record, FPage.SerialNumber() + Label * std::int64_t{FPage.SerialStep()}, true};
    for (const std::unique_ptr<TBinding>& Binding : FBindings) {
        FillTitles(*Binding, Values);
        try {
            FillText(*Binding, Values, true);
        } catch (const TException&) {
            // Shown as it is stored: a record is only looked at here.
        }
    }
}

void TMergeRun::Check(int DotsPerInch) {
    FDotsPerInch = DotsPerInch;
    Rewind();
    TLabelValues Label;
    std::int64_t Labels = 0;
    std::int64_t Tried = -1;
    while (NextLabel(Label)) {
        const std::int64_t Place = FOptions.Start - 1 + Labels;
        if (FPerItem) {
            // Each copy reaches an item of its own.
            Apply(*FBindings[static_cast<std::size_t>(Place % static_cast<std::int64_t>(FSlots))],
                  Label, true);
        } else if (Tried != FRecords) {
            // Every item takes the record once, however many copies it has.
            for (const std::unique_ptr<TBinding>& Binding : FBindings)
                Apply(*Binding, Label, true);
            Tried = FRecords;
        }
        ++Labels;
    }
    if (FSource != nullptr && FRecords == 0 && Labels == 0) {
        FSource->Rewind();
        TCsvRecord Any;
        if (!FSource->Next(Any))
            Raise(Msg::DataNoRecords);
        Raise(Msg::NoCopiesAsked, {FOptions.CopiesFrom.toStdString()});
    }
    FRunRecords = FRecords;
    // The number after the last must still be stored.
    if (FUsesSerial && FPage.SerialNumber() + FRecords * std::int64_t{FPage.SerialStep()} >
                           std::numeric_limits<std::int32_t>::max())
        Raise(Msg::SerialOverflow, {Decimal(FRecords), Decimal(FPage.SerialNumber())});
    FLabels = Labels;
    const auto Slots = static_cast<std::int64_t>(FSlots);
    FSheets = (FOptions.Start - 1 + Labels + Slots - 1) / Slots;
    Rewind();
}

bool TMergeRun::NextSheet() {
    FSheet.assign(FSlots, TLabelValues{});
    FBlank.clear();
    bool Any = false;
    for (std::size_t Slot = FSheetIndex == 0 ? static_cast<std::size_t>(FOptions.Start - 1) : 0;
         Slot < FSlots && NextLabel(FSheet[Slot]); ++Slot)
        Any = true;
    if (!Any)
        return false;
    ++FSheetIndex;
    if (FLayout)
        return true;
    if (!FPerItem) {
        for (const std::unique_ptr<TBinding>& Binding : FBindings)
            Apply(*Binding, FSheet.front(), false);
        return true;
    }
    for (std::size_t Slot = 0; Slot < FSlots; ++Slot) {
        if (FSheet[Slot].Filled)
            Apply(*FBindings[Slot], FSheet[Slot], false);
        else
            FBlank.push_back(FBindings[Slot]->Item);
    }
    return true;
}

bool TMergeRun::FillLabel(std::size_t Slot) {
    if (Slot >= FSheet.size() || !FSheet[Slot].Filled)
        return false;
    for (const std::unique_ptr<TBinding>& Binding : FBindings)
        Apply(*Binding, FSheet[Slot], false);
    return true;
}

bool TMergeRun::Blank(const TPrintable& Item) const {
    return std::find(FBlank.begin(), FBlank.end(), &Item) != FBlank.end();
}

std::int64_t TMergeRun::RecordOf(const TPrintable& Item, std::size_t Slot) const {
    const auto Bound = std::find_if(FBindings.begin(), FBindings.end(),
                                    [&Item](const auto& B) { return B->Item == &Item; });
    if (FSource == nullptr || Bound == FBindings.end())
        return 0;
    if (FPerItem)
        Slot = static_cast<std::size_t>(Bound - FBindings.begin());
    else if (!FLayout)
        Slot = 0;
    return Slot < FSheet.size() && FSheet[Slot].Filled ? FSheet[Slot].Record.Number : 0;
}

std::int32_t TMergeRun::NextSerial() const {
    return static_cast<std::int32_t>(FPage.SerialNumber() +
                                     FRunRecords * std::int64_t{FPage.SerialStep()});
}
