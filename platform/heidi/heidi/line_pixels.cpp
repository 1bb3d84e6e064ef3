/*
 * Lists the pixels of a straight line that lie inside an inclusive rectangle, ordered from start
 * to end. The line advances one pixel a step along its longer axis, and HT_Exact_Steps gives the
 * rounded offset on the other. The steps are cut to the rectangle beforehand, so a very long line
 * costs no more than the rectangle's extent.
 */
#include <heidi/line_pixels.h>

#include "exact_steps.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool inside(std::int64_t x, std::int64_t y, const HT_Int_Rectangle& bounds) {
    return x >= bounds.left && x <= bounds.right && y >= bounds.bottom && y <= bounds.top;
}

} // namespace

std::vector<HT_Int_Point> HT_Line_Pixels(const HT_Int_Point& from, const HT_Int_Point& to,
                                         const HT_Int_Rectangle& bounds) {
    std::vector<HT_Int_Point> pixels;
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major_from = x_major ? from.x : from.y;
    const std::int64_t minor_from = x_major ? from.y : from.x;
    const std::int64_t major_delta = x_major ? dx : dy;
    const std::int64_t minor_delta = x_major ? dy : dx;
    const std::int64_t n = std::llabs(major_delta);
    // Both points coincide; returning here also keeps a zero divisor out of HT_Exact_Steps.
    if (n == 0) {
        if (inside(from.x, from.y, bounds))
            pixels.push_back(from);
        return pixels;
    }
    const std::int64_t major_step = major_delta > 0 ? 1 : -1;
    // The sign is kept apart from the rounding, so a half step moves away from the start in either
    // direction.
    const std::int64_t minor_sign = minor_delta < 0 ? -1 : 1;
    const std::int64_t low = x_major ? bounds.left : bounds.bottom;
    const std::int64_t high = x_major ? bounds.right : bounds.top;
    // Going down from 100 with a range of 10 to 50, the steps inside are 50 to 90.
    std::int64_t first = major_step > 0 ? low - major_from : major_from - high;
    std::int64_t last = major_step > 0 ? high - major_from : major_from - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, n);
    if (first > last)
        return pixels;
    // The minor-axis offset of step k is the nearest integer to k |minor| / n, halves rounded up:
    // floor((2 k |minor| + n) / 2n).
    HT_Exact_Steps minor(first, 2 * std::llabs(minor_delta), n, 2 * n);
    for (std::int64_t k = first; k <= last; ++k, minor.step()) {
        const std::int64_t major = major_from + major_step * k;
        const std::int64_t other = minor_from + minor_sign * minor.quotient();
        const std::int64_t x = x_major ? major : other;
        const std::int64_t y = x_major ? other : major;
        // Only the major axis was cut in advance, so the minor coordinate still needs this test.
        if (inside(x, y, bounds))
            pixels.push_back(HT_Int_Point{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
    return pixels;
}
