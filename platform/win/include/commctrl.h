// The common controls the plug-in uses: the progress bar. Its window class is registered by
// user32 here (on Windows it comes from the common controls library).
#pragma once

#include <windows.h>

#define PROGRESS_CLASSW u"msctls_progress32"

// wparam 0, lparam MAKELPARAM(minimum, maximum), each 16 bits unsigned; returns the old range
// as MAKELONG(minimum, maximum).
#define PBM_SETRANGE (WM_USER + 1)
// wparam the new position, kept within the range; returns the old one.
#define PBM_SETPOS (WM_USER + 2)
// wparam the new step (10 by default); returns the old one.
#define PBM_SETSTEP (WM_USER + 4)
// Advances by the step; past the maximum the position starts over at the minimum. Returns the
// old position.
#define PBM_STEPIT (WM_USER + 5)
// wparam minimum, lparam maximum, 32 bits each; returns the old range as PBM_SETRANGE does.
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETPOS (WM_USER + 8)
