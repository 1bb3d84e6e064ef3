/*
 * Keeps the text, selection and limit of an edit control, both for messages from the program and
 * for simulated typing. Typing goes through replace_selection, which changes and publishes the
 * state, and the parent is notified only after it succeeds. Selection ends are stored as given,
 * possibly backwards, and put in order when text is replaced.
 */
#include <algorithm>

#include "control_messages.h"
#include "window_table.h"

namespace {

// The largest limit, which EM_LIMITTEXT 0 asks for.
constexpr int Largest_Limit = 0x7FFE;

// Negative and too large positions both mean the end: in a text of 5 characters, -1 and 9 give 5,
// while 3 stays 3.
int clamp_position(LPARAM position, const Platform_Window& edit) {
    const int length = static_cast<int>(edit.text.size());
    return position < 0 || position > length ? length : static_cast<int>(position);
}

void notify_change(HWND edit) {
    notify_parent(edit, EN_UPDATE);
    notify_parent(edit, EN_CHANGE);
}

// Replaces the selection with what the user typed; false when the limit refuses it.
bool replace_selection(Window_Record& record, std::u16string_view typed) {
    Platform_Window& edit = record.state;
    const auto start = static_cast<std::size_t>(std::min(edit.selection_start, edit.selection_end));
    const auto end = static_cast<std::size_t>(std::max(edit.selection_start, edit.selection_end));
    // The limit applies to the resulting length: 10 characters with 4 selected and 1 typed make 7.
    if (edit.text.size() - (end - start) + typed.size() > static_cast<std::size_t>(edit.text_limit))
        return false;
    // Deleting an empty selection changes nothing, so the parent must not hear of a change.
    if (typed.empty() && start == end)
        return false;
    edit.text.replace(start, end - start, typed);
    edit.selection_start = edit.selection_end = static_cast<int>(start + typed.size());
    publish_window(record);
    return true;
}

} // namespace

LRESULT edit_message(Platform_Window& edit, UINT message, WPARAM wparam, LPARAM lparam,
                     bool& changed) {
    switch (message) {
    case EM_GETSEL:
        return MAKELONG(edit.selection_start, edit.selection_end);
    case EM_SETSEL: {
        const auto start = static_cast<LPARAM>(static_cast<INT_PTR>(wparam));
        // A negative start drops the selection and leaves the caret at its former end.
        if (start < 0) {
            edit.selection_start = edit.selection_end = clamp_position(edit.selection_end, edit);
            return 0;
        }
        edit.selection_start = clamp_position(start, edit);
        // An end of -1 clamps to the text's length, so start 0 with end -1 selects everything.
        edit.selection_end = clamp_position(lparam, edit);
        changed = true;
        return 0;
    }
    case EM_LIMITTEXT:
        edit.text_limit = wparam == 0 ? Largest_Limit : static_cast<int>(wparam);
        return 0;
    case EM_GETLIMITTEXT:
        return edit.text_limit;
    default:
        return 0;
    }
}

// Expects the new text to be in the record already. The old selection could lie beyond it, so the
// caret returns to the start before the parent is told.
void edit_text_set(Window_Record& record) {
    record.state.selection_start = record.state.selection_end = 0;
    notify_change(record.state.handle);
}

bool edit_type(HWND edit, const std::u16string& text) {
    Window_Record* record = window_record(edit);
    if (!record || (record->state.style & ES_READONLY))
        return false;
    // The user selects the whole text, then types the characters one by one (or, for nothing,
    // deletes the selection); the dialog hears every change.
    record->state.selection_start = 0;
    // With everything selected, the first character replaces the old text: typing "ab" over "xyz"
    // gives "a", then "ab", with a notification pair for each.
    record->state.selection_end = static_cast<int>(record->state.text.size());
    if (text.empty()) {
        if (replace_selection(*record, {}))
            notify_change(edit);
        return true;
    }
    for (char16_t typed : text) {
        // Looked up again for each character, since the window may have gone after the last
        // notification; the typing then simply ends.
        record = window_record(edit);
        if (!record)
            break;
        if (replace_selection(*record, std::u16string_view(&typed, 1)))
            notify_change(edit);
    }
    return true;
}
