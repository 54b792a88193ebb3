/*
 * Walks a component stream depth-first with TReader, reporting each component's head, then its
 * property values, then its children, to a visitor. The tree builder turns those reports into
 * nested TStreamComponent values by keeping a stack of open components. One TStreamValue is reused
 * for every property, so the builder stores copies of each value.
 */
#include "stream/StreamTree.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "stream/TReader.h"

namespace {

void ParseComponent(TReader& Reader, TStreamVisitor& Visitor, TStreamValue& Value, int Depth) {
    // The root is depth 0, so components can nest MaxNesting + 1 levels before the stream is
    // refused.
    if (Depth > TReader::MaxNesting)
        Raise(Msg::InvalidStreamFormat);
    const TReader::TComponentHead Head = Reader.ReadComponentHead();
    Visitor.BeginComponent(Head.Flags, Head.ChildPosition, Head.ClassName, Head.Name);
    // The reader hands over each record's path, and the value must be consumed here before the
    // next record is read.
    Reader.ReadProperties([&](std::string_view Path) {
        Reader.ReadAnyValue(Value);
        Visitor.Property(Path, Value);
    });
    Reader.ReadChildren([&] { ParseComponent(Reader, Visitor, Value, Depth + 1); });
    Visitor.EndComponent();
}

class TTreeBuilder final : public TStreamVisitor {
public:
    TStreamComponent Root;

    void BeginComponent(std::uint8_t Flags, std::int32_t ChildPosition, std::string_view ClassName,
                        std::string_view Name) override {
        // The first component fills Root; each later one is appended to the innermost component
        // still open.
        TStreamComponent& C = FOpen.empty() ? Root : FOpen.back()->Children.emplace_back();
        C.Flags = Flags;
        C.ChildPosition = ChildPosition;
        C.ClassName = ClassName;
        C.Name = Name;
        FOpen.push_back(&C);
    }
    void Property(std::string_view Path, const TStreamValue& Value) override {
        FOpen.back()->Properties.push_back({Path, Value});
    }
    void EndComponent() override { FOpen.pop_back(); }

private:
    // The components whose records are being read, the root first. A child is complete before
    // its parent's next child is added, so the pointers stay valid.
    std::vector<TStreamComponent*> FOpen;
};

} // namespace

void ParseComponentStream(std::string_view Data, TStreamVisitor& Visitor) {
    TReader Reader(Data);
    Reader.ReadSignature();
    TStreamValue Value;
    ParseComponent(Reader, Visitor, Value, 0);
}

TStreamComponent ParseComponentStream(std::string_view Data) {
    TTreeBuilder Builder;
    ParseComponentStream(Data, Builder);
    return std::move(Builder.Root);
}
