/*
 * Applies progress bar messages to a plain state struct and reports whether anything in it
 * changed. Each setter returns the previous value as the message's result and pulls the position
 * back into the range.
 */
#include "progress_bar.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

void keep_in_range(Platform_Progress& bar) {
    // The range may be stored reversed, but std::clamp needs its bounds in order.
    const int low = std::min(bar.minimum, bar.maximum);
    const int high = std::max(bar.minimum, bar.maximum);
    bar.position = std::clamp(bar.position, low, high);
}

LRESULT set_range(Platform_Progress& bar, int minimum, int maximum) {
    // Only the low 16 bits of each bound fit: an old maximum of 70000 is reported as 4464.
    const LRESULT old = MAKELONG(bar.minimum, bar.maximum);
    bar.minimum = minimum;
    bar.maximum = maximum;
    keep_in_range(bar);
    return old;
}

LRESULT set_position(Platform_Progress& bar, int position) {
    const int old = bar.position;
    bar.position = position;
    keep_in_range(bar);
    return old;
}

LRESULT step_it(Platform_Progress& bar) {
    const int old = bar.position;
    // Added in 64 bits, as a position near the int limit plus the step could overflow.
    const std::int64_t next = std::int64_t{bar.position} + bar.step;
    // Stepping past the maximum starts over: in 0 to 100 with step 10, 95 goes to 0 but 90 goes to
    // 100. A negative step stops at the minimum.
    if (next > bar.maximum)
        bar.position = bar.minimum;
    else
        bar.position = static_cast<int>(std::max<std::int64_t>(next, bar.minimum));
    return old;
}

} // namespace

LRESULT progress_bar_message(Platform_Progress& bar, UINT message, WPARAM wparam, LPARAM lparam,
                             bool& changed) {
    // Compared at the end, so setting a value the bar already has does not count as a change.
    const Platform_Progress before = bar;
    LRESULT result = 0;
    switch (message) {
    case PBM_SETRANGE:
        result = set_range(bar, LOWORD(lparam), HIWORD(lparam));
        break;
    case PBM_SETRANGE32:
        result = set_range(bar, static_cast<int>(wparam), static_cast<int>(lparam));
        break;
    case PBM_SETPOS:
        result = set_position(bar, static_cast<int>(wparam));
        break;
    case PBM_SETSTEP:
        result = std::exchange(bar.step, static_cast<int>(wparam));
        break;
    case PBM_STEPIT:
        result = step_it(bar);
        break;
    case PBM_GETPOS:
        result = bar.position;
        break;
    default:
        break;
    }
    changed = before.minimum != bar.minimum || before.maximum != bar.maximum ||
              before.step != bar.step || before.position != bar.position;
    return result;
}
