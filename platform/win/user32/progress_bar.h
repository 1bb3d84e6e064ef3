// The progress bar class's messages (commctrl.h), with Windows' semantics.
#pragma once

#include <win/ui_backend.h>

// Answers a PBM_ message; `changed` tells whether the bar's state changed. Other messages
// answer 0 and change nothing.
LRESULT progress_bar_message(Platform_Progress& bar, UINT message, WPARAM wparam, LPARAM lparam,
                             bool& changed);
