// The windows of the process, behind their handles. A record may go away during any call into a
// dialog procedure (the procedure may destroy its window), so callers find it again by its handle
// after each such call instead of keeping the pointer.
#pragma once

#include <win/ui_backend.h>

#include <vector>

struct Window_Record {
    Platform_Window state;
    DLGPROC procedure = nullptr; // a dialog's
    std::vector<HWND> children;
    bool destroying = false;
    // A modal dialog's end, set by EndDialog.
    bool ended = false;
    INT_PTR result = 0;
};

// The live window of that handle, or null without touching the last error.
Window_Record* window_record(HWND handle);
// The same, setting ERROR_INVALID_WINDOW_HANDLE when there is none.
Window_Record* live_window(HWND handle);
// Gives the window a handle never given before, links it to its parent and shows it to the
// back end.
HWND add_window(Platform_Window state, DLGPROC procedure);
// Shows the back end the window's last state, marked destroyed, and forgets it.
void remove_window(HWND handle);
// Shows the back end the window's present state.
void publish_window(const Window_Record& record);
// Tells a control's dialog what happened to the control (WM_COMMAND with the id and the code).
void notify_parent(HWND control, int code);
