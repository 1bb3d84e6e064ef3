// The messages of the button, combo box, edit and slider classes, with Windows' semantics, and
// what a user does to an edit or a slider.
#pragma once

#include <win/ui_backend.h>

// Answers a button's message; `changed` tells whether its state changed. BM_CLICK on an
// enabled button sets `clicked` (an auto check box has toggled itself): the caller tells the
// dialog.
LRESULT button_message(Platform_Window& button, UINT message, WPARAM wparam, LPARAM lparam,
                       bool& changed, bool& clicked);
// Answers a combo box's message; `changed` tells whether what it shows changed.
LRESULT combo_box_message(Platform_Window& combo, UINT message, WPARAM wparam, LPARAM lparam,
                          bool& changed);
// Answers an edit's message; `changed` tells whether what it shows changed.
LRESULT edit_message(Platform_Window& edit, UINT message, WPARAM wparam, LPARAM lparam,
                     bool& changed);
// Answers a slider's message; `changed` tells whether what it shows changed.
LRESULT slider_message(Platform_Slider& slider, UINT message, WPARAM wparam, LPARAM lparam,
                       bool& changed);

struct Window_Record;
// After WM_SETTEXT gave an edit its text: the caret goes to the start, and the dialog hears the
// change.
void edit_text_set(Window_Record& record);
// The user selects the edit's whole text and types `text` over it, a character at a time; false
// for a read-only edit, which takes no typing.
bool edit_type(HWND edit, const std::u16string& text);
// The user drags the slider's thumb to the position (kept within the range) and lets it go.
void slider_drag(HWND slider, int position);
