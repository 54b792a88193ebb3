#pragma once

// Lengths and their units, in one place. The model holds every length in native units, tenths of
// a millimetre, as long double; pixels of the screen and dots of a device follow from a
// resolution in dots per inch.

// Native units in an inch.
inline constexpr long double NativePerInch = 254;
inline constexpr long double MillimetresPerInch = 25.4L;

// The screen the stored pixel layout is measured on, and the resolution taken where none is
// known (no screen, a command line without one).
inline constexpr int ReferencePixelsPerInch = 96;

// Native units as dots at DotsPerInch, not rounded; and back.
constexpr long double NativeToDots(long double Native, long double DotsPerInch) {
    return Native * DotsPerInch / NativePerInch;
}
constexpr long double DotsToNative(long double Dots, long double DotsPerInch) {
    return Dots / DotsPerInch * NativePerInch;
}
