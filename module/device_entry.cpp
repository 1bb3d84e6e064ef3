// The host's way to a device: the one C entry of the module.
#include "device/raster.h"
#include "module/export.h"

extern "C" HDI_EXPORT HT_Plotter_Device_Data* HD_Create_Plotter_Device() {
    return new RASTER_Driver;
}
