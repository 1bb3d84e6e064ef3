/*
 * Builds a window's state from the caller's arguments and hands it to the window table, once the
 * class, the parent and the child style have passed their checks in that order.
 */
#include <windows.h>

#include <algorithm>

#include "window_classes.h"
#include "window_table.h"

HWND CreateWindowExW(DWORD /*ex_style*/, LPCWSTR class_name, LPCWSTR text, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE /*instance*/,
                     LPVOID /*param*/) {
    const LPCWSTR known = registered_class(class_name);
    if (!known) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (parent && !live_window(parent))
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !parent) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    Platform_Window state;
    state.parent = parent;
    state.class_name = known;
    // For a child the menu argument carries the control id; a top-level window gets id 0.
    state.id = child ? static_cast<int>(reinterpret_cast<UINT_PTR>(menu)) : 0;
    state.style = style;
    state.text = text ? text : u"";
    // Negative sizes become empty ones: a width of -5 is stored as 0.
    state.rect = {x, y, std::max(width, 0), std::max(height, 0)};
    state.shown = (style & WS_VISIBLE) != 0;
    return add_window(std::move(state), nullptr);
}
