/*
 * Copies settings, looks types up by stored name, and turns settings into a pattern and a width.
 * EncodePattern clamps Ratio, derives four module widths, trims and checks a numeric-only text,
 * and then calls the symbology's encoder. DecodeElement maps each pattern character to one of
 * those widths and a kind, and PatternWidth sums them. The widths come from the last
 * EncodePattern, so measuring belongs after encoding with the same settings.
 */
#include "barcode/TBarcodeEngine.h"

#include "common/Messages.h"
#include "common/TException.h"

#include <QString>

#include <cmath>
#include <limits>
#include <string>

// Linear search over the stored names; Type is left unchanged when no name matches.
bool BarcodeTypeFromName(std::string_view Name, TBarcodeType& Type) {
    for (std::size_t I = 0; I < BarcodeTypeTable.size(); ++I)
        if (Name == BarcodeTypeTable[I].Name) {
            Type = static_cast<TBarcodeType>(I);
            return true;
        }
    return false;
}

// Copies the settings only. FModules is recomputed by the next EncodePattern.
void TBarcodeEngine::Assign(const TBarcodeEngine& Source) {
    if (&Source == this)
        return;
    FHeight = Source.FHeight;
    FText = Source.FText;
    FModul = Source.FModul;
    FRatio = Source.FRatio;
    FTyp = Source.FTyp;
    FChecksum = Source.FChecksum;
    FAngle = Source.FAngle;
    FColor = Source.FColor;
    FColorBar = Source.FColorBar;
    FCheckSumMethod = Source.FCheckSumMethod;
}

void TBarcodeEngine::ComputeModuleWidths() {
    const TBCdata& Data = BarcodeTypeTable[FTyp];
    // Types with 0..0 bounds keep any ratio. Ratio 3.5 on EAN-13 becomes 3.0 and stays so in the
    // engine.
    if (Data.RatioMin != 0 || Data.RatioMax != 0) {
        if (FRatio < Data.RatioMin)
            FRatio = Data.RatioMin;
        else if (FRatio > Data.RatioMax)
            FRatio = Data.RatioMax;
    }
    // Halves to even in the default rounding mode; not a number fails the test below.
    const double Wide = std::nearbyint(static_cast<double>(FModul) * FRatio);
    // Widths that would not fit the pattern's arithmetic are refused rather than wrapped, so no
    // element is ever drawn with a negative or absurd width.
    if (FModul < 0 || FModul > MaxModuleWidth || !(Wide >= 0 && 2 * Wide <= MaxModuleWidth))
        Raise(Msg::ModuleWidthOutOfRange,
              {std::to_string(FModul), QString::number(FRatio).toStdString(),
               std::to_string(MaxModuleWidth)});
    // Modul 3 at Ratio 2.5 gives Wide = nearbyint(7.5) = 8, so the widths are 3, 8, 12 and 16. For
    // an odd W1 the third width truncates: 7 gives 10.
    const auto W1 = static_cast<std::int32_t>(Wide);
    FModules = {FModul, W1, 3 * W1 / 2, 2 * W1};
}

std::string TBarcodeEngine::EncodePattern() {
    // Keeps a type value outside the enumeration, such as one read from a file, from indexing past
    // the table.
    if (FTyp >= BarcodeTypeCount)
        Raise(Msg::InternalError, {"TBarcodeEngine"});
    ComputeModuleWidths();
    const TBCdata& Data = BarcodeTypeTable[FTyp];
    if (Data.NumericOnly) {
        // Control characters and space count as blank. The unsigned cast keeps Windows-1252 bytes
        // above 127 from counting as blank.
        const auto Blank = [](char Ch) { return static_cast<unsigned char>(Ch) <= 32; };
        std::size_t End = FText.size();
        while (End > 0 && Blank(FText[End - 1]))
            --End;
        // The end is trimmed first, so the leading scan stops at End. An all-blank text becomes
        // empty and passes the digit check.
        std::size_t Begin = 0;
        while (Begin < End && Blank(FText[Begin]))
            ++Begin;
        // In place, so that a text that needs no trimming costs nothing.
        FText.erase(End);
        // The trimmed text stays in the engine, so Text() changes.
        FText.erase(0, Begin);
        for (const char Ch : FText)
            if (Ch < '0' || Ch > '9')
                Raise(Msg::BarcodeMustBeNumeric);
    }
    return Data.Encoder(*this);
}

void TBarcodeEngine::ValidateSettings() {
    // Runs the whole encoding only for the errors it raises; the pattern is discarded.
    EncodePattern();
}

std::int32_t TBarcodeEngine::Width() {
    return PatternWidth(EncodePattern());
}

std::int32_t TBarcodeEngine::PatternWidth(std::string_view Pattern) const {
    // Summed in 64 bits so that an overlong pattern is reported rather than wrapped.
    std::int64_t Sum = 0;
    for (const char Ch : Pattern)
        Sum += DecodeElement(Ch).Width;
    if (Sum > std::numeric_limits<std::int32_t>::max())
        Raise(Msg::BarcodeTooLong, {std::to_string(Pattern.size())});
    return static_cast<std::int32_t>(Sum);
}

TElement TBarcodeEngine::DecodeElement(char Ch) const {
    // Characters 0–3, 5–8 and A–D pick FModules entries 0 to 3 as a space, bar or short bar; '4',
    // '9' and anything else raise.
    if (Ch >= '0' && Ch <= '3')
        return {FModules[static_cast<std::size_t>(Ch - '0')], ekSpace};
    if (Ch >= '5' && Ch <= '8')
        return {FModules[static_cast<std::size_t>(Ch - '5')], ekBar};
    if (Ch >= 'A' && Ch <= 'D')
        return {FModules[static_cast<std::size_t>(Ch - 'A')], ekShortBar};
    Raise(Msg::InternalError, {"TBarcodeEngine"});
}
