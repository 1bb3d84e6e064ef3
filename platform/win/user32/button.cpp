/*
 * Applies check and click messages to a button's state and reports the effects through two flags.
 * Not every path writes them, so the caller must start both at false.
 */
#include "control_messages.h"

LRESULT button_message(Platform_Window& button, UINT message, WPARAM wparam, LPARAM /*lparam*/,
                       bool& changed, bool& clicked) {
    switch (message) {
    case BM_GETCHECK:
        return button.check;
    case BM_SETCHECK: {
        // Any value but BST_CHECKED, BST_INDETERMINATE included, clears the check.
        const int check = wparam == BST_CHECKED ? BST_CHECKED : BST_UNCHECKED;
        changed = check != button.check;
        button.check = check;
        return 0;
    }
    case BM_CLICK:
        if (!button.enabled())
            return 0;
        if ((button.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
            button.check = button.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
            changed = true;
        }
        clicked = (button.style & BS_TYPEMASK) != BS_GROUPBOX;
        return 0;
    default:
        return 0;
    }
}
