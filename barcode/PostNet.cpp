/*
 * Builds the POSTNET pattern: a tall frame bar, one five-bar group per digit taken from the table,
 * and a closing tall bar. The check-digit routine returns the digit that lifts the digits' sum to
 * a multiple of ten. A compile-time check proves that every table row has two tall bars whose
 * weights make its digit.
 */
#include "barcode/EncoderHelpers.h"
#include "barcode/TBarcodeEngine.h"

#include <array>
#include <string_view>

namespace {

// USPS POSTNET digit table: five bars weighing 7, 4, 2, 1 and 0, two of them tall ("5"), the
// others short ("A"), each followed by a space. Zero is 7 + 4.
constexpr std::array<std::string_view, 10> PostNetTable = {
    "5151A1A1A1", "A1A1A15151", "A1A151A151", "A1A15151A1", "A151A1A151",
    "A151A151A1", "A15151A1A1", "51A1A1A151", "51A1A151A1", "51A151A1A1",
};

// Fails the build unless each row is five bar/space pairs with exactly two tall bars whose weights
// add up to the digit, or to 11 for zero.
constexpr bool PostNetTableIsSound() {
    constexpr std::array<int, 5> Weights = {7, 4, 2, 1, 0};
    for (std::size_t Digit = 0; Digit < PostNetTable.size(); ++Digit) {
        const std::string_view P = PostNetTable[Digit];
        int Tall = 0;
        int Value = 0;
        if (P.size() != 10)
            return false;
        for (std::size_t I = 0; I < 5; ++I) {
            if (P[2 * I + 1] != '1' || (P[2 * I] != '5' && P[2 * I] != 'A'))
                return false;
            if (P[2 * I] == '5') {
                ++Tall;
                Value += Weights[I];
            }
        }
        if (Tall != 2 || Value != (Digit == 0 ? 11 : static_cast<int>(Digit)))
            return false;
    }
    return true;
}
static_assert(PostNetTableIsSound(), "two tall bars per digit, weighing its value");

} // namespace

char Encoders::PostNetCheckDigit(std::string_view Digits) {
    int Sum = 0;
    for (const char Ch : Digits)
        Sum += DigitValue(Ch);
    // Digits summing to 23 give 23 % 10 = 3 and then 10 - 3 = 7. A sum of 30 gives (10 - 0) % 10 =
    // 0, not 10.
    return static_cast<char>('0' + (10 - Sum % 10) % 10);
}

std::string EncodePostNet(TBarcodeEngine& E) {
    const std::string& Text = E.Text();
    std::string Pattern;
    // Room for the frame bar and its space, ten characters per digit, and the closing bar.
    Pattern.reserve(2 + 10 * Text.size() + 1);
    Pattern = "51";
    for (const char Ch : Text)
        Pattern += PostNetTable[static_cast<std::size_t>(Encoders::DigitValue(Ch))];
    Pattern += '5';
    return Pattern;
}
