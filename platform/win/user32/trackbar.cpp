/*
 * Handles a slider from two sides: messages from the program change its state silently, while a
 * simulated drag also publishes the window and notifies the parent. Both keep the position within
 * the range.
 */
#include <commctrl.h>

#include <algorithm>
#include <cstdint>

#include "control_messages.h"
#include "window_table.h"

namespace {

void keep_in_range(Platform_Slider& slider) {
    // The maximum gives way when the bounds cross: a minimum of 50 over a maximum of 20 makes both
    // 50. This also gives std::clamp the ordered bounds it needs.
    slider.maximum = std::max(slider.maximum, slider.minimum);
    slider.position = std::clamp(slider.position, slider.minimum, slider.maximum);
}

void notify(HWND slider, UINT code) {
    const Window_Record* record = window_record(slider);
    if (!record || !record->state.parent)
        return;
    // The header lives on the stack, which suffices because SendMessageW returns only after the
    // parent has handled it.
    NMHDR header{slider, static_cast<UINT_PTR>(record->state.id), code};
    SendMessageW(record->state.parent, WM_NOTIFY, static_cast<WPARAM>(record->state.id),
                 reinterpret_cast<LPARAM>(&header));
}

} // namespace

LRESULT slider_message(Platform_Slider& slider, UINT message, WPARAM wparam, LPARAM lparam,
                       bool& changed) {
    const Platform_Slider before = slider;
    LRESULT result = 0;
    switch (message) {
    // Queries return without writing `changed`, so the caller's initial value stands.
    case TBM_GETPOS:
        return slider.position;
    case TBM_GETRANGEMIN:
        return slider.minimum;
    case TBM_GETRANGEMAX:
        return slider.maximum;
    case TBM_GETPAGESIZE:
        return slider.page_size;
    case TBM_SETPOS:
        slider.position = static_cast<int>(lparam);
        break;
    case TBM_SETRANGE:
        // The packed halves are signed: a low word of 0xFFF6 means -10, not 65526.
        slider.minimum = static_cast<std::int16_t>(LOWORD(lparam));
        slider.maximum = static_cast<std::int16_t>(HIWORD(lparam));
        break;
    case TBM_SETRANGEMIN:
        slider.minimum = static_cast<int>(lparam);
        break;
    case TBM_SETRANGEMAX:
        slider.maximum = static_cast<int>(lparam);
        break;
    case TBM_SETTICFREQ:
        slider.tick_frequency = std::max(1, static_cast<int>(wparam));
        break;
    case TBM_SETPAGESIZE:
        // The previous page size is the result; the other setters answer 0.
        result = slider.page_size;
        slider.page_size = static_cast<int>(lparam);
        break;
    default:
        return 0;
    }
    keep_in_range(slider);
    changed = before.position != slider.position || before.minimum != slider.minimum ||
              before.maximum != slider.maximum || before.tick_frequency != slider.tick_frequency;
    return result;
}

void slider_drag(HWND slider, int position) {
    Window_Record* record = window_record(slider);
    if (!record)
        return;
    Platform_Slider& state = record->state.slider;
    // A position outside the range lands on the nearest bound instead of being refused.
    state.position = std::clamp(position, state.minimum, state.maximum);
    // Published before the parent hears, so its handlers find the new position. `state` is not
    // used after this, as a handler may destroy the slider; notify looks the record up again.
    publish_window(*record);
    notify(slider, NM_CUSTOMDRAW);
    notify(slider, NM_RELEASEDCAPTURE);
}
