/*
 * Converts between long double and the ten-byte extended layout using frexp, ldexp and rounding,
 * so the bytes do not depend on the host, and holds the case-insensitive name lookups and the
 * wide-string decoding that the reader and writer share. EncodeExtended splits a value into a
 * biased exponent and a significand and passes both to Pack, the only place that lays out bytes;
 * DecodeExtended reads that layout back.
 */
#include "stream/StreamFormat.h"

#include <cmath>

namespace {

constexpr int ExponentBias = 16383;
constexpr int MaxExponent = 0x7FFF;
constexpr std::uint64_t LeadingBit = std::uint64_t{1} << 63;
// Significand bits below the binary point of a normal number.
constexpr int FractionBits = 63;

char Lower(char C) {
    return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C;
}

// The significand comes first, lowest byte first, then sign and exponent as one little-endian
// 16-bit word; the exponent is masked to 15 bits so it cannot reach the sign bit.
TExtendedBytes Pack(bool Negative, int Exponent, std::uint64_t Significand) {
    TExtendedBytes Bytes{};
    for (std::size_t I = 0; I < 8; ++I)
        Bytes[I] = static_cast<std::uint8_t>(Significand >> (8 * I));
    const unsigned SignExponent =
        (Negative ? 0x8000u : 0u) | static_cast<unsigned>(Exponent & MaxExponent);
    Bytes[8] = static_cast<std::uint8_t>(SignExponent);
    Bytes[9] = static_cast<std::uint8_t>(SignExponent >> 8);
    return Bytes;
}

} // namespace

TExtendedBytes EncodeExtended(long double Value) {
    const bool Negative = std::signbit(Value);
    // A quiet NaN: all-ones exponent with the two top significand bits set.
    if (std::isnan(Value))
        return Pack(Negative, MaxExponent, LeadingBit | (LeadingBit >> 1));
    if (std::isinf(Value))
        return Pack(Negative, MaxExponent, LeadingBit);
    if (Value == 0)
        return Pack(Negative, 0, 0);

    const long double Magnitude = std::fabs(Value);
    int Exponent2 = 0;
    // Magnitude = Fraction * 2^Exponent2 with Fraction in [0.5, 1).
    const long double Fraction = std::frexp(Magnitude, &Exponent2);
    // frexp's fraction is half of the extended form's [1, 2) significand, hence the -1.
    int Biased = Exponent2 - 1 + ExponentBias;
    if (Biased >= MaxExponent)
        return Pack(Negative, MaxExponent, LeadingBit);
    if (Biased <= 0) {
        // Denormal: the significand counts units of 2^-(16382 + 63).
        const long double Units =
            std::nearbyint(std::ldexp(Magnitude, ExponentBias - 1 + FractionBits));
        // A value just under the smallest normal can round up to 2^63 units, which is exactly the
        // smallest normal number, so it is written with exponent 1 instead.
        if (Units >= std::ldexp(1.0L, 63))
            return Pack(Negative, 1, LeadingBit);
        return Pack(Negative, 0, static_cast<std::uint64_t>(Units));
    }
    // Scaling by 2^64 puts the top bit at bit 63: 1.0 has Fraction 0.5 and Biased 16383, giving
    // Units 2^63, the bare leading bit.
    long double Units = std::nearbyint(std::ldexp(Fraction, 64));
    if (Units >= std::ldexp(1.0L, 64)) {
        // Rounding carried into the next binade (only where long double is wider than 64 bits).
        Units = std::ldexp(1.0L, 63);
        if (++Biased >= MaxExponent)
            return Pack(Negative, MaxExponent, LeadingBit);
    }
    return Pack(Negative, Biased, static_cast<std::uint64_t>(Units));
}

long double DecodeExtended(const TExtendedBytes& Bytes) {
    std::uint64_t Significand = 0;
    for (std::size_t I = 0; I < 8; ++I)
        Significand |= std::uint64_t{Bytes[I]} << (8 * I);
    const unsigned SignExponent = Bytes[8] | (static_cast<unsigned>(Bytes[9]) << 8);
    const bool Negative = (SignExponent & 0x8000u) != 0;
    const int Exponent = static_cast<int>(SignExponent & 0x7FFFu);

    long double Magnitude;
    // An all-ones exponent is infinity only with the bare leading bit; any other significand
    // there, zero included, gives NaN, and the NaN drops the stored sign.
    if (Exponent == MaxExponent) {
        if (Significand == LeadingBit)
            Magnitude = HUGE_VALL;
        else
            return std::nanl("");
    } else if (Exponent == 0) {
        // Denormals scale like exponent 1 but have no leading bit: each unit is 2^(1 - 16383 -
        // 63).
        Magnitude =
            std::ldexp(static_cast<long double>(Significand), 1 - ExponentBias - FractionBits);
    } else {
        if ((Significand & LeadingBit) == 0)
            return std::nanl("");
        // For example, exponent 16383 with the bare leading bit gives 2^63 * 2^-63 = 1.
        Magnitude = std::ldexp(static_cast<long double>(Significand),
                               Exponent - ExponentBias - FractionBits);
    }
    return Negative ? -Magnitude : Magnitude;
}

std::string_view IdentToName(TIdentTable Table, std::int32_t Value) {
    for (const TIdentEntry& Entry : Table)
        if (Entry.Value == Value)
            return Entry.Name;
    return {};
}

std::optional<std::int32_t> NameToIdent(TIdentTable Table, std::string_view Name) {
    for (const TIdentEntry& Entry : Table)
        if (SameName(Entry.Name, Name))
            return Entry.Value;
    return std::nullopt;
}

// Only ASCII A-Z are folded, so other bytes, such as code page 1252 letters, must match exactly.
bool SameName(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (std::size_t I = 0; I < A.size(); ++I)
        if (Lower(A[I]) != Lower(B[I]))
            return false;
    return true;
}

std::optional<std::size_t> FindName(std::span<const std::string_view> Names,
                                    std::string_view Name) {
    for (std::size_t I = 0; I < Names.size(); ++I)
        if (SameName(Names[I], Name))
            return I;
    return std::nullopt;
}

// Each byte pair is one code unit, low byte first: 0x34 0x12 gives 0x1234. An odd last byte is
// dropped by the halved size.
QString DecodeWideString(std::string_view Units) {
    QString Text(static_cast<qsizetype>(Units.size() / 2), Qt::Uninitialized);
    for (qsizetype I = 0; I < Text.size(); ++I) {
        const auto At = static_cast<std::size_t>(2 * I);
        Text[I] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(Units[At]) |
                                              static_cast<std::uint8_t>(Units[At + 1]) << 8));
    }
    return Text;
}
