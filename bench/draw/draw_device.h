// A device configured as the host configures one for a sheet of the given size: the host's order
// (error handler, plotter definition with one media size and one selected resolution / colour /
// memory entry, white paper), the configuration established, and the page image of
// (W + 1) x (H + 1) pixels created as the start of a picture creates it.
#pragma once

#include <heidi/plot_status.h>
#include <heidi/rendition.h>

#include "device/raster.h"
#include "page_bits.h"

struct Sheet {
    float width_mm;
    float height_mm;
    float dots_per_inch;
    LONG color_system;
    // Three colour substitution rules in use, as a plot configuration sets them.
    bool substitutes = false;
};

class Draw_Device {
public:
    explicit Draw_Device(const Sheet& sheet);
    Draw_Device(const Draw_Device&) = delete;
    Draw_Device& operator=(const Draw_Device&) = delete;

    RASTER_Driver& driver() { return m_driver; }
    // False when the page image could not be created.
    bool has_page() const { return m_driver.m_raster.context() != nullptr; }
    LONG window_width() const { return m_driver.m_window_width; }
    LONG window_height() const { return m_driver.m_window_height; }

private:
    HT_Std_Plot_Status m_status;
    RASTER_Driver m_driver;
};

// Black, which prints in every colour system on white paper; palette index 1 on indexed pages.
HT_Rendition drawing_rendition();
