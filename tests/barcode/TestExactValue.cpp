#include "Decode.h"

#include "barcode/ExactValue.h"

#include <gtest/gtest.h>

using namespace std::string_view_literals;

// What each symbology holds of a value, and why a value it would pad, cut or replace is refused.
// Check digits are GS1 modulo 10 (weights 3, 1 from the right), UPC-E's that of the UPC-A number
// its six digits stand for, POSTNET's the one that makes the digit sum a multiple of 10. Where
// zbar reads the symbol, it reads the encoded text (EAN-13 with a wrong check digit: nothing).
TEST(ExactValue, ValuesAreCarriedAsTheyAreOrRefused) {
    struct TCase {
        TBarcodeType Typ;
        bool Checksum;
        std::string_view Value;
        const char* Problem;
        const char* Encoded;
        const char* Read = nullptr; // what zbar reads; nullptr: not tried
    };
    // clang-format off
    const TCase Cases[] = {
        // 400638133393: check digit 1.
        {bcCodeEAN13, true, "400638133393", "", "4006381333931", "4006381333931"},
        {bcCodeEAN13, true, "4006381333939", "check digit 9 where 1 is right", "4006381333939", ""},
        // Cut to the twelve after the first, 006381333939 with its check digit 2.
        {bcCodeEAN13, true, "40063813339399", "14 digits where EAN-13 takes 12 or 13",
         "0063813339392", "0063813339392"},
        // Padded to 000004006381, check digit 2.
        {bcCodeEAN13, true, "4006381", "7 digits where EAN-13 takes 12 or 13", "0000040063812"},
        {bcCodeEAN13, true, "", "the value is empty", "0000000000000"},
        {bcCodeEAN13, true, " 400638133393", "\" \" is not in EAN-13", "4006381333931"},
        {bcCodeEAN13, false, "400638133393", "12 digits where EAN-13 takes 13", "0400638133393"},
        // 1234567: check digit 0; eight digits lose their first, 2345670 has check digit 9.
        {bcCodeEAN8, true, "1234567", "", "12345670"},
        {bcCodeEAN8, true, "12345670", "8 digits where EAN-8 takes 7", "23456709", "23456709"},
        // 03600029145: check digit 2, put in place of a wrong one; ten digits are padded right to
        // 03600029140, check digit 7.
        {bcCodeUPC_A, true, "036000291453", "check digit 3 where 2 is right", "036000291452"},
        {bcCodeUPC_A, true, "0360002914", "10 digits where UPC-A takes 11 or 12", "036000291407"},
        {bcCodeUPC_A, false, "036000291452", "", "036000291452"},
        // 987654 stands for 0 98760 00005 (check digit 7) and 1 98760 00005 (4); six digits are
        // padded to 098765, which stands for 0 09876 00005 (check digit 3).
        {bcCodeUPC_E0, false, "9876547", "", "9876547"},
        {bcCodeUPC_E0, true, "9876540", "check digit 0 where 7 is right", "9876547"},
        {bcCodeUPC_E0, true, "987654", "6 digits where UPC-E0 takes 7", "0987653"},
        {bcCodeUPC_Supp5, true, "123456", "6 digits where the 5-digit add-on takes 5", "12345"},
        {bcCodeUPC_Supp2, false, "7", "1 digit where the 2-digit add-on takes 2", "07"},
        // 12345 sums to 15: correction digit 5.
        {bcCodePostNet, false, "123455", "", "123455"},
        {bcCode_2_5_interleaved, false, "12345",
         "5 digits where Interleaved 2 of 5 takes an even number", "012345", "012345"},
        {bcCode39, false, "item-42", "\"i\" is not in Code 39", "-42", "-42"},
        {bcCode39, false, "AB*CD", "\"*\" is a start or stop character, which Code 39 adds itself",
         "ABCD"},
        {bcCode39Extended, false, "item-42", "", "item-42"},
        {bcCode39Extended, false, "Cr\xE8me", "\"\xC3\xA8\" is not in Code 39 Extended", "Crme"},
        {bcCode128B, false, "Cr\350me br\373l\351e", "\"\xC3\xA8\" is not in Code 128 B",
         "Cr me br l e", "Cr me br l e"},
        {bcCode128B, false, "a\0b"sv, "\"#0\" is not in Code 128 B", "a b", "a b"},
        {bcCode128C, false, "12AB34", "\"A\" is not in Code 128 C", "120034", "120034"},
        {bcCode93Extended, false, "5 \x80", "\"\xE2\x82\xAC\" is not in Code 93 Extended", "5 "},
        {bcCodeCodabar, false, "123-45$6", "", "123-45$6", "A123-45$6B"},
        // 1234 has check digit 8, 123 check digit 6.
        {bcCodeEAN128C, true, "1234", "4 digits where EAN-128 C takes an odd number, to which it "
         "adds its check digit", "012348"},
        {bcCodeEAN128C, true, "123", "", "1236"},
        {bcCodeEAN128B, false, "Cr\xE8me", "\"\xC3\xA8\" is not in EAN-128 B", "Cr me"},
    };
    // clang-format on
    for (const TCase& C : Cases) {
        TBarcodeEngine E;
        E.SetTyp(C.Typ);
        E.SetChecksum(C.Checksum);
        E.SetText(std::string(C.Value));
        EXPECT_EQ(ExactValueProblem(E, C.Value), C.Problem) << C.Value;
        EXPECT_EQ(EncodedText(E), C.Encoded) << C.Value;
        if (C.Read != nullptr) {
            const std::vector<std::string> Read =
                *C.Read != '\0' ? std::vector<std::string>{C.Read} : std::vector<std::string>{};
            EXPECT_EQ(DecodeDrawn(E, 0), Read) << C.Value;
        }
    }
}
