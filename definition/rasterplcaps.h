// The driver's plotter capabilities: the host's standard container, complete from construction
// with every part it carries. The parts' content comes later from the capability file.
#pragma once

#include <heidi/plotter_capabilities.h>

class HT_RASTER_Plotter_Capabilities : public HT_Std_Plotter_Capabilities {
public:
    HT_RASTER_Plotter_Capabilities();
    ~HT_RASTER_Plotter_Capabilities() override;
};
