// The printer maker's colour picker color.dll, loaded on first use and kept loaded.
#pragma once

#include <afxwin.h>

// Asks the picker for a colour, starting from the one of `value`; true, with the colour of the
// index chosen, when the user picked another colour than the initial one (and not index 0).
// Without the module or its dialog entry nothing is asked.
bool pick_color(CWnd& dialog, LONG& value);
