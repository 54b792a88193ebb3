/*
 * Drives TBarcodeEngine through its public setters and checks what surrounds the encoding: module
 * widths derived from Modul and Ratio, each symbology's ratio clamping, trimming and numeric
 * checks of the text, decoding pattern characters into elements, total width, type lookup by name,
 * and copying with Assign. Each case builds a fresh engine and sets type and text. It then calls
 * EncodePattern or ValidateSettings, or reads a derived value. Errors arrive as TException and are
 * compared by their message.
 */
#include "barcode/TBarcodeEngine.h"
#include "common/TException.h"

#include <gtest/gtest.h>

#include <QString>

#include <array>
#include <limits>
#include <string>

namespace {

// Turns EncodePattern's outcome into a string: the TException message, or "(no error)" when it
// returns; exceptions of other types pass through to the test.
std::string ErrorOf(TBarcodeEngine& E) {
    try {
        E.EncodePattern();
    } catch (const TException& Error) {
        return Error.what();
    }
    return "(no error)";
}

} // namespace

// w0 = Modul, w1 = Modul x Ratio rounded halves to even, w2 = 3 w1 / 2, w3 = 2 w1; widths below
// 0 or above MaxModuleWidth (4096) are refused, never wrapped.
TEST(EngineFrame, ModuleWidthsFollowModulAndRatio) {
    struct Case {
        int Modul;
        double Ratio;
        std::array<std::int32_t, 4> Widths;
        bool Refused = false;
    };
    const Case Cases[] = {
        {1, 2.0, {1, 2, 3, 4}},
        {1, 2.5, {1, 2, 3, 4}}, // 2.5 rounds to the even 2
        {1, 3.0, {1, 3, 4, 6}},
        {2, 2.0, {2, 4, 6, 8}},
        {3, 2.5, {3, 8, 12, 16}}, // 7.5 -> 8
        {32, 2.0, {32, 64, 96, 128}},
        {255, 2.0, {255, 510, 765, 1020}},     // wider than 8 bits
        {1024, 2.0, {1024, 2048, 3072, 4096}}, // w3 at the limit
        {1025, 2.0, {}, true},
        {-1, 2.0, {}, true},
        {1, -2.0, {}, true},
        {1, std::numeric_limits<double>::quiet_NaN(), {}, true},
    };
    for (const Case& C : Cases) {
        TBarcodeEngine E;
        E.SetTyp(bcCode128B); // Ratio is not clamped
        E.SetText("A");
        E.SetModul(C.Modul);
        E.SetRatio(C.Ratio);
        if (C.Refused) {
            // The message repeats Modul and Ratio as given, the ratio formatted by
            // QString::number, so the expected text is built the same way.
            EXPECT_EQ(ErrorOf(E), "Modul " + std::to_string(C.Modul) + " with Ratio " +
                                      QString::number(C.Ratio).toStdString() +
                                      " gives module widths outside 0 to 4096 drawing units");
            continue;
        }
        // w3, twice w1, is the first width to pass 4096: Modul 1024 gives w1 2048 and w3 4096,
        // kept; 1025 gives w1 2050 and w3 4100, refused.
        E.EncodePattern();
        EXPECT_EQ(E.ModuleWidths(), C.Widths) << C.Modul << " " << C.Ratio;
    }
}

TEST(EngineFrame, RatioIsClampedByTheSymbologyAndStoredBack) {
    struct Case {
        TBarcodeType Typ;
        const char* Text;
        double Ratio;
        double Kept;
    };
    const Case Cases[] = {
        {bcCode39, "A", 1.5, 2.0},           {bcCode39, "A", 3.5, 3.0},
        {bcCode_2_5_matrix, "1", 2.1, 2.25}, {bcCode128B, "A", 1.5, 1.5}, // not clamped
        {bcCodeMSI, "1", 1.0, 1.0},          {bcCodeEAN13, "1", 2.6, 2.6},
        {bcCodeUPC_Supp2, "1", 4.0, 3.0},
    };
    for (const Case& C : Cases) {
        TBarcodeEngine E;
        E.SetTyp(C.Typ);
        E.SetText(C.Text);
        E.SetRatio(C.Ratio);
        // ValidateSettings applies the symbology's ratio range and writes the result back into
        // Ratio(): Code 39 keeps 2.0 to 3.0, 2 of 5 matrix raises 2.1 to 2.25, and the 2-digit
        // add-on lowers 4.0 to 3.0.
        E.ValidateSettings();
        EXPECT_EQ(E.Ratio(), C.Kept) << BarcodeTypeTable[C.Typ].Name << " " << C.Ratio;
    }
}

// Numeric symbologies lose leading and trailing codes 0 to 32 before the digit check; the others
// keep their text as it is.
TEST(EngineFrame, NumericTextsAreTrimmedThenChecked) {
    struct Case {
        TBarcodeType Typ;
        const char* Text;
        const char* Kept;
        const char* Error;
    };
    const Case Cases[] = {
        {bcCodeMSI, " 123 ", "123", nullptr},
        {bcCodeMSI, "\t\001\03745\r\n ", "45", nullptr},
        {bcCodeMSI, "   ", "", nullptr},
        {bcCodeMSI, " 12a ", "12a", "Barcode must be numeric"}, // the trimmed form stays
        {bcCodeMSI, "1 2", "1 2", "Barcode must be numeric"},
        {bcCodePostNet, "\1771", "\1771", "Barcode must be numeric"}, // 127 is not blank
        {bcCodeEAN13, "12a", "12a", "Barcode must be numeric"},
        {bcCodeEAN128C, "12\xA0", "12\xA0", "Barcode must be numeric"},
        {bcCode39, " AB ", " AB ", nullptr},
    };
    for (const Case& C : Cases) {
        TBarcodeEngine E;
        E.SetTyp(C.Typ);
        E.SetText(C.Text);
        EXPECT_EQ(ErrorOf(E), C.Error ? C.Error : "(no error)") << C.Text;
        // Text() is read after the check too: a failed numeric check still leaves the trimmed text
        // stored, and a text of blanks trims to empty without error.
        EXPECT_EQ(E.Text(), C.Kept) << C.Text;
    }
}

TEST(EngineFrame, DecodeElementReadsTheAlphabetAndRejectsTheRest) {
    TBarcodeEngine E;
    E.SetTyp(bcCode128B);
    E.SetText("A");
    E.SetRatio(3.0); // widths 1, 3, 4, 6
    // EncodePattern runs first so the widths for Ratio 3 are in place before DecodeElement maps
    // characters onto them.
    E.EncodePattern();
    // '0' to '3' are spaces of widths w0 to w3, '5' to '8' bars and 'A' to 'D' short bars; the
    // ends of each range are sampled.
    const std::pair<char, TElement> Known[] = {
        {'0', {1, ekSpace}}, {'3', {6, ekSpace}},    {'5', {1, ekBar}},
        {'7', {4, ekBar}},   {'A', {1, ekShortBar}}, {'D', {6, ekShortBar}},
    };
    for (const auto& [Ch, Element] : Known) {
        EXPECT_EQ(E.DecodeElement(Ch).Width, Element.Width) << Ch;
        EXPECT_EQ(E.DecodeElement(Ch).Kind, Element.Kind) << Ch;
    }
    // Characters between or beyond those ranges, lowercase letters and NUL all throw the same
    // internal-error TException.
    for (const char Ch : {'4', '9', 'E', 'a', ' ', '\0'}) {
        try {
            E.DecodeElement(Ch);
            ADD_FAILURE() << Ch << " was accepted";
        } catch (const TException& Error) {
            EXPECT_STREQ(Error.what(), "TBarcodeEngine: internal Error");
        }
    }
}

// Width is the sum of the element widths: each EAN/UPC digit is 7 modules; Code 128 symbols
// are 11 modules and the stop 13.
TEST(EngineFrame, WidthSumsThePattern) {
    struct Case {
        TBarcodeType Typ;
        const char* Text;
        int Modul;
        std::int32_t Width;
    };
    // Code 128 B "Hi" is 11 start + 11 + 11 + 11 check + 13 stop = 57 modules; empty EAN-13 is 3 +
    // 5 + 3 guard modules plus 12 digits of 7 = 95; Width is read without an explicit
    // EncodePattern call.
    const Case Cases[] = {
        {bcCodeEAN13, "", 1, 95},           {bcCodeEAN13, "", 2, 190}, {bcCode128B, "Hi", 1, 57},
        {bcCode128B, "Hi", 0, 0}, // Modul 0 leaves no width at all
        {bcCode_2_5_interleaved, "", 1, 8},
    };
    for (const Case& C : Cases) {
        TBarcodeEngine E;
        E.SetTyp(C.Typ);
        E.SetText(C.Text);
        E.SetModul(C.Modul);
        EXPECT_EQ(E.Width(), C.Width) << BarcodeTypeTable[C.Typ].Name;
    }
}

TEST(EngineFrame, TypesAreFoundByTheirStoredNames) {
    // Each entry's Name must resolve to its own index, so the table's order has to match the enum
    // values.
    for (std::size_t I = 0; I < BarcodeTypeCount; ++I) {
        TBarcodeType Found = bcCode39;
        EXPECT_TRUE(BarcodeTypeFromName(BarcodeTypeTable[I].Name, Found)) << I;
        EXPECT_EQ(Found, static_cast<TBarcodeType>(I));
    }
    TBarcodeType Kept = bcCodeMSI;
    // Lookup is exact and case-sensitive, with no trimming, and a failed lookup leaves the out
    // parameter unchanged.
    for (const char* Name : {"", "EAN13", "bccodeean13", "bcCodeEAN13 "})
        EXPECT_FALSE(BarcodeTypeFromName(Name, Kept)) << Name;
    EXPECT_EQ(Kept, bcCodeMSI);
    TBarcodeType Last = bcCode39;
    ASSERT_TRUE(BarcodeTypeFromName("bcCodeEAN128C", Last));
    EXPECT_EQ(Last, bcCodeEAN128C);
}

TEST(EngineFrame, AssignCopiesEverySetting) {
    TBarcodeEngine Source;
    Source.SetText("0123");
    Source.SetModul(2);
    Source.SetRatio(2.5);
    Source.SetTyp(bcCodeUPC_A);
    Source.SetChecksum(true);
    Source.SetCheckSumMethod(csmNone);
    Source.SetAngle(270);
    Source.SetHeight(33);
    Source.SetColor(0x00FF00);
    Source.SetColorBar(0x0000FF);
    TBarcodeEngine Copy;
    // Each setting on Source gets its own value, so a field that Assign does not carry shows up as
    // a mismatch; the last check also compares the two engines' encoded patterns.
    Copy.Assign(Source);
    EXPECT_EQ(Copy.Text(), "0123");
    EXPECT_EQ(Copy.Modul(), 2);
    EXPECT_EQ(Copy.Ratio(), 2.5);
    EXPECT_EQ(Copy.Typ(), bcCodeUPC_A);
    EXPECT_TRUE(Copy.Checksum());
    EXPECT_EQ(Copy.CheckSumMethod(), csmNone);
    EXPECT_EQ(Copy.Angle(), 270);
    EXPECT_EQ(Copy.Height(), 33);
    EXPECT_EQ(Copy.Color(), 0x00FF00);
    EXPECT_EQ(Copy.ColorBar(), 0x0000FF);
    EXPECT_EQ(Copy.EncodePattern(), Source.EncodePattern());
}
