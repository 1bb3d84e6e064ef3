#include "drawing_action.h"

RASTER_Driver* start_drawing(HT_Plotter_Device_Data* device) {
    RASTER_Driver& raster = raster_of(device);
    raster.set_current_device(&raster);
    if (raster.is_cancelled()) {
        raster.m_raster.release();
        return nullptr;
    }
    return &raster;
}
