/*
 * Encodes the values of a component stream into the buffer FData, each as a one-byte tag and then
 * its payload, with multi-byte numbers and lengths stored least significant byte first. Numbers
 * and text take the smallest encoding that holds them: integers by range, text as short or long
 * 8-bit, UTF-8 or UTF-16. The caller takes the finished bytes with Data or Take.
 */
#include "stream/TWriter.h"

#include "common/Text1252.h"

#include <limits>

void TWriter::WriteBytes(const void* Bytes, std::size_t Count) {
    FData.append(static_cast<const char*>(Bytes), Count);
}

void TWriter::WriteLength(std::size_t Count) {
    // Lengths are cut to 32 bits and stored as four bytes, low byte first: 300 becomes 2C 01 00
    // 00.
    const auto Length = static_cast<std::uint32_t>(Count);
    for (int I = 0; I < 4; ++I)
        FData.push_back(static_cast<char>(Length >> (8 * I)));
}

void TWriter::WriteSignature() {
    WriteBytes(StreamSignature.data(), StreamSignature.size());
}

void TWriter::WriteStr(std::string_view Bytes) {
    // The single length byte holds at most 255, so longer text is cut there.
    const std::size_t Length = std::min<std::size_t>(Bytes.size(), 255);
    FData.push_back(static_cast<char>(Length));
    WriteBytes(Bytes.data(), Length);
}

void TWriter::WriteInteger(std::int64_t Value) {
    // The first range that holds the value picks the tag: 200 is past int8's 127 but within int16,
    // so it is written as vaInt16 and then C8 00.
    std::size_t Size;
    if (Value >= std::numeric_limits<std::int8_t>::min() &&
        Value <= std::numeric_limits<std::int8_t>::max()) {
        WriteValueType(TValueType::vaInt8);
        Size = 1;
    } else if (Value >= std::numeric_limits<std::int16_t>::min() &&
               Value <= std::numeric_limits<std::int16_t>::max()) {
        WriteValueType(TValueType::vaInt16);
        Size = 2;
    } else if (Value >= std::numeric_limits<std::int32_t>::min() &&
               Value <= std::numeric_limits<std::int32_t>::max()) {
        WriteValueType(TValueType::vaInt32);
        Size = 4;
    } else {
        WriteValueType(TValueType::vaInt64);
        Size = 8;
    }
    // The two's-complement bits keep a negative value's sign in its low bytes: -2 as vaInt8 is FE.
    const auto Bits = static_cast<std::uint64_t>(Value);
    for (std::size_t I = 0; I < Size; ++I)
        FData.push_back(static_cast<char>(Bits >> (8 * I)));
}

void TWriter::WriteFloat(long double Value) {
    WriteValueType(TValueType::vaExtended);
    const TExtendedBytes Bytes = EncodeExtended(Value);
    WriteBytes(Bytes.data(), Bytes.size());
}

void TWriter::WriteBoolean(bool Value) {
    WriteValueType(Value ? TValueType::vaTrue : TValueType::vaFalse);
}

void TWriter::WriteIdent(std::string_view Name) {
    if (SameName(Name, "False")) {
        WriteValueType(TValueType::vaFalse);
    } else if (SameName(Name, "True")) {
        WriteValueType(TValueType::vaTrue);
    } else if (SameName(Name, "nil")) {
        WriteValueType(TValueType::vaNil);
    } else if (SameName(Name, "Null")) {
        WriteValueType(TValueType::vaNull);
    } else {
        WriteValueType(TValueType::vaIdent);
        WriteStr(Name);
    }
}

void TWriter::Write8Bit(std::string_view Bytes) {
    // Up to 255 bytes still fit a short string's length byte; from 256 on, a four-byte length is
    // needed.
    if (Bytes.size() < 256) {
        WriteValueType(TValueType::vaString);
        WriteStr(Bytes);
    } else {
        WriteValueType(TValueType::vaLString);
        WriteLength(Bytes.size());
        WriteBytes(Bytes.data(), Bytes.size());
    }
}

void TWriter::WriteString(const QString& Text) {
    const QByteArray Utf8 = Text.toUtf8();
    const auto Units = static_cast<std::size_t>(Text.size());
    const auto Utf8Size = static_cast<std::size_t>(Utf8.size());
    // UTF-16 is used once UTF-8 takes at least two bytes per code unit: "é" is 1 unit and 2 UTF-8
    // bytes, so it goes wide, while "ab" (2 bytes for 2 units) stays 8-bit.
    if (Utf8Size < 2 * Units) {
        const std::string Ansi = ToCp1252(Text);
        // 8-bit text is written only when its Windows-1252 bytes equal the UTF-8 ones; any
        // difference stores UTF-8.
        if (std::string_view(Ansi) != std::string_view(Utf8.constData(), Utf8Size)) {
            WriteValueType(TValueType::vaUTF8String);
            WriteLength(Utf8Size);
            WriteBytes(Utf8.constData(), Utf8Size);
        } else {
            Write8Bit(Ansi);
        }
        return;
    }
    WriteValueType(TValueType::vaWString);
    WriteLength(Units);
    // Each UTF-16 code unit is written low byte first, so the count matches Units.
    for (const QChar C : Text) {
        const char16_t U = C.unicode();
        FData.push_back(static_cast<char>(U & 0xFF));
        FData.push_back(static_cast<char>(U >> 8));
    }
}

void TWriter::WriteLine(const std::string& Bytes) {
    const QByteArray Utf8 = FromCp1252(Bytes).toUtf8();
    // A line whose bytes read the same as UTF-8 is kept as 8-bit; otherwise its converted text is
    // stored as UTF-8.
    if (std::string_view(Utf8.constData(), static_cast<std::size_t>(Utf8.size())) != Bytes) {
        WriteValueType(TValueType::vaUTF8String);
        WriteLength(static_cast<std::size_t>(Utf8.size()));
        WriteBytes(Utf8.constData(), static_cast<std::size_t>(Utf8.size()));
    } else {
        Write8Bit(Bytes);
    }
}

void TWriter::WriteSet(std::span<const std::string_view> Names, std::uint32_t Bits) {
    WriteValueType(TValueType::vaSet);
    // Bits has 32 bits, so names past the 32nd can never be set.
    for (std::size_t I = 0; I < Names.size() && I < 32; ++I)
        if ((Bits >> I) & 1u)
            WriteStr(Names[I]);
    // An empty short string, a single zero byte, ends the set.
    WriteStr({});
}
