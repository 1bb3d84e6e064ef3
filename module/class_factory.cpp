/*
 * Each creation method allocates one driver object with new and returns it as the host's base
 * type, so the host reaches the driver's overrides through virtual calls. The factory keeps no
 * state and no pointer to what it made: every call gives a fresh object, and its release is up to
 * the receiver.
 */
#include "class_factory.h"

#include "caps_loader.h"
#include "definition/rasterplcaps.h"
#include "definition/rasterplcfg.h"
#include "definition/rasterpldef.h"

HT_RASTER_Plotter_Class_Factory::HT_RASTER_Plotter_Class_Factory() = default;

HT_RASTER_Plotter_Class_Factory::~HT_RASTER_Plotter_Class_Factory() = default;

HT_Caps_Loader* HT_RASTER_Plotter_Class_Factory::HD_Create_Caps_Loader(
    HT_Smart_Pointer<HT_Error_Handler> handler) const {
    // The handler goes on to the host's loader base.
    return new RASTER_DRC_Caps_Loader(handler);
}

HT_Plotter_Capabilities*
HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Capabilities(const WCHAR*, const WCHAR*,
                                                                const WCHAR*) const {
    return new HT_RASTER_Plotter_Capabilities();
}

HT_Plotter_Configuration*
HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Configuration(const WCHAR*, const WCHAR*,
                                                                 const WCHAR*) const {
    return new HT_RASTER_Plotter_Configuration();
}

HT_Plotter_Definition* HT_RASTER_Plotter_Class_Factory::HD_Create_Plotter_Definition(
    HT_Smart_Pointer<HT_Error_Handler> handler) const {
    return new HT_RASTER_Plotter_Definition(handler);
}
