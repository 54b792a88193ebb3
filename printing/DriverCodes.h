#pragma once

#include "common/Tables.h"
#include "document/TPagePrinterSettings.h"

#include <QPrinter>

#include <array>
#include <cstdint>
#include <string_view>

// The driver codes a page's printer settings are kept in, and what Qt and CUPS call them. Paper
// sources are in PaperBinTable (document/TPagePrinterSettings.h), with the bins a page stores;
// its Qt sources are QPrinter's by value.

inline QPrinter::PaperSource QtPaperSource(TQtPaperSource Source) {
    return static_cast<QPrinter::PaperSource>(Source);
}
constexpr bool SameSource(TQtPaperSource Ours, QPrinter::PaperSource Qts) {
    return static_cast<int>(Ours) == static_cast<int>(Qts);
}
static_assert(SameSource(qpsOnlyOne, QPrinter::OnlyOne) && SameSource(qpsLower, QPrinter::Lower) &&
              SameSource(qpsMiddle, QPrinter::Middle) && SameSource(qpsManual, QPrinter::Manual) &&
              SameSource(qpsEnvelope, QPrinter::Envelope) &&
              SameSource(qpsEnvelopeManual, QPrinter::EnvelopeManual) &&
              SameSource(qpsAuto, QPrinter::Auto) && SameSource(qpsTractor, QPrinter::Tractor) &&
              SameSource(qpsSmallFormat, QPrinter::SmallFormat) &&
              SameSource(qpsLargeFormat, QPrinter::LargeFormat) &&
              SameSource(qpsLargeCapacity, QPrinter::LargeCapacity) &&
              SameSource(qpsCassette, QPrinter::Cassette));

// Duplex: DMDUP_* of wingdi.h, QPrinter::DuplexMode and the IPP "sides" keyword (RFC 8011,
// 5.2.8). Vertical is long-edge binding, horizontal short-edge.
struct TDuplexCode {
    std::int16_t Code;
    QPrinter::DuplexMode Mode;
    std::string_view Sides;
};
inline constexpr std::array<TDuplexCode, 3> DuplexCodes = {{
    {1, QPrinter::DuplexNone, "one-sided"},
    {2, QPrinter::DuplexLongSide, "two-sided-long-edge"},
    {3, QPrinter::DuplexShortSide, "two-sided-short-edge"},
}};
static_assert(DuplexCodes[2].Code == 3 && DuplexCodes[2].Mode == QPrinter::DuplexShortSide);

// Colour: DMCOLOR_* of wingdi.h and QPrinter::ColorMode.
struct TColorCode {
    std::int16_t Code;
    QPrinter::ColorMode Mode;
};
inline constexpr std::array<TColorCode, 2> ColorCodes = {{
    {1, QPrinter::GrayScale},
    {2, QPrinter::Color},
}};
static_assert(ColorCodes[1].Code == 2 && ColorCodes[1].Mode == QPrinter::Color);
