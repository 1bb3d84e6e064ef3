// State shared by every device object of the loaded driver: one plot and one printer query run at
// a time per loaded driver, so plain module-wide storage serves them all.
#pragma once

#include <windows.h>

class RASTER_Driver;

// Drive and directory of the host application followed by "drv\", where the printer maker's
// modules are; rewritten by every set_plotter_definition.
constexpr int Driver_Directory_Size = 262;
extern WCHAR g_driver_directory[Driver_Directory_Size];

// The output colour (red, green, blue, each 0 to 255) of every palette index of an indexed page.
extern int Band_Color_Table[256][3];

// The device through which the render module's output reaches the plotter I/O; null until the
// first drawing action of a picture.
extern RASTER_Driver* Current_Device;
