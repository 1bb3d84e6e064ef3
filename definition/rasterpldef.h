// The driver's plotter definition: what the plot configuration system knows about the printer.
// Every construction reads the driver's capability file again.
#pragma once

#include <heidi/plotter_definition.h>

#include "module/export.h"

class HT_Meta_Capabilities;
class HT_Model;
class HT_Family;

class HT_RASTER_Plotter_Definition : public HT_Std_Plotter_Definition {
public:
    explicit HT_RASTER_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler);
    ~HT_RASTER_Plotter_Definition() override;

    HDI_EXPORT bool Custom_Config_UI_Available() override;
    // Runs the custom properties dialog over the host's window; true when the user left it with
    // OK.
    HDI_EXPORT bool CustomConfigure(HWND parent) override;
    HDI_EXPORT bool get_driver_hints_helpfile(HT_String& file, HT_String& topic) override;
    // Only a bitonal configuration has a true device colour: entry 0 becomes black.
    HDI_EXPORT bool get_true_device_colors(HT_Smart_Pointer<HT_Palette> palette) const override;

private:
    void initMetaCaps();
    void create_default_configuration();
    void create_shoebox();
};
