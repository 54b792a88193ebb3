#pragma once

#include "barcode/TBarcodeEngine.h"

#include <array>

// The decoder family that reads a symbology back; rbNone where the program's decoder has none.
enum TReadBack : std::uint8_t {
    rbNone,
    rbInterleaved2of5,
    rbCode39,
    rbCode93,
    rbCode128,
    rbCodabar,
    rbEan8,
    rbEan13,
    rbUpcA,
    rbUpcE,
};

// What a scanner needs of a symbology's print. Lengths in millimetres, quiet zones in narrow
// modules; 0 where the symbology's standard gives no figure.
struct TSymbologyLimits {
    TBarcodeType Type;
    double MinimumModuleMm;
    // The module at 100 % magnification where the standard scales the symbol by one.
    double NominalModuleMm;
    double QuietLeft;
    double QuietRight;
    // The shortest bars: an absolute length and a share of the symbol's length, the larger holds.
    double MinimumBarMm;
    double MinimumBarShare;
    // Two-width symbologies: the wide elements' width in narrow ones, at least (RatioBelowHalfMm
    // where the module is under 0.5 mm) and at most; 0 for the others.
    double MinimumRatio;
    double RatioBelowHalfMm;
    double MaximumRatio;
    TReadBack ReadBack;
};

// EAN/UPC (ISO/IEC 15420, GS1 General Specifications 5.2): X 0.330 mm at 100 %, at least 80 %
// (0.264 mm); quiet zones EAN-13 11/7, EAN-8 7/7, UPC-A 9/9, UPC-E 9/7; the bars at 80 % of the
// nominal heights (22.85 mm, EAN-8 18.23 mm, add-ons 21.90 mm). Add-ons: 5 modules right of them,
// their gap to the main symbol (7 to 12) on the left. Code 128 (ISO/IEC 15417): quiet zones 10X;
// GS1-128 X at least 0.250 mm and bars 12.7 mm (GS1 General Specifications 5.4). Code 39 (ISO/IEC
// 16388), Code 93 (AIM USS-93), Interleaved 2 of 5 (ISO/IEC 16390) and Codabar (AIM USS-Codabar):
// quiet zones 10X, bars 15 % of the symbol's length or 6.35 mm, wide elements 2.0 to 3.0 narrow
// ones and at least 2.2 under a 0.5 mm module (ISO/IEC 16388, 16390). The others follow them. Where
// no standard sets a smallest module, 0.191 mm (7.5 mil), the floor of low-density printing and of
// common scanners. POSTNET (USPS DMM 708.4): bars 0.381 mm (0.015 in) at least, 1/8 in clear at
// either end, short bars 1.02 mm (0.040 in) at least.
inline constexpr std::array<TSymbologyLimits, BarcodeTypeCount> SymbologyLimitTable = {{
    {bcCode_2_5_interleaved, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbInterleaved2of5},
    {bcCode_2_5_industrial, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbNone},
    {bcCode_2_5_matrix, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbNone},
    {bcCode39, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbCode39},
    {bcCode39Extended, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbCode39},
    {bcCode128A, 0.191, 0, 10, 10, 0, 0, 0, 0, 0, rbCode128},
    {bcCode128B, 0.191, 0, 10, 10, 0, 0, 0, 0, 0, rbCode128},
    {bcCode128C, 0.191, 0, 10, 10, 0, 0, 0, 0, 0, rbCode128},
    {bcCode93, 0.191, 0, 10, 10, 6.35, 0.15, 0, 0, 0, rbCode93},
    {bcCode93Extended, 0.191, 0, 10, 10, 6.35, 0.15, 0, 0, 0, rbCode93},
    {bcCodeMSI, 0.191, 0, 10, 10, 6.35, 0.15, 0, 0, 0, rbNone},
    {bcCodePostNet, 0.381, 0, 8.2, 8.2, 1.02, 0, 0, 0, 0, rbNone},
    {bcCodeCodabar, 0.191, 0, 10, 10, 6.35, 0.15, 2.0, 2.2, 3.0, rbCodabar},
    {bcCodeEAN8, 0.264, 0.330, 7, 7, 14.58, 0, 0, 0, 0, rbEan8},
    {bcCodeEAN13, 0.264, 0.330, 11, 7, 18.28, 0, 0, 0, 0, rbEan13},
    {bcCodeUPC_A, 0.264, 0.330, 9, 9, 18.28, 0, 0, 0, 0, rbUpcA},
    {bcCodeUPC_E0, 0.264, 0.330, 9, 7, 18.28, 0, 0, 0, 0, rbUpcE},
    {bcCodeUPC_E1, 0.264, 0.330, 9, 7, 18.28, 0, 0, 0, 0, rbUpcE},
    {bcCodeUPC_Supp2, 0.264, 0.330, 7, 5, 17.52, 0, 0, 0, 0, rbNone},
    {bcCodeUPC_Supp5, 0.264, 0.330, 7, 5, 17.52, 0, 0, 0, 0, rbNone},
    {bcCodeEAN128A, 0.250, 0, 10, 10, 12.7, 0, 0, 0, 0, rbCode128},
    {bcCodeEAN128B, 0.250, 0, 10, 10, 12.7, 0, 0, 0, 0, rbCode128},
    {bcCodeEAN128C, 0.250, 0, 10, 10, 12.7, 0, 0, 0, 0, rbCode128},
}};

constexpr bool LimitRowsInTypeOrder() {
    for (std::size_t I = 0; I < SymbologyLimitTable.size(); ++I)
        if (SymbologyLimitTable[I].Type != I)
            return false;
    return true;
}
static_assert(LimitRowsInTypeOrder(), "one row per symbology, in the order of TBarcodeType");
// The retail minimum is 80 % of the nominal module (GS1 General Specifications 5.2.3.4).
static_assert(SymbologyLimitTable[bcCodeEAN13].MinimumModuleMm ==
              0.8 * SymbologyLimitTable[bcCodeEAN13].NominalModuleMm);
// 80 % of 22.85 mm, the EAN-13 bars at 100 %.
static_assert(SymbologyLimitTable[bcCodeEAN13].MinimumBarMm == 18.28);
// POSTNET's quiet zone, 1/8 in, in its 0.381 mm bars.
static_assert(SymbologyLimitTable[bcCodePostNet].QuietLeft * 0.381 > 3.1);
// The engine keeps a two-width symbol's ratio within what its standard allows.
constexpr bool RatiosWithinTheEngines() {
    for (const TSymbologyLimits& Row : SymbologyLimitTable)
        if (Row.MinimumRatio > 0 && (BarcodeTypeTable[Row.Type].RatioMin < Row.MinimumRatio ||
                                     BarcodeTypeTable[Row.Type].RatioMax > Row.MaximumRatio))
            return false;
    return true;
}
static_assert(RatiosWithinTheEngines());

inline const TSymbologyLimits& SymbologyLimits(TBarcodeType Type) {
    return SymbologyLimitTable[Type];
}
