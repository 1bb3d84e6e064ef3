// The driver's class factory: the host's standard factory, except that the caps loader,
// capabilities, configuration and definition it hands out are the driver's own.
#pragma once

#include <heidi/class_factory.h>

#include "export.h"

class HT_RASTER_Plotter_Class_Factory : public HT_Std_Plotter_Class_Factory {
public:
    HDI_EXPORT HT_RASTER_Plotter_Class_Factory();
    HDI_EXPORT ~HT_RASTER_Plotter_Class_Factory() override;

    HDI_EXPORT HT_Caps_Loader*
    HD_Create_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler) const override;
    // The three texts are not used: the driver's containers are the same for every plotter.
    HDI_EXPORT HT_Plotter_Capabilities*
    HD_Create_Plotter_Capabilities(const WCHAR* plotter, const WCHAR* driver,
                                   const WCHAR* config) const override;
    HDI_EXPORT HT_Plotter_Configuration*
    HD_Create_Plotter_Configuration(const WCHAR* plotter, const WCHAR* driver,
                                    const WCHAR* config) const override;
    HDI_EXPORT HT_Plotter_Definition*
    HD_Create_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler) const override;
};

static_assert(sizeof(HT_RASTER_Plotter_Class_Factory) == sizeof(HT_Std_Plotter_Class_Factory),
              "the host constructs the factory into storage of its base class's size");
