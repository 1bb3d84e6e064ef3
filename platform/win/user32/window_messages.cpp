#include <windows.h>

#include "progress_bar.h"
#include "window_table.h"

namespace {

// What a window's class does with a message its dialog procedure, if any, left.
LRESULT class_message(Window_Record& record, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SETTEXT) {
        const auto* text = reinterpret_cast<LPCWSTR>(lparam);
        record.state.text = text ? text : u"";
        publish_window(record);
        return TRUE;
    }
    if (record.state.class_name != PROGRESS_CLASSW)
        return 0;
    bool changed = false;
    const LRESULT result =
        progress_bar_message(record.state.progress, message, wparam, lparam, changed);
    if (changed)
        publish_window(record);
    return result;
}

} // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Window_Record* record = live_window(window);
    if (!record)
        return 0;
    if (record->procedure) {
        if (const INT_PTR handled = record->procedure(window, message, wparam, lparam))
            return handled;
        record = live_window(window);
        if (!record)
            return 0;
    }
    return class_message(*record, message, wparam, lparam);
}

BOOL SetWindowTextW(HWND window, LPCWSTR text) {
    if (!live_window(window))
        return FALSE;
    SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id) {
    const Window_Record* record = live_window(dialog);
    if (!record)
        return nullptr;
    for (HWND child : record->children) {
        if (window_record(child)->state.id == id)
            return child;
    }
    SetLastError(ERROR_CONTROL_ID_NOT_FOUND);
    return nullptr;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? SetWindowTextW(item, text) : FALSE;
}
