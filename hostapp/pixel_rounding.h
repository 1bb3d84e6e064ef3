// A coordinate rounded to the nearest whole pixel, halves away from zero, as std::lround rounds:
// without the call into the maths library that the millions of points of a large drawing pay.
#pragma once

#include <windows.h>

#include <cmath>

inline LONG nearest_pixel(double v) {
    // What does not fit a LONG (or is no number) gets the library's answer.
    constexpr double Fits = 2147483647.0;
    if (!(std::abs(v) < Fits))
        return static_cast<LONG>(std::lround(v));
    LONG whole = static_cast<LONG>(v);
    const double rest = v - static_cast<double>(whole);
    if (rest >= 0.5)
        ++whole;
    else if (rest <= -0.5)
        --whole;
    return whole;
}
