/*
 * Delivers window messages and builds the text and dialog item calls on top of them. SendMessageW
 * runs synchronously: it gives the message first to the window's procedure, if it has one, and on
 * a zero answer to the code for its class. That code changes the record, publishes the change and,
 * for a click, notifies the parent with a WM_COMMAND, so a send can nest further sends. Pointers
 * to records must therefore be fetched again after a procedure has run.
 */
#include <windows.h>

#include <algorithm>
#include <cstring>

#include "control_messages.h"
#include "progress_bar.h"
#include "window_table.h"

namespace {

LRESULT text_message(Window_Record& record, UINT message, WPARAM wparam, LPARAM lparam) {
    const std::u16string& text = record.state.text;
    if (message == WM_GETTEXTLENGTH)
        return static_cast<LRESULT>(text.size());
    // WM_GETTEXT: at most wparam - 1 characters and a terminator.
    auto* buffer = reinterpret_cast<WCHAR*>(lparam);
    if (!buffer || wparam == 0)
        return 0;
    // One place is kept for the terminator, and the result leaves it out of the count: "Hello"
    // with a wparam of 4 copies "Hel" and returns 3.
    const std::size_t copied = std::min<std::size_t>(text.size(), wparam - 1);
    std::memcpy(buffer, text.data(), copied * sizeof(WCHAR));
    buffer[copied] = u'\0';
    return static_cast<LRESULT>(copied);
}

LRESULT control_message(Window_Record& record, UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND handle = record.state.handle;
    bool changed = false;
    bool clicked = false;
    LRESULT result = 0;
    if (record.state.class_name == PROGRESS_CLASSW)
        result = progress_bar_message(record.state.progress, message, wparam, lparam, changed);
    else if (record.state.class_name == WC_BUTTONW)
        result = button_message(record.state, message, wparam, lparam, changed, clicked);
    else if (record.state.class_name == WC_COMBOBOXW)
        result = combo_box_message(record.state, message, wparam, lparam, changed);
    else if (record.state.class_name == WC_EDITW)
        result = edit_message(record.state, message, wparam, lparam, changed);
    else if (record.state.class_name == TRACKBAR_CLASSW)
        result = slider_message(record.state.slider, message, wparam, lparam, changed);
    // Published before the parent hears of the click, so its handler finds the new state already
    // out. The handler may destroy the window, so the record is not touched after that.
    if (changed)
        publish_window(record);
    if (clicked)
        notify_parent(handle, BN_CLICKED);
    return result;
}

// What a window's class does with a message its dialog procedure, if any, left.
LRESULT class_message(Window_Record& record, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<LPCWSTR>(lparam);
        // A null pointer sets an empty text.
        record.state.text = text ? text : u"";
        publish_window(record);
        if (record.state.class_name == WC_EDITW)
            edit_text_set(record);
        return TRUE;
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        return text_message(record, message, wparam, lparam);
    case WM_CLOSE:
        // A dialog closed from its frame hears what its Cancel button would say.
        if (record.state.class_name == WC_DIALOG)
            SendMessageW(record.state.handle, WM_COMMAND, IDCANCEL, 0);
        return 0;
    default:
        return control_message(record, message, wparam, lparam);
    }
}

} // namespace

LRESULT SendMessageW(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Window_Record* record = live_window(window);
    if (!record)
        return 0;
    if (record->procedure) {
        // A nonzero answer ends the delivery and becomes the result; zero passes the message on to
        // the class.
        if (const INT_PTR handled = record->procedure(window, message, wparam, lparam))
            return handled;
        // The procedure may have destroyed the window, which frees the record.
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

int GetWindowTextW(HWND window, LPWSTR buffer, int size) {
    if (!live_window(window) || size <= 0)
        return 0;
    return static_cast<int>(SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND window) {
    return static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
}

// Searches direct children in the order they were added and returns the first with this id. A dead
// dialog and a missing id both give null but leave different last errors.
HWND GetDlgItem(HWND dialog, int id) {
    const Window_Record* record = live_window(dialog);
    if (!record)
        return nullptr;
    for (HWND child : record->children) {
        // Relies on each listed child having a record; remove_window takes a handle off its
        // parent's list when the record goes.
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

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size) {
    const HWND item = GetDlgItem(dialog, id);
    // The buffer is emptied so that a caller who ignores the result still reads a valid string.
    if (!item) {
        if (buffer && size > 0)
            buffer[0] = u'\0';
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, size));
}

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wparam, LPARAM lparam) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? SendMessageW(item, message, wparam, lparam) : 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    const HWND item = GetDlgItem(dialog, id);
    if (!item)
        return FALSE;
    // The result tells whether the item exists, not what the message returned.
    SendMessageW(item, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    const HWND item = GetDlgItem(dialog, id);
    return item ? static_cast<UINT>(SendMessageW(item, BM_GETCHECK, 0, 0)) : 0;
}

int GetDlgCtrlID(HWND window) {
    const Window_Record* record = live_window(window);
    return record ? record->state.id : 0;
}

HWND GetParent(HWND window) {
    const Window_Record* record = live_window(window);
    return record ? record->state.parent : nullptr;
}
