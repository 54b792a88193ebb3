#pragma once

#include <string>
#include <string_view>

class TBarcodeEngine;

// The eight digits an EAN-8 symbol of the engine's settings encodes; raises as EncodeEAN8 does.
// EncodeEAN8 leaves Text as typed, so the readable text is drawn from these instead.
std::string EAN8Digits(const TBarcodeEngine& E);

// The check digit of a UPC-E symbol, number system '0' or '1', with the six digits Six: that of
// the UPC-A number they stand for.
char UPCECheckDigit(char NumberSystem, std::string_view Six);

// The digits an EAN/UPC symbol holds, from an engine its encoder has run on: what a scanner reads,
// check digit included (an add-on's is in its parity, not among its digits).
std::string RetailDigits(const TBarcodeEngine& E);
