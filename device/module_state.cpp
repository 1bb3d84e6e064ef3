#include "module_state.h"

WCHAR g_driver_directory[Driver_Directory_Size];
int Band_Color_Table[256][3];
RASTER_Driver* Current_Device = nullptr;
