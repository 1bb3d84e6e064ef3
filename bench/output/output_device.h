// A device set up as the host sets one up for a plot to a port: error handler, then a plotter
// definition for an A1 portrait sheet on the roll, with its printable area of the capability
// file and one selected resolution / colour / memory entry, on white paper,
// the plot's status in its shoebox and no plot file, and the configuration established. The port
// goes to the given destination of the port map and the maker's modules are those of the
// version-14 application folder.
#pragma once

#include <heidi/plot_status.h>

#include <string>

#include "device/raster.h"

struct Plot_Sheet {
    float dots_per_inch;
    LONG color_system;
};

class Output_Device {
public:
    Output_Device(const Plot_Sheet& sheet, const std::string& destination);
    ~Output_Device();
    Output_Device(const Output_Device&) = delete;
    Output_Device& operator=(const Output_Device&) = delete;

    RASTER_Driver& driver() { return m_driver; }
    // The host's start of the page, for a drawing of a fixed name.
    void begin_picture();
    // True when the plotter I/O told the plot that the output failed.
    bool output_failed() const;

private:
    HT_Smart_Pointer<HT_Plot_Status> m_status;
    RASTER_Driver m_driver;
};
