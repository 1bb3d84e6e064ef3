// Import and export of the settings file (buttons 1033 and 1034 of the custom properties
// dialog): the user moves the file between the temporary directory and a folder of their own.
// Every refusal is told in a message box over the owner; neither touches the plot configuration.
#pragma once

#include <afxwin.h>

// Asks for a settings file and, when it is one (not the settings file itself, named as the
// settings file, readable, valid throughout), makes it the settings file and refills every
// tuning slot from it. True when it was taken: the caller then shows the selected media's values
// anew from its slot. A file that is refused leaves the settings file and the slots as they were.
bool import_settings_file(CWnd* owner);

// Asks for a folder and copies the settings file there under its own name, whatever name the
// user typed. Refused while the settings file may not hold what the dialog shows (`saved`
// false), and into the temporary directory, where the settings file already is.
void export_settings_file(CWnd* owner, bool saved);
