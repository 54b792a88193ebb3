#pragma once

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

// Lengths become pixels by rounding to nearest, halves to even. The default floating-point
// environment already rounds that way; the functions say so where it matters.
inline long double RoundHalfEven(long double Value) {
    return std::nearbyint(Value);
}
inline double RoundHalfEven(double Value) {
    return std::nearbyint(Value);
}

// Round to the nearest integer, halves to even, as a 32-bit integer. Not a number gives 0 and
// what lies beyond the type is capped, so that no value makes the conversion undefined.
template <typename Real> inline std::int32_t RoundToInt(Real Value) {
    using TLimits = std::numeric_limits<std::int32_t>;
    if (!(Value == Value))
        return 0;
    // Beyond the type whether rounded or not; within it lrint rounds as nearbyint does, in the
    // same mode, without nearbyint's cost of keeping the inexact flag.
    if (Value <= static_cast<Real>(TLimits::min()))
        return TLimits::min();
    if (Value >= static_cast<Real>(TLimits::max()))
        return TLimits::max();
    return static_cast<std::int32_t>(std::lrint(Value));
}

// The farthest pixel coordinate and the longest pixel length the page and its items take: as far
// as a Qt widget reaches (QWIDGETSIZE_MAX), which the design surface shows them on.
inline constexpr std::int32_t MaxPixelCoordinate = (1 << 24) - 1;

// A length in pixels as a coordinate within -Limit .. Limit, for lengths from damaged documents
// or absurd scales: not a number gives 0, anything beyond (infinities too) the nearer limit.
inline std::int32_t ClampedPixels(long double Value, std::int32_t Limit) {
    const auto Bound = static_cast<long double>(Limit);
    return RoundToInt(std::clamp(Value, -Bound, Bound));
}
