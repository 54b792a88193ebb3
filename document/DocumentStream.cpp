#include "document/DocumentStream.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"
#include "document/PageProperties.h"
#include "document/StreamClasses.h"
#include "document/TPrintable.h"
#include "stream/TReader.h"
#include "document/TReportPage.h"
#include "stream/TWriter.h"

#include <vector>

namespace {

// Names a failure while a property of a component was read: its name, or its stored class name
// when it has none, then the path and the error.
template <typename F>
void Wrapped(std::string_view ComponentName, std::string_view Path, F&& Action) {
    try {
        Action();
    } catch (const TException& Error) {
        Raise(Msg::ErrorReading, {ComponentName, ".", Path, Error.what()});
    }
}

void WriteItemRecord(TWriter& Writer, const TPrintable& Item, const TStreamClass& Class) {
    Writer.WriteStr(Class.StreamName());
    Writer.WriteStr(ToCp1252(Item.Name()));
    Class.WriteProperties(Writer, Item);
    Writer.WriteListEnd();
    Writer.WriteListEnd(); // items have no children
}

// The page's own part of its record, up to its items.
void WritePageHead(TWriter& Writer, const TReportPage& Page) {
    Writer.WriteStr(PageStreamName);
    Writer.WriteStr({});
    WriteProperties(Writer, Page, PageProperties());
    Writer.WriteListEnd();
}

void WritePageRecord(TWriter& Writer, const TReportPage& Page) {
    WritePageHead(Writer, Page);
    for (std::size_t I = 0; I < Page.ItemCount(); ++I)
        if (const TStreamClass* Class = StreamClassOf(Page.Item(I)))
            WriteItemRecord(Writer, Page.Item(I), *Class);
    Writer.WriteListEnd();
}

// A name the reader accepts for a component: empty, or a letter or underscore followed by
// letters, digits and underscores.
void CheckComponentName(std::string_view Name) {
    const auto IsAlpha = [](char C) {
        return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_';
    };
    if (Name.empty())
        return;
    bool Valid = IsAlpha(Name[0]);
    for (const char C : Name)
        Valid = Valid && (IsAlpha(C) || (C >= '0' && C <= '9'));
    if (!Valid)
        Raise(Msg::InvalidComponentName, {Name});
}

TPrintable* FindItem(const TReportPage& Page, std::string_view Name, const TPrintable* Except) {
    for (std::size_t I = 0; I < Page.ItemCount(); ++I)
        if (TPrintable& Item = Page.Item(I);
            &Item != Except && SameName(ToCp1252(Item.Name()), Name))
            return &Item;
    return nullptr;
}

// How failures name an item: by its name, or by its stored class name when it has none.
std::string ShownName(const TPrintable& Item, const TStreamClass& Class) {
    const std::string Name = ToCp1252(Item.Name());
    return Name.empty() ? std::string(Class.StreamName()) : Name;
}

// The properties of an item up to their end marker, and its (empty) list of children; then the
// item ends its reading.
void ReadItemRecords(TReader& Reader, TPrintable& Item, const TStreamClass& Class) {
    const std::string Shown = ShownName(Item, Class);
    std::vector<std::string_view> Paths;
    Reader.ReadProperties([&](std::string_view Path) {
        Paths.push_back(Path);
        Wrapped(Shown, Path, [&] { Class.ReadProperty(Reader, Item, Path); });
    });
    // Items hold no components of their own.
    Reader.ReadChildren([] { Raise(Msg::InvalidStreamFormat); });
    EndItemReading(Item, Class, Paths);
}

// Stacks Item under the item at Position, as a control is stacked under another: at Position
// when it comes from above, at the place before when it comes from below.
void MoveToPosition(TReportPage& Page, TPrintable& Item, std::int64_t Position) {
    const std::optional<std::size_t> At = Page.IndexOf(Item);
    if (!At || Position < 0 || static_cast<std::size_t>(Position) >= Page.ItemCount() ||
        static_cast<std::size_t>(Position) == *At)
        return;
    const auto Under = static_cast<std::size_t>(Position);
    Page.Restack(Item, *At < Under ? Under - 1 : Under);
}

// Takes an item off its page again unless Keep is called: what failed to read leaves nothing.
class TPlacedItem {
public:
    TPlacedItem(TReportPage& Page, std::unique_ptr<TPrintable> Item,
                std::optional<std::size_t> Position)
        : FPage(Page), FItem(&Page.InsertItem(std::move(Item), Position)) {}
    ~TPlacedItem() {
        if (FItem != nullptr)
            FPage.DeleteItem(*FItem);
    }
    TPlacedItem(const TPlacedItem&) = delete;
    TPlacedItem& operator=(const TPlacedItem&) = delete;
    TPrintable& Item() const { return *FItem; }
    TPrintable& Keep() {
        TPrintable& Kept = *FItem;
        FItem = nullptr;
        return Kept;
    }

private:
    TReportPage& FPage;
    TPrintable* FItem;
};

// Reads one child record of the page; the item joins the loaded list once it is whole.
void ReadChild(TReader& Reader, TReportPage& Page, std::vector<TPrintable*>& Loaded) {
    const auto [Flags, Position, ClassName, Name] = Reader.ReadComponentHead();
    // An inherited record is matched by its name alone, but it must still name a class.
    if (ClassName.empty())
        Raise(Msg::ClassNotFound, {ClassName});

    if (Flags & ffInherited) {
        TPrintable* Existing = FindItem(Page, Name, nullptr);
        const TStreamClass* Class = Existing != nullptr ? StreamClassOf(*Existing) : nullptr;
        if (Class == nullptr)
            Raise(Msg::AncestorNotFound, {Name});
        Existing->BeginReading();
        ReadItemRecords(Reader, *Existing, *Class);
        if (Flags & ffChildPos)
            MoveToPosition(Page, *Existing, Position);
        if (std::find(Loaded.begin(), Loaded.end(), Existing) == Loaded.end())
            Loaded.push_back(Existing);
        return;
    }

    const TStreamClass* Class = FindStreamClass(ClassName);
    if (Class == nullptr)
        Raise(Msg::ClassNotFound, {ClassName});
    std::unique_ptr<TPrintable> Created = Class->Create();
    Created->BeginReading();
    SetItemName(Page, *Created, Name);
    // On the page while it is read, and taken off again if anything below fails.
    TPlacedItem Item(Page, std::move(Created), std::nullopt);
    ReadItemRecords(Reader, Item.Item(), *Class);
    if (Flags & ffChildPos)
        MoveToPosition(Page, Item.Item(), Position);
    Loaded.push_back(&Item.Keep());
}

// The signature read, the class looked up before the name is read (a clipboard of another
// program's class says so, however its record goes on), and the item made and named.
std::pair<std::unique_ptr<TPrintable>, const TStreamClass*> ReadItemHead(TReader& Reader) {
    Reader.ReadSignature();
    std::uint8_t Flags;
    std::int32_t Position;
    Reader.ReadPrefix(Flags, Position);
    const std::string_view ClassName = Reader.ReadStr();
    const TStreamClass* Class = FindStreamClass(ClassName);
    if (Class == nullptr)
        Raise(Msg::ClassNotFound, {ClassName});
    std::unique_ptr<TPrintable> Item = Class->Create();
    Item->BeginReading();
    const std::string_view Name = Reader.ReadStr();
    CheckComponentName(Name);
    Item->SetName(FromCp1252(std::string(Name)));
    return {std::move(Item), Class};
}

} // namespace

std::string WritePageStream(const TReportPage& Page) {
    TWriter Writer;
    Writer.WriteSignature();
    WritePageRecord(Writer, Page);
    return Writer.Take();
}

void ReadPageStream(std::string_view Data, TReportPage& Page) {
    TReader Reader(Data);
    Reader.ReadSignature();
    // The root's class and name are read past: the page keeps its own.
    Reader.ReadComponentHead();

    Page.BeginLoading();
    Reader.ReadProperties([&](std::string_view Path) {
        Wrapped(PageStreamName, Path, [&] { ReadProperty(Reader, Page, PageProperties(), Path); });
    });
    std::vector<TPrintable*> Loaded;
    Reader.ReadChildren([&] {
        if (Loaded.size() >= MaxItemsPerPage)
            Raise(Msg::TooManyItems, {std::to_string(MaxItemsPerPage)});
        ReadChild(Reader, Page, Loaded);
    });

    Page.Loaded();
    // The page's pixel size follows its paper also when the file's pixel bounds disagree.
    Page.Page().AfterReading();
    for (TPrintable* Item : Loaded)
        Item->AfterReading();
}

std::string PageHeadRecord(const TReportPage& Page) {
    TWriter Head;
    Head.WriteSignature();
    WritePageHead(Head, Page);
    return Head.Take();
}

std::string ItemRecord(const TPrintable& Item) {
    TWriter Writer;
    if (const TStreamClass* Class = StreamClassOf(Item))
        WriteItemRecord(Writer, Item, *Class);
    return Writer.Take();
}

TPageRecords WritePageRecords(const TReportPage& Page) {
    TPageRecords Records;
    Records.Head = PageHeadRecord(Page);
    for (std::size_t I = 0; I < Page.ItemCount(); ++I)
        if (StreamClassOf(Page.Item(I)) != nullptr)
            Records.Items.push_back(ItemRecord(Page.Item(I)));
    return Records;
}

std::string JoinPageRecords(const TPageRecords& Records) {
    std::size_t Size = Records.Head.size() + 1;
    for (const std::string& Item : Records.Items)
        Size += Item.size();
    std::string Bytes;
    Bytes.reserve(Size);
    Bytes += Records.Head;
    for (const std::string& Item : Records.Items)
        Bytes += Item;
    TWriter End;
    End.WriteListEnd();
    return Bytes + End.Take();
}

std::string WriteItemStream(const TPrintable& Item) {
    TWriter Writer;
    Writer.WriteSignature();
    if (const TStreamClass* Class = StreamClassOf(Item))
        WriteItemRecord(Writer, Item, *Class);
    return Writer.Take();
}

std::unique_ptr<TPrintable> ReadItemStream(std::string_view Data) {
    TReader Reader(Data);
    auto [Item, Class] = ReadItemHead(Reader);
    ReadItemRecords(Reader, *Item, *Class);
    Item->AfterReading();
    return std::move(Item);
}

TPrintable& ReadItemStream(std::string_view Data, TReportPage& Page,
                           std::optional<std::size_t> Position) {
    TReader Reader(Data);
    auto [Created, Class] = ReadItemHead(Reader);
    TPlacedItem Item(Page, std::move(Created), Position);
    ReadItemRecords(Reader, Item.Item(), *Class);
    Item.Item().AfterReading();
    return Item.Keep();
}

void ReadPageProperty(TReportPage& Page, std::string_view Path,
                      const std::function<std::string()>& Value) {
    Wrapped(PageStreamName, Path, [&] {
        const std::string Bytes = Value();
        TReader Reader(Bytes);
        ReadProperty(Reader, Page, PageProperties(), Path);
    });
}

void ReadItemProperty(TPrintable& Item, std::string_view Path,
                      const std::function<std::string()>& Value) {
    const TStreamClass* Class = StreamClassOf(Item);
    if (Class == nullptr)
        return;
    Wrapped(ShownName(Item, *Class), Path, [&] {
        const std::string Bytes = Value();
        TReader Reader(Bytes);
        Class->ReadProperty(Reader, Item, Path);
    });
}

void EndItemReading(TPrintable& Item, const TStreamClass& Class,
                    std::span<const std::string_view> Paths) {
    Wrapped(ShownName(Item, Class), Class.RejectedPath(Paths), [&] { Item.EndReading(); });
}

void SetItemName(TReportPage& Page, TPrintable& Item, std::string_view Name) {
    CheckComponentName(Name);
    if (!Name.empty() && FindItem(Page, Name, &Item) != nullptr)
        Raise(Msg::DuplicateComponentName, {Name});
    Item.SetName(FromCp1252(std::string(Name)));
}
