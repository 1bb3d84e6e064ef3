/*
 * Shows, hides and destroys windows, telling the window by message before its record changes or
 * goes; as a procedure may itself destroy the window, the record is looked up again after the
 * message.
 */
#include <windows.h>

#include "window_table.h"

BOOL ShowWindow(HWND window, int command) {
    const Window_Record* record = live_window(window);
    if (!record)
        return FALSE;
    const bool was_shown = record->state.shown;
    const bool show = command != SW_HIDE;
    if (show == was_shown)
        return was_shown;
    SendMessageW(window, WM_SHOWWINDOW, show, 0);
    if (Window_Record* still = window_record(window)) {
        still->state.shown = show;
        still->state.style =
            show ? still->state.style | WS_VISIBLE : still->state.style & ~WS_VISIBLE;
        publish_window(*still);
    }
    return was_shown;
}

BOOL DestroyWindow(HWND window) {
    Window_Record* record = live_window(window);
    if (!record)
        return FALSE;
    // A procedure that destroys its window again while it hears WM_DESTROY must not recurse.
    if (record->destroying)
        return TRUE;
    record->destroying = true;
    SendMessageW(window, WM_DESTROY, 0, 0);
    if (const Window_Record* still = window_record(window)) {
        // A copy, because remove_window erases each destroyed child from the parent's own list.
        const std::vector<HWND> children = still->children;
        for (HWND child : children)
            DestroyWindow(child);
    }
    // Comes last, so the handle still works while the procedure and the children hear WM_DESTROY.
    remove_window(window);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return window_record(window) != nullptr;
}
