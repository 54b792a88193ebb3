#include "barcode/ExactValue.h"

#include "barcode/EncoderHelpers.h"
#include "common/Tables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using Encoders::RetailDigits;

// What an encoder makes of a character its symbology does not hold.
enum TUnheld : std::uint8_t {
    uhKept,     // refused, or drawn as a start, stop or shift character
    uhDropped,  // drawn as nothing
    uhSpace,    // drawn as a space
    uhZeroPair, // its digit pair drawn as 00
};

// A character set as an encoder holds it.
struct TCharSet {
    bool (*Holds)(char Ch);
    std::string_view StartStop; // the characters the engine draws around the data itself
    TUnheld Unheld;
};

bool Ascii(char Ch) {
    return static_cast<unsigned char>(Ch) < 128;
}

// The numeric symbologies refuse other characters (EncodePattern).
constexpr TCharSet DigitSet{Encoders::IsDigit, "", uhKept};
constexpr TCharSet Code128CSet{Encoders::IsDigit, "", uhZeroPair};
// The full ASCII forms have a code for each of 0 to 127 and leave out the rest.
constexpr TCharSet AsciiSet{Ascii, "", uhDropped};
constexpr TCharSet Code39Set{Encoders::Code39Holds, "*", uhDropped};
constexpr TCharSet Code93Set{Encoders::Code93Holds, "", uhKept};
constexpr TCharSet Code128ASet{Encoders::Code128AHolds, "", uhSpace};
constexpr TCharSet Code128BSet{Encoders::Code128BHolds, "", uhSpace};
constexpr TCharSet CodabarSet{Encoders::CodabarHolds, "ABCD", uhKept};

// When the engine appends the value's check digit itself: under Checksum with csmModulo10.
enum TAppended : std::uint8_t {
    apNever,
    apOrGiven, // and keeps a value that ends in it
    apAlways,  // and refuses or cuts one that ends in it
};

using TCounts = std::array<std::uint8_t, 3>; // 0: unused

// The right check digit of the digits before it.
using TCheckDigit = char (*)(TBarcodeType Typ, std::string_view Digits);

char Modulo10Check(TBarcodeType, std::string_view Digits) {
    return Encoders::Modulo10Digit(Digits);
}
char UPCECheck(TBarcodeType Typ, std::string_view Six) {
    return Encoders::UPCECheckDigit(Typ == bcCodeUPC_E1 ? '1' : '0', Six);
}
char PostNetCheck(TBarcodeType, std::string_view Digits) {
    return Encoders::PostNetCheckDigit(Digits);
}

struct TValueRule {
    TBarcodeType Typ;
    std::string_view Name; // as messages name the symbology
    const TCharSet* Set;
    TCounts Counts;         // the digits it takes, check digit included; none: any number
    TCheckDigit CheckDigit; // of a value of one of Counts, or the one appended; nullptr: none
    TAppended Appended;
    bool Pairs; // digit pairs: an even number, the appended check digit included
    std::string (*Digits)(const TBarcodeEngine& Encoded); // what the bars hold; nullptr: Text
};

// The data each symbology holds, from its standard and from what its encoder does with the rest:
// two of five ISO/IEC 16390 (interleaved in digit pairs), Code 39 ISO/IEC 16388, Code 128
// ISO/IEC 15417 (set C in digit pairs), Code 93 AIM USS-93, MSI, USPS POSTNET (5, 9 or 11 digits
// and the correction digit, which the engine does not add), AIM USS Codabar (A to D are the start
// and stop characters), GS1 and ISO/IEC 15420 for EAN/UPC: GTIN-8, -12 and -13 with their
// check digit, UPC-E as its six digits and the check digit of the UPC-A number they stand for, the
// two- and five-digit add-ons; EAN-128 is Code 128 with the engine's added check digit as data.
// EncodeEAN8 takes the last seven digits before its check digit, EncodeEAN13 keeps thirteen and
// EncodeUPCA replaces the twelfth.
constexpr std::array<TValueRule, BarcodeTypeCount> ValueRules = {{
    {bcCode_2_5_interleaved, "Interleaved 2 of 5", &DigitSet, {}, nullptr, apNever, true, nullptr},
    {bcCode_2_5_industrial, "Industrial 2 of 5", &DigitSet, {}, nullptr, apNever, false, nullptr},
    {bcCode_2_5_matrix, "Matrix 2 of 5", &DigitSet, {}, nullptr, apNever, false, nullptr},
    {bcCode39, "Code 39", &Code39Set, {}, nullptr, apNever, false, nullptr},
    {bcCode39Extended, "Code 39 Extended", &AsciiSet, {}, nullptr, apNever, false, nullptr},
    {bcCode128A, "Code 128 A", &Code128ASet, {}, nullptr, apNever, false, nullptr},
    {bcCode128B, "Code 128 B", &Code128BSet, {}, nullptr, apNever, false, nullptr},
    {bcCode128C, "Code 128 C", &Code128CSet, {}, nullptr, apNever, true, nullptr},
    {bcCode93, "Code 93", &Code93Set, {}, nullptr, apNever, false, nullptr},
    {bcCode93Extended, "Code 93 Extended", &AsciiSet, {}, nullptr, apNever, false, nullptr},
    {bcCodeMSI, "MSI", &DigitSet, {}, nullptr, apNever, false, nullptr},
    {bcCodePostNet, "PostNet", &DigitSet, {6, 10, 12}, PostNetCheck, apNever, false, nullptr},
    {bcCodeCodabar, "Codabar", &CodabarSet, {}, nullptr, apNever, false, nullptr},
    {bcCodeEAN8, "EAN-8", &DigitSet, {8}, Modulo10Check, apAlways, false, RetailDigits},
    {bcCodeEAN13, "EAN-13", &DigitSet, {13}, Modulo10Check, apOrGiven, false, RetailDigits},
    {bcCodeUPC_A, "UPC-A", &DigitSet, {12}, Modulo10Check, apOrGiven, false, RetailDigits},
    {bcCodeUPC_E0, "UPC-E0", &DigitSet, {7}, UPCECheck, apNever, false, RetailDigits},
    {bcCodeUPC_E1, "UPC-E1", &DigitSet, {7}, UPCECheck, apNever, false, RetailDigits},
    {bcCodeUPC_Supp2, "the 2-digit add-on", &DigitSet, {2}, nullptr, apNever, false, RetailDigits},
    {bcCodeUPC_Supp5, "the 5-digit add-on", &DigitSet, {5}, nullptr, apNever, false, RetailDigits},
    {bcCodeEAN128A, "EAN-128 A", &Code128ASet, {}, Modulo10Check, apAlways, false, nullptr},
    {bcCodeEAN128B, "EAN-128 B", &Code128BSet, {}, Modulo10Check, apAlways, false, nullptr},
    {bcCodeEAN128C, "EAN-128 C", &Code128CSet, {}, Modulo10Check, apAlways, true, nullptr},
}};
static_assert(RowsAtTheirValues(ValueRules, &TValueRule::Typ));

// Counted and paired values are digits, a numeric symbology holds nothing else, and an appended
// check digit has a rule.
constexpr bool ValueRulesAreSound() {
    for (const TValueRule& Rule : ValueRules) {
        const bool Digits = Rule.Set == &DigitSet || Rule.Set == &Code128CSet;
        if ((Rule.Counts[0] != 0 || Rule.Pairs || BarcodeTypeTable[Rule.Typ].NumericOnly) &&
            !Digits)
            return false;
        if (Rule.Appended != apNever && Rule.CheckDigit == nullptr)
            return false;
        for (std::size_t I = 1; I < Rule.Counts.size(); ++I)
            if (Rule.Counts[I] != 0 && Rule.Counts[I] <= Rule.Counts[I - 1])
                return false;
    }
    return true;
}
static_assert(ValueRulesAreSound());

const TValueRule& RuleOf(TBarcodeType Typ) {
    if (Typ >= BarcodeTypeCount)
        Raise(Msg::InternalError, {"TBarcodeEngine"});
    return ValueRules[Typ];
}

bool Appends(const TValueRule& Rule, const TBarcodeEngine& Engine) {
    return Rule.Appended != apNever && Engine.Checksum() && Engine.CheckSumMethod() == csmModulo10;
}

std::string DigitsCounted(std::size_t N) {
    return N == 1 ? std::string(Msg::OneDigit) : Format(Msg::ManyDigits, {std::to_string(N)});
}

// "7", "12 or 13", "6, 10 or 12".
std::string Choices(const std::vector<std::size_t>& Counts) {
    std::string Head;
    for (std::size_t I = 0; I + 1 < Counts.size(); ++I)
        Head += (I == 0 ? "" : ", ") + std::to_string(Counts[I]);
    const std::string Last = std::to_string(Counts.back());
    return Head.empty() ? Last : Format(Msg::EitherCount, {Head, Last});
}

} // namespace

std::string NotHeldProblem(TBarcodeType Typ, std::string_view Character) {
    const TValueRule& Rule = RuleOf(Typ);
    const bool StartStop =
        Character.size() == 1 && Rule.Set->StartStop.find(Character[0]) != std::string_view::npos;
    return Format(StartStop ? Msg::ValueStartStop : Msg::ValueCharNotHeld, {Character, Rule.Name});
}

std::string ExactValueProblem(const TBarcodeEngine& Engine, std::string_view Value) {
    const TValueRule& Rule = RuleOf(Engine.Typ());
    if (Value.empty())
        return Msg::ValueEmpty;
    for (const char Ch : Value)
        if (!Rule.Set->Holds(Ch))
            return NotHeldProblem(Rule.Typ, Encoders::CharForMessage(Ch));
    const bool Appended = Appends(Rule, Engine);
    const auto Full = [&Rule](std::size_t N) {
        return N != 0 && std::find(Rule.Counts.begin(), Rule.Counts.end(), N) != Rule.Counts.end();
    };
    if (Rule.Counts[0] != 0) {
        std::vector<std::size_t> Taken;
        for (const std::size_t N : Rule.Counts)
            if (N != 0) {
                if (Appended)
                    Taken.push_back(N - 1);
                if (!Appended || Rule.Appended == apOrGiven)
                    Taken.push_back(N);
            }
        if (std::find(Taken.begin(), Taken.end(), Value.size()) == Taken.end())
            return Format(Msg::ValueDigitCount,
                          {DigitsCounted(Value.size()), Rule.Name, Choices(Taken)});
    }
    if (Rule.Pairs && (Value.size() + (Appended ? 1 : 0)) % 2 != 0)
        return Format(Msg::ValueDigitCount, {DigitsCounted(Value.size()), Rule.Name,
                                             Appended ? Msg::OddCount : Msg::EvenCount});
    if (Rule.CheckDigit != nullptr && Full(Value.size())) {
        const char Right = Rule.CheckDigit(Rule.Typ, Value.substr(0, Value.size() - 1));
        if (Value.back() != Right)
            return Format(Msg::ValueCheckDigit,
                          {std::string_view(&Value.back(), 1), std::string_view(&Right, 1)});
    }
    return {};
}

std::string EncodedText(const TBarcodeEngine& Engine) {
    TBarcodeEngine Encoded = Engine;
    Encoded.EncodePattern();
    const TValueRule& Rule = RuleOf(Encoded.Typ());
    if (Rule.Digits != nullptr)
        return Rule.Digits(Encoded);
    std::string Data = Encoded.Text();
    if (Appends(Rule, Encoded))
        Data += Rule.CheckDigit(Rule.Typ, Data);
    std::string Held;
    Held.reserve(Data.size());
    for (std::size_t I = 0; I < Data.size(); ++I) {
        const char Ch = Data[I];
        switch (Rule.Set->Unheld) {
        case uhKept:
            Held += Ch;
            break;
        case uhDropped:
            if (Rule.Set->Holds(Ch))
                Held += Ch;
            break;
        case uhSpace:
            Held += Rule.Set->Holds(Ch) ? Ch : ' ';
            break;
        case uhZeroPair: // the encoder has made the digits even in number
            if (I % 2 == 0) {
                const bool Pair =
                    I + 1 < Data.size() && Rule.Set->Holds(Ch) && Rule.Set->Holds(Data[I + 1]);
                Held += Pair ? Data.substr(I, 2) : "00";
            }
            break;
        }
    }
    return Held;
}
