// What distinguishes the three builds of the driver: their file names and their language. Each
// build compiles its own definitions of these.
#pragma once

#include <windows.h>

// The driver module's file name without extension, e.g. "ORVAN_LW80R62K_fr18_32_14".
extern const WCHAR Build_Module_Name[];
// The help file of the build's language.
extern const WCHAR Build_Help_File[];
