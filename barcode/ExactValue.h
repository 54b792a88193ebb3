#pragma once

#include "barcode/TBarcodeEngine.h"

#include <string>
#include <string_view>

// Why a symbol of Engine's settings would not carry Value as it is, as a message ("14 digits where
// EAN-13 takes 12 or 13"); empty when it would. Value is Windows-1252. A symbol carries a value
// when its encoder neither pads, cuts nor replaces any of it and a check digit it ends in is
// right; where the engine adds the check digit itself (Checksum), the value may lack it, and for
// EAN-13 and UPC-A may also end in it.
std::string ExactValueProblem(const TBarcodeEngine& Engine, std::string_view Value);

// The message for a character (UTF-8) that Typ does not hold as data.
std::string NotHeldProblem(TBarcodeType Typ, std::string_view Character);

// What a symbol of Engine's settings holds of Engine's text, padded, cut and replaced as its
// encoder does: the data characters, with the check digit where it is one of them (EAN/UPC, and
// EAN-128's added one). Windows-1252; raises as the encoder does.
std::string EncodedText(const TBarcodeEngine& Engine);
