/*
 * Looks a class name up in a fixed list and returns the list's own pointer, which stays valid
 * whatever becomes of the caller's string.
 */
#include "window_classes.h"

#include <commctrl.h>

LPCWSTR registered_class(LPCWSTR name) {
    static constexpr LPCWSTR Classes[] = {WC_STATICW, WC_BUTTONW,      WC_COMBOBOXW,
                                          WC_EDITW,   PROGRESS_CLASSW, TRACKBAR_CLASSW};
    // Atoms name classes registered by a program; none are.
    if (IS_INTRESOURCE(name))
        return nullptr;
    for (LPCWSTR known : Classes) {
        if (lstrcmpiW(known, name) == 0)
            return known;
    }
    return nullptr;
}
