/*
 * Table-driven checks of the free helpers in Encoders: check-digit calculation and appending,
 * add-on check digits, zero padding, converting element widths to pattern characters, and digit
 * sums, each compared with a value worked out by hand.
 */
#include "barcode/EncoderHelpers.h"
#include "common/TException.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

// Hand-computed check digits: weights 3, 1, 3, ... from the right; 10 - (sum mod 10), 0 for 0.
TEST(EncoderHelpers, Modulo10CheckDigit) {
    const std::pair<const char*, char> Cases[] = {
        {"12345", '7'}, // 5*3 + 4 + 3*3 + 2 + 1*3 = 33
        {"", '0'},
        {"7", '9'},            // 21 -> 10 - 1
        {"400638133393", '1'}, // a real EAN-13 from a product
        {"0000", '0'},
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(Encoders::Modulo10Digit(In), Out) << In;
}

// A non-digit makes Modulo10Digit throw a TException naming the first bad character from the left;
// a call that returns instead fails the case.
TEST(EncoderHelpers, CheckDigitRejectsNonDigitsNamingTheCharacter) {
    const std::pair<const char*, const char*> Cases[] = {
        {"12a", "'a' is not a valid integer value"},
        {"AB", "'A' is not a valid integer value"}, // the first bad character, from the left
        {"1 2", "' ' is not a valid integer value"},
    };
    for (const auto& [In, Message] : Cases) {
        try {
            Encoders::Modulo10Digit(In);
            ADD_FAILURE() << In << " was accepted";
        } catch (const TException& E) {
            EXPECT_STREQ(E.what(), Message);
        }
    }
}

TEST(EncoderHelpers, AppendCheckDigitFollowsTheMethod) {
    const std::tuple<const char*, TCheckSumMethod, const char*> Cases[] = {
        {"12345", csmModulo10, "123457"},
        {"12345", csmNone, "12345"},
        {"AB", csmNone, "AB"}, // nothing added, nothing converted
    };
    for (const auto& [In, Method, Out] : Cases) {
        // Digits is a mutable copy because AppendCheckDigit changes its argument in place; with
        // csmNone even letters pass through unchecked.
        std::string Digits = In;
        Encoders::AppendCheckDigit(Digits, Method);
        EXPECT_EQ(Digits, Out) << In;
    }
}

// AddOnCheckDigit drops the last character and appends the remaining digits' sum, weighted 3 and 9
// from the right, modulo 10; "5" leaves nothing to sum and gives "0", and "" just gains the digit.
TEST(EncoderHelpers, AddOnCheckDigitReplacesTheLastCharacter) {
    const std::pair<const char*, const char*> Cases[] = {
        {"123450", "123451"}, // 5*3 + 4*9 + 3*3 + 2*9 + 1*3 = 81
        {"123459", "123451"}, {"5", "0"}, {"", "0"}, {"24", "26"}, // 2*3 = 6
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(Encoders::AddOnCheckDigit(In), Out) << In;
}

// Both pads fill with '0' up to N characters; a text already N or longer comes back whole, never
// cut.
TEST(EncoderHelpers, PadZerosToLength) {
    struct Case {
        const char* Text;
        std::size_t N;
        const char* Left;
        const char* Right;
    };
    const Case Cases[] = {
        {"123", 6, "000123", "123000"},
        {"123", 3, "123", "123"},
        {"12345", 3, "12345", "12345"},
        {"", 2, "00", "00"},
    };
    for (const Case& C : Cases) {
        EXPECT_EQ(Encoders::PadLeftZeros(C.Text, C.N), C.Left) << C.Text;
        EXPECT_EQ(Encoders::PadRightZeros(C.Text, C.N), C.Right) << C.Text;
    }
}

// Widths alternate bar and space, starting with a bar: a bar of width w becomes '5' + w - 1, a
// space '0' + w - 1, so "2112" gives 6, 0, 5, 1.
TEST(EncoderHelpers, WidthsToPatternAlternatesBarAndSpace) {
    const std::pair<const char*, const char*> Cases[] = {
        {"2112", "6051"},
        {"1234", "5173"},
        {"43214", "82608"},
        {"", ""},
    };
    for (const auto& [In, Out] : Cases)
        EXPECT_EQ(Encoders::WidthsToPattern(In), Out) << In;
    // Only widths 1 to 4 have a character, so 5 and 0 are refused.
    EXPECT_THROW(Encoders::WidthsToPattern("125"), TException);
    EXPECT_THROW(Encoders::WidthsToPattern("10"), TException);
}

TEST(EncoderHelpers, DigitSum) {
    const std::pair<int, int> Cases[] = {{0, 0}, {7, 7}, {18, 9}, {1234, 10}, {99999, 45}};
    for (const auto& [N, Sum] : Cases)
        EXPECT_EQ(Encoders::DigitSum(N), Sum) << N;
}
