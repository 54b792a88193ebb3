#pragma once

#include "common/Tables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Paper sources. The order is stored in document files.
enum class TPaperBin : std::uint8_t {
    First,
    Upper,
    Lower,
    Middle,
    Manual,
    Envelope,
    EnvManual,
    Auto,
    Tractor,
    SmallFormat,
    LargeFormat,
    LargeCapacity,
    Cassette,
    Last
};

// Qt's paper sources (QPrinter::PaperSource) by their values, which the printing layer holds to
// Qt's own; the page knows no printer.
enum TQtPaperSource : std::uint8_t {
    qpsOnlyOne,
    qpsLower,
    qpsMiddle,
    qpsManual,
    qpsEnvelope,
    qpsEnvelopeManual,
    qpsAuto,
    qpsTractor,
    qpsSmallFormat,
    qpsLargeFormat,
    qpsLargeCapacity,
    qpsCassette
};

struct TPaperBinRow {
    TPaperBin Bin;
    std::string_view Name; // the value's own name, as the document file stores it
    std::int16_t Code;     // printer-driver paper-source code
    TQtPaperSource Source; // Qt's name of that source
};

// The paper sources, their codes in the printer drivers' table (DMBIN_* of wingdi.h) and Qt's
// QPrinter::PaperSource, indexed by TPaperBin.
inline constexpr std::array<TPaperBinRow, 14> PaperBinTable = {{
    {TPaperBin::First, "First", 1, qpsOnlyOne},
    {TPaperBin::Upper, "Upper", 1, qpsOnlyOne},
    {TPaperBin::Lower, "Lower", 2, qpsLower},
    {TPaperBin::Middle, "Middle", 3, qpsMiddle},
    {TPaperBin::Manual, "Manual", 4, qpsManual},
    {TPaperBin::Envelope, "Envelope", 5, qpsEnvelope},
    {TPaperBin::EnvManual, "EnvManual", 6, qpsEnvelopeManual},
    {TPaperBin::Auto, "Auto", 7, qpsAuto},
    {TPaperBin::Tractor, "Tractor", 8, qpsTractor},
    {TPaperBin::SmallFormat, "SmallFormat", 9, qpsSmallFormat},
    {TPaperBin::LargeFormat, "LargeFormat", 10, qpsLargeFormat},
    {TPaperBin::LargeCapacity, "LargeCapacity", 11, qpsLargeCapacity},
    {TPaperBin::Cassette, "Cassette", 14, qpsCassette},
    {TPaperBin::Last, "Last", 14, qpsCassette},
}};
static_assert(RowsAtTheirValues(PaperBinTable, &TPaperBinRow::Bin));
static_assert(PaperBinTable[7].Code == 7 && PaperBinTable[7].Source == qpsAuto);
static_assert(PaperBinTable[13].Code == 14 && PaperBinTable[13].Source == qpsCassette);

// Rows share a code exactly when they share a Qt source, so that a bin goes to the device and
// comes back from it as the first row of its code.
constexpr bool PaperBinSourcesAreSound() {
    for (std::size_t I = 0; I < PaperBinTable.size(); ++I)
        for (std::size_t J = 0; J < I; ++J)
            if ((PaperBinTable[I].Code == PaperBinTable[J].Code) !=
                (PaperBinTable[I].Source == PaperBinTable[J].Source))
                return false;
    return true;
}
static_assert(PaperBinSourcesAreSound());

// The stored names alone, indexed by TPaperBin.
inline constexpr auto PaperBinNames = TableColumn(PaperBinTable, &TPaperBinRow::Name);

// The copies a print makes at most: a stored count beyond it (or below 1) is refused, not sent.
inline constexpr std::int32_t MaxCopies = 9999;

// The printer settings a page carries in its document; the printer index is not stored.
struct TPagePrinterSettings {
    std::int32_t Copies = 1;
    TPaperBin OutputBin = TPaperBin::Auto;
    bool Duplex = false;
    std::int32_t FirstPage = 0; // 0: from the start
    std::int32_t LastPage = 0;  // 0: to the end
    bool UseStandardprinter = false;
    bool UseCustomBinCode = false;
    std::int32_t CustomBinCode = 0;
    std::int32_t ExtendedDuplex = 0; // raw duplex code; wins over Duplex when not 0
    bool UseCustomPaperCode = false;
    std::int32_t CustomPaperCode = 0;
    bool PrintMetaFile = false;
    std::int32_t MemoryLimit = 250000;
    std::int32_t PrintQuality = 0;
    std::int32_t Collate = 0;
    std::int32_t ColorOption = 0;
    std::int32_t PrinterIndex = -1; // -1: the system's default printer
    // Not stored either, kept while the page is open: the queue Printer setup chose, by name,
    // which wins over the index when queues come and go; and what the dialog's driver options
    // (darkness, resolution, ...) were set to, as the spooler's name and value.
    std::string PrinterName;
    std::vector<std::pair<std::string, std::string>> DriverOptions;
    // Printer dots each bar gives to its space, for printers that spread ink (0: none).
    std::int32_t BarWidthReduction = 0;

    bool operator==(const TPagePrinterSettings&) const = default;
};
