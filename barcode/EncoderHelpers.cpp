/*
 * Computes check digits from weighted digit sums, pads digit strings with zeros, and renders
 * single characters for error messages. WeightedDigitSum serves both the modulo-10 and the add-on
 * check digit.
 */
#include "barcode/EncoderHelpers.h"

#include "common/Text1252.h"

namespace Encoders {

int WeightedDigitSum(std::string_view S, int Last, int Other) {
    // Converted left to right, so the first bad character is the one named.
    int Sum = 0;
    // The starting weight follows the length's parity so that the rightmost digit always takes
    // Last; "12" with 3 and 1 gives 1×1 + 2×3 = 7.
    int Weight = S.size() % 2 != 0 ? Last : Other;
    for (const char Ch : S) {
        if (!IsDigit(Ch))
            Raise(Msg::NotAValidInteger, {std::string_view(&Ch, 1)});
        Sum += (Ch - '0') * Weight;
        Weight = Last + Other - Weight; // the other weight, without a branch
    }
    return Sum;
}

char Modulo10Digit(std::string_view S) {
    const int R = WeightedDigitSum(S, 3, 1) % 10;
    // For a sum of 7 the digit is '3'; a remainder of 0 gives '0' rather than ten.
    return static_cast<char>('0' + (R == 0 ? 0 : 10 - R));
}

void AppendCheckDigit(std::string& Digits, TCheckSumMethod Method) {
    if (Method == csmModulo10)
        Digits += Modulo10Digit(Digits);
}

std::string AddOnCheckDigit(std::string_view S) {
    // An empty S stays empty rather than underflowing size minus one, so the result is "0".
    const std::string_view Kept = S.empty() ? S : S.substr(0, S.size() - 1);
    const int Sum = WeightedDigitSum(Kept, 3, 9);
    std::string Result;
    Result.reserve(S.size());
    Result = Kept;
    // The add-on digit is the sum modulo 10 itself, not its complement as in Modulo10Digit.
    Result += static_cast<char>('0' + Sum % 10);
    return Result;
}

std::string PadLeftZeros(std::string_view Text, std::size_t N) {
    if (Text.size() >= N)
        return std::string(Text);
    // For example, "42" padded to 5 gives "00042".
    std::string Result(N - Text.size(), '0');
    Result += Text;
    return Result;
}

std::string PadRightZeros(std::string_view Text, std::size_t N) {
    std::string Result(Text);
    if (Result.size() < N)
        Result.append(N - Result.size(), '0');
    return Result;
}

std::string CharForMessage(char Ch) {
    const auto Code = static_cast<unsigned char>(Ch);
    // Control characters and DEL are shown by their code, so a tab gives "#9".
    if (Code < 32 || Code == 127) {
        // Two steps: GCC 12 at -O3 warns falsely (-Wrestrict) on "#" + std::to_string(...).
        std::string Result = "#";
        Result += std::to_string(Code);
        return Result;
    }
    return FromCp1252(std::string(1, Ch)).toStdString();
}

} // namespace Encoders
