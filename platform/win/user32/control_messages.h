// The messages of the button and combo box classes, with Windows' semantics.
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
