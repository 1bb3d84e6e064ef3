// The driver's drawing actions, installed in the renderer's action table of every device.
#pragma once

#include <heidi/device_data.h>

// Clears the page image of the device to white paper (the zero pixel of every colour system).
// Nothing happens when the device has no page image.
void raster_plotter_clear_drawing_buffer(HT_Plotter_Device_Data* device);
