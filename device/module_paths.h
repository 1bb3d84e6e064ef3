// Paths of the printer maker's modules in the driver folder, as 8-bit texts for the render module.
#pragma once

#include "module_state.h"

// g_driver_directory in code page 1252 followed by `file` (empty for the folder alone).
void driver_folder_path(char (&path)[Module_Path_Size], const WCHAR* file);
