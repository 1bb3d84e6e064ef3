// The common controls the plug-in uses: the progress bar and the slider (trackbar). Their window
// classes are registered by user32 here (on Windows they come from the common controls library).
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

#define TRACKBAR_CLASSW u"msctls_trackbar32"

#define TBS_HORZ 0x0000u
#define TBS_AUTOTICKS 0x0001u

// A slider's position stays within its range (0 to 100 until told otherwise); the redraw flags
// are taken and change nothing a picture shows. TBM_SETRANGE takes MAKELONG(minimum, maximum),
// each 16 bits signed.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)       // wparam redraw, lparam the position
#define TBM_SETRANGE (WM_USER + 6)     // wparam redraw, lparam MAKELONG(minimum, maximum)
#define TBM_SETRANGEMIN (WM_USER + 7)  // wparam redraw, lparam the minimum
#define TBM_SETRANGEMAX (WM_USER + 8)  // wparam redraw, lparam the maximum
#define TBM_SETTICFREQ (WM_USER + 20)  // wparam a tick every so many positions
#define TBM_SETPAGESIZE (WM_USER + 21) // lparam the new page size; returns the old one
#define TBM_GETPAGESIZE (WM_USER + 22)

// Notifications (WM_NOTIFY) of a slider the user drags: it draws itself anew as the thumb moves
// and lets the mouse go when it is released.
#define NM_CUSTOMDRAW (static_cast<UINT>(-12))
#define NM_RELEASEDCAPTURE (static_cast<UINT>(-16))
