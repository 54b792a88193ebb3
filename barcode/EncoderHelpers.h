#pragma once

#include "barcode/TBarcodeEngine.h"
#include "common/Messages.h"
#include "common/TException.h"

#include <array>
#include <string>
#include <string_view>

// Internals shared by the encoder files; not part of the engine's interface.
namespace Encoders {

constexpr bool IsDigit(char Ch) {
    return Ch >= '0' && Ch <= '9';
}

// The value of a decimal digit; the numeric symbologies are trimmed and checked by EncodePattern,
// so this only guards an encoder called on unchecked text.
inline int DigitValue(char Ch) {
    if (!IsDigit(Ch))
        Raise(Msg::BarcodeMustBeNumeric);
    return Ch - '0';
}

// The sum of the decimal digits of N (Luhn's doubled digits in MSI).
constexpr int DigitSum(int N) {
    int Sum = 0;
    for (; N > 0; N /= 10)
        Sum += N % 10;
    return Sum;
}

// The digits of S weighted from the right, the last by Last and then alternately by Other and
// Last; the first character that is no digit is refused.
int WeightedDigitSum(std::string_view S, int Last, int Other);

// The modulo-10 check digit (weights 3, 1, 3, ... from the right) as a character.
char Modulo10Digit(std::string_view S);

// Under csmModulo10 appends the modulo-10 check digit of Digits; under csmNone leaves them as they
// are, unconverted. In place, as copying a freshly written short string costs more than its digits.
void AppendCheckDigit(std::string& Digits, TCheckSumMethod Method);

// S with its last character replaced by the add-on check digit of the ones before it (weights
// 3, 9, 3, ... from the right, modulo 10); "0" for an empty S.
std::string AddOnCheckDigit(std::string_view S);

// Text with zeros before or after it up to N characters; a longer Text as it is.
std::string PadLeftZeros(std::string_view Text, std::size_t N);
std::string PadRightZeros(std::string_view Text, std::size_t N);

// One element's width ("1".."4") as a pattern character: a bar "5".."8", a space "0".."3". A
// width outside "1".."4" is an internal error, and in a table built at compile time does not
// compile.
constexpr char WidthToPattern(char Width, bool Bar) {
    if (Width < '1' || Width > '4')
        Raise(Msg::InternalError, {"TBarcodeEngine"});
    return static_cast<char>(Bar ? Width + 4 : Width - 1);
}

// A symbol's element widths, bar first, as pattern characters.
inline std::string WidthsToPattern(std::string_view Widths) {
    std::string Pattern(Widths);
    for (std::size_t I = 0; I < Pattern.size(); ++I)
        Pattern[I] = WidthToPattern(Pattern[I], I % 2 == 0);
    return Pattern;
}

// The same as a fixed array of exactly N, for the tables built at compile time.
template <std::size_t N> constexpr std::array<char, N> WidthsToPattern(std::string_view Widths) {
    if (Widths.size() != N)
        Raise(Msg::InternalError, {"TBarcodeEngine"});
    std::array<char, N> Result{};
    for (std::size_t I = 0; I < N; ++I)
        Result[I] = WidthToPattern(Widths[I], I % 2 == 0);
    return Result;
}

// The modules a symbol's element widths take.
constexpr int Modules(std::string_view Widths) {
    int Sum = 0;
    for (const char Ch : Widths)
        Sum += Ch - '0';
    return Sum;
}

// The row of each byte in a table of characters (rows with a Ch), -1 for a byte it lacks.
template <typename TTable> constexpr std::array<signed char, 256> RowsOfChars(const TTable& Table) {
    std::array<signed char, 256> Rows{};
    Rows.fill(-1);
    for (std::size_t Row = 0; Row < Table.size(); ++Row)
        Rows[static_cast<unsigned char>(Table[Row].Ch)] = static_cast<signed char>(Row);
    return Rows;
}

// A character of Windows-1252 text for a message, in UTF-8: itself when printable, "#<code>" for a
// control character.
std::string CharForMessage(char Ch);

// The characters a family holds as data, from its encoder's own table: no start, stop or shift
// character, nothing the encoder leaves out or draws as another character.
bool Code39Holds(char Ch);
bool Code93Holds(char Ch);
bool CodabarHolds(char Ch);
bool Code128AHolds(char Ch);
bool Code128BHolds(char Ch);

// USPS POSTNET: the correction digit that makes the sum of all the digits a multiple of ten.
char PostNetCheckDigit(std::string_view Digits);

// The check digit of a UPC-E symbol, number system '0' or '1', with the six digits Six: that of
// the UPC-A number they stand for.
char UPCECheckDigit(char NumberSystem, std::string_view Six);

// The eight digits an EAN-8 symbol of the engine's settings encodes; raises as EncodeEAN8 does.
// EncodeEAN8 leaves Text as typed, so the readable text is drawn from these instead.
std::string EAN8Digits(const TBarcodeEngine& E);

// The digits an EAN/UPC symbol holds, from an engine its encoder has run on: what a scanner reads,
// check digit included (an add-on's is in its parity, not among its digits).
std::string RetailDigits(const TBarcodeEngine& E);

} // namespace Encoders
