/*
 * Reads a component stream from a byte view with a moving position. Each read first checks that
 * enough bytes remain and raises a stream read error otherwise, and the typed reads check the
 * value tag and raise "Invalid property value" when it does not fit. Strings and names come back
 * as views into the data. ReadAnyValue reads a tagged value of any kind into a reusable
 * TStreamValue, recursing into lists and collections, and serves SkipValue, ReadRecords and the
 * tree parser.
 */
#include "stream/TReader.h"

#include "common/Messages.h"
#include "common/TException.h"
#include "common/Text1252.h"

#include <cmath>
#include <cstring>

// Callers such as ReadInteger and ReadString end in this call with no return after it, relying on
// it not returning.
void InvalidPropertyValue() {
    Raise(Msg::InvalidPropertyValue);
}

// Count is compared with the remaining bytes rather than added to the position, so no sum can
// wrap.
void TReader::Need(std::size_t Count) const {
    if (Count > Remaining())
        Raise(Msg::StreamReadError);
}

std::uint8_t TReader::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(FData[FPosition++]);
}

// Size is at most 8, and bytes are combined lowest first: 0x34 0x12 read with Size 2 gives 0x1234.
std::uint64_t TReader::ReadLittleEndian(std::size_t Size) {
    Need(Size);
    std::uint64_t Value = 0;
    for (std::size_t I = 0; I < Size; ++I)
        Value |= std::uint64_t{static_cast<std::uint8_t>(FData[FPosition + I])} << (8 * I);
    FPosition += Size;
    return Value;
}

std::string_view TReader::ReadBytes(std::size_t Count) {
    Need(Count);
    const std::string_view Bytes = FData.substr(FPosition, Count);
    FPosition += Count;
    return Bytes;
}

std::uint32_t TReader::ReadLength() {
    const auto Length = static_cast<std::uint32_t>(ReadLittleEndian(4));
    Need(Length);
    return Length;
}

// The count is of two-byte units; comparing it with half the remainder checks the byte length
// without multiplying first. For example, 3 bytes left allow only 1 unit.
std::string_view TReader::ReadWideBytes() {
    const auto Units = static_cast<std::uint32_t>(ReadLittleEndian(4));
    if (Units > Remaining() / 2)
        Raise(Msg::StreamReadError);
    return ReadBytes(std::size_t{Units} * 2);
}

void TReader::ReadSignature() {
    const std::string_view Bytes = ReadBytes(StreamSignature.size());
    if (std::memcmp(Bytes.data(), StreamSignature.data(), StreamSignature.size()) != 0)
        Raise(Msg::InvalidStreamFormat);
}

// The prefix is optional: the first byte is only peeked, and when its high four bits are not all
// set it is the class name's length byte and stays unread. The child position is read only when
// its flag is set, through ReadInteger without 64-bit values, so it fits the cast.
void TReader::ReadPrefix(std::uint8_t& Flags, std::int32_t& ChildPosition) {
    Flags = 0;
    ChildPosition = 0;
    Need(1);
    const auto First = static_cast<std::uint8_t>(FData[FPosition]);
    if ((First & PrefixMark) != PrefixMark)
        return;
    ++FPosition;
    Flags = First & 0x0F;
    if (Flags & ffChildPos) {
        const std::int64_t Position = ReadInteger();
        ChildPosition = static_cast<std::int32_t>(Position);
    }
}

TReader::TComponentHead TReader::ReadComponentHead() {
    TComponentHead Head;
    ReadPrefix(Head.Flags, Head.ChildPosition);
    Head.ClassName = ReadStr();
    Head.Name = ReadStr();
    return Head;
}

std::string_view TReader::ReadStr() {
    const std::uint8_t Length = ReadByte();
    return ReadBytes(Length);
}

TValueType TReader::NextValue() const {
    Need(1);
    return static_cast<TValueType>(FData[FPosition]);
}

TValueType TReader::ReadValue() {
    return static_cast<TValueType>(ReadByte());
}

void TReader::ReadListBegin() {
    if (ReadValue() != TValueType::vaList)
        InvalidPropertyValue();
}

void TReader::ReadListEnd() {
    if (ReadValue() != TValueType::vaNull)
        InvalidPropertyValue();
}

// Signed casts sign-extend, so an Int8 byte 0xFF gives -1. An Int64 tag is refused unless Allow64
// is set.
std::int64_t TReader::ReadInteger(bool Allow64) {
    switch (ReadValue()) {
    case TValueType::vaInt8:
        return static_cast<std::int8_t>(ReadLittleEndian(1));
    case TValueType::vaInt16:
        return static_cast<std::int16_t>(ReadLittleEndian(2));
    case TValueType::vaInt32:
        return static_cast<std::int32_t>(ReadLittleEndian(4));
    case TValueType::vaInt64:
        if (Allow64)
            return static_cast<std::int64_t>(ReadLittleEndian(8));
        break;
    default:
        break;
    }
    InvalidPropertyValue();
}

// The tag is only peeked so that integer tags are left to ReadInteger, which consumes them;
// integers are then taken as floats. Infinite and NaN results, which DecodeExtended can produce,
// are refused.
long double TReader::ReadFloat() {
    long double Value;
    switch (NextValue()) {
    case TValueType::vaExtended: {
        ++FPosition;
        TExtendedBytes Bytes;
        const std::string_view Raw = ReadBytes(Bytes.size());
        std::memcpy(Bytes.data(), Raw.data(), Bytes.size());
        Value = DecodeExtended(Bytes);
        break;
    }
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        Value = static_cast<long double>(ReadInteger(true));
        break;
    default:
        InvalidPropertyValue();
    }
    if (!std::isfinite(Value))
        InvalidPropertyValue();
    return Value;
}

// The tags False, True, nil and Null carry no name bytes, so they are turned into their names.
// This is how a boolean written as vaTrue finds index 1 in the property reader's False/True list.
std::string_view TReader::ReadIdent() {
    switch (ReadValue()) {
    case TValueType::vaIdent:
        return ReadStr();
    case TValueType::vaFalse:
        return "False";
    case TValueType::vaTrue:
        return "True";
    case TValueType::vaNil:
        return "nil";
    case TValueType::vaNull:
        return "Null";
    default:
        InvalidPropertyValue();
    }
}

// Short and long strings are 8-bit text in code page 1252, wide strings are UTF-16LE and the last
// kind is UTF-8; all become QString.
QString TReader::ReadString() {
    switch (ReadValue()) {
    case TValueType::vaString:
        return FromCp1252(std::string(ReadStr()));
    case TValueType::vaLString:
        return FromCp1252(std::string(ReadBytes(ReadLength())));
    case TValueType::vaWString:
        return DecodeWideString(ReadWideBytes());
    case TValueType::vaUTF8String: {
        const std::string_view Bytes = ReadBytes(ReadLength());
        return QString::fromUtf8(Bytes.data(), static_cast<qsizetype>(Bytes.size()));
    }
    default:
        InvalidPropertyValue();
    }
}

// 8-bit strings are returned as stored, unconverted. Other kinds go through ReadString, which
// consumes the tag, and are then converted to code page 1252.
std::string TReader::ReadString8() {
    switch (NextValue()) {
    case TValueType::vaString:
        ++FPosition;
        return std::string(ReadStr());
    case TValueType::vaLString:
        ++FPosition;
        return std::string(ReadBytes(ReadLength()));
    default:
        return ToCp1252(ReadString());
    }
}

// Names run until an empty name. Each name sets the bit of its position among Names, and only the
// first 32 names can be members. With Names a, b, c, the stream c, a, empty gives bits 101, that
// is 5. An unknown name is refused.
std::uint32_t TReader::ReadSet(std::span<const std::string_view> Names) {
    if (ReadValue() != TValueType::vaSet)
        InvalidPropertyValue();
    std::uint32_t Bits = 0;
    for (;;) {
        const std::string_view Name = ReadStr();
        if (Name.empty())
            return Bits;
        std::size_t Member = 0;
        while (Member < Names.size() && Member < 32 && !SameName(Names[Member], Name))
            ++Member;
        if (Member == Names.size() || Member >= 32)
            InvalidPropertyValue();
        Bits |= std::uint32_t{1} << Member;
    }
}

void TReader::SkipValue() {
    TStreamValue Skipped;
    ReadAnyValue(Skipped, 0);
}

void TReader::ReadAnyValue(TStreamValue& Value) {
    ReadAnyValue(Value, 0);
}

// Value is overwritten in place: scalar fields are reset, while Items keeps its elements so that
// nested values reuse their storage, and it is trimmed to Count at the end. Integer and extended
// tags are only peeked and left to the typed readers; every other tag is consumed before its body.
void TReader::ReadAnyValue(TStreamValue& Value, int Depth) {
    if (Depth > TReader::MaxNesting)
        InvalidPropertyValue();
    Value.Type = NextValue();
    Value.Integer = 0;
    Value.Float = 0;
    Value.Bytes = {};
    Value.Members.clear();
    Value.Records.clear();
    switch (Value.Type) {
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
    case TValueType::vaInt64:
        Value.Integer = ReadInteger(true);
        Value.Items.clear();
        return;
    case TValueType::vaExtended:
        Value.Float = ReadFloat();
        Value.Items.clear();
        return;
    default:
        break;
    }
    ReadValue();
    std::size_t Count = 0;
    switch (Value.Type) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        break;
    case TValueType::vaList:
        // Items run until the list's end marker, which ReadValue then consumes.
        while (!EndOfList()) {
            if (Value.Items.size() <= Count)
                Value.Items.emplace_back();
            ReadAnyValue(Value.Items[Count++], Depth + 1);
        }
        ReadValue();
        break;
    case TValueType::vaString:
    case TValueType::vaIdent:
        Value.Bytes = ReadStr();
        break;
    case TValueType::vaBinary:
    case TValueType::vaLString:
    case TValueType::vaUTF8String:
        Value.Bytes = ReadBytes(ReadLength());
        break;
    case TValueType::vaWString:
        Value.Bytes = ReadWideBytes();
        break;
    case TValueType::vaSet:
        for (std::string_view Name = ReadStr(); !Name.empty(); Name = ReadStr())
            Value.Members.push_back(Name);
        break;
    // Each item may start with an Int8, Int16 or Int32 index, which is kept in Integer and is -1
    // when absent; a list of property records follows. Each item is reset to empty first, so
    // collection items do not reuse earlier contents.
    case TValueType::vaCollection:
        while (!EndOfList()) {
            if (Value.Items.size() <= Count)
                Value.Items.emplace_back();
            TStreamValue& Item = Value.Items[Count++];
            Item = {};
            Item.Type = TValueType::vaList;
            Item.Integer = -1;
            const TValueType Next = NextValue();
            if (Next == TValueType::vaInt8 || Next == TValueType::vaInt16 ||
                Next == TValueType::vaInt32)
                Item.Integer = ReadInteger();
            ReadListBegin();
            ReadRecords(Item.Records, Depth + 1);
        }
        ReadValue();
        break;
    // Single and date are raw 4- and 8-byte floating values, copied as stored.
    case TValueType::vaSingle: {
        float Single;
        std::memcpy(&Single, ReadBytes(4).data(), 4);
        Value.Float = Single;
        break;
    }
    case TValueType::vaDate: {
        double Date;
        std::memcpy(&Date, ReadBytes(8).data(), 8);
        Value.Float = Date;
        break;
    }
    // This is a signed 64-bit count of 1/10000 units, also kept in Integer: 12345 gives Float
    // 1.2345.
    case TValueType::vaCurrency: {
        std::int64_t Units;
        std::memcpy(&Units, ReadBytes(8).data(), 8);
        Value.Integer = Units;
        Value.Float = static_cast<long double>(Units) / 10000;
        break;
    }
    default:
        InvalidPropertyValue();
    }
    Value.Items.resize(Count);
}

// Appends one record per property and reads each value at Depth.
void TReader::ReadRecords(std::vector<TStreamRecord>& Records, int Depth) {
    ReadProperties([&](std::string_view Path) {
        TStreamRecord& Record = Records.emplace_back();
        Record.Path = Path;
        ReadAnyValue(Record.Value, Depth);
    });
}
