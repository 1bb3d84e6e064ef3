// Where the printer maker's modules are: the "drv" folder of the host application.
#pragma once

// Recomputes g_driver_directory from the host application's executable path.
void set_driver_directory();
