/*
 * Changes and reports the enabled and focused states of windows. One Focus handle serves the whole
 * program, and SetFocus keeps the focused flags in the records in step with it; a changed record
 * is published.
 */
#include <windows.h>

#include "window_table.h"

namespace {

HWND Focus = nullptr;

void set_focused(HWND window, bool focused) {
    // A null handle, or a window already taken out of the table, has no record and is passed over.
    if (Window_Record* record = window_record(window)) {
        record->state.focused = focused;
        publish_window(*record);
    }
}

} // namespace

BOOL IsWindowVisible(HWND window) {
    const Window_Record* record = window_record(window);
    return record && record->state.shown;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window_Record* record = live_window(window);
    if (!record)
        return FALSE;
    const bool was_disabled = !record->state.enabled();
    // True when the window is already as asked, in which case nothing is published or sent.
    if (was_disabled == !enable)
        return was_disabled;
    record->state.style =
        enable ? record->state.style & ~WS_DISABLED : record->state.style | WS_DISABLED;
    publish_window(*record);
    // A window that loses its input loses the focus with it.
    if (!enable && Focus == window)
        SetFocus(nullptr);
    SendMessageW(window, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return was_disabled;
}

BOOL IsWindowEnabled(HWND window) {
    const Window_Record* record = window_record(window);
    return record && record->state.enabled();
}

HWND SetFocus(HWND window) {
    if (window && !live_window(window))
        return nullptr;
    const HWND previous = Focus;
    if (previous == window)
        return previous;
    Focus = window;
    set_focused(previous, false);
    set_focused(window, true);
    return previous;
}

HWND GetFocus() {
    return Focus;
}
