// A coordinate rounded to the nearest whole pixel, halves away from zero, as std::lround rounds:
// without the call into the maths library, nor the switches of the x87 rounding mode that a
// conversion to an integer costs, for each of the millions of points of a large drawing.
#pragma once

#include <windows.h>

#include <bit>
#include <cmath>
#include <cstdint>

inline LONG nearest_pixel(double v) {
    // What does not fit a LONG (or is no number) gets the library's answer.
    constexpr double Fits = 2147483646.0;
    if (!(std::abs(v) < Fits))
        return static_cast<LONG>(std::lround(v));
    // Added to this, a number within the range of a LONG comes to the nearest whole number (or
    // one next to it, when rounded twice), which the low bits of the sum hold.
    constexpr double Shift = 6755399441055744.0; // 1.5 * 2^52
    const double shifted = v + Shift;
    LONG whole =
        static_cast<LONG>(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(shifted)));
    const double rest = v - static_cast<double>(whole);
    if (rest > 0.5 || (rest == 0.5 && v > 0))
        ++whole;
    else if (rest < -0.5 || (rest == -0.5 && v < 0))
        --whole;
    return whole;
}
