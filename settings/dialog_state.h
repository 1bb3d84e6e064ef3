// What the custom properties dialog keeps between its runs, shared with the paper configuration
// and the settings export. Used only on the dialog's thread.
#pragma once

#include <afxwin.h>

// Set by OK, cleared by Cancel and by any change of media, gamma, bidirectional printing or
// paper configuration: the settings file then holds what the dialog shows, and may be exported.
extern bool Settings_Saved;

// The 256-colour logical palette of the colour lists and the colour picker: null on a display
// without a palette.
extern CPalette* Dialog_Palette;

// Creates the dialog palette the first time it is asked for on a display with a 256-entry
// palette: the system's entries, with a 6 x 6 x 6 colour cube from entry 10 and a grey ramp
// after it.
void create_dialog_palette();
