// The window classes user32 knows: the static control, buttons, combo boxes, edits, the progress
// bar and the slider.
#pragma once

#include <windows.h>

// The class's own spelling of the name (names compare without regard to case), or null for a
// class nobody registered.
LPCWSTR registered_class(LPCWSTR name);
