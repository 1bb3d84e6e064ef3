// The driver's plotter configuration: the host's standard container, complete from construction
// with every part it carries. The parts' content comes from the plot configuration the user edits.
#pragma once

#include <heidi/plotter_configuration.h>

class HT_RASTER_Plotter_Configuration : public HT_Std_Plotter_Configuration {
public:
    HT_RASTER_Plotter_Configuration();
    ~HT_RASTER_Plotter_Configuration() override;
};
