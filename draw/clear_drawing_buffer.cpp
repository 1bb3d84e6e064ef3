/*
 * Clears the page image for the three colour systems it can hold, after making the device current;
 * any other colour system raises a severe error and leaves the image untouched.
 */
#include <heidi/res_color_mem_entry.h>

#include "device/raster.h"
#include "module/error_report.h"
#include "rasterdraw.h"

// The device must really be a RASTER_Driver, because the static_cast checks nothing.
void raster_plotter_clear_drawing_buffer(HT_Plotter_Device_Data* device) {
    // The renderer calls an action with the device that installed it.
    RASTER_Driver& raster = static_cast<RASTER_Driver&>(*device);
    raster.set_current_device(&raster);
    switch (raster.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
    case HT_Res_Color_Mem_Entry::True_Color:
    case HT_Res_Color_Mem_Entry::Bitonal:
        raster.m_raster.clear();
        break;
    default:
        raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization,
                                                Rasterdraw_Locations::Clear_Drawing_Buffer,
                                                Msg_Invalid_Color_System);
    }
}
