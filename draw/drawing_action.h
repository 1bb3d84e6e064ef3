// What every drawing action shares: the device behind the renderer's call, the cancellation
// check, and the mapping of renderer coordinates onto the page image, whose rows grow downwards
// while the renderer's y grows upwards.
#pragma once

#include <heidi/device_data.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "device/raster.h"

// The renderer calls an action with the device that installed it.
inline RASTER_Driver& raster_of(HT_Plotter_Device_Data* device) {
    return static_cast<RASTER_Driver&>(*device);
}

// Releases the page image of a cancelled plot, so that no later action of the picture draws;
// null.
RASTER_Driver* stop_drawing(RASTER_Driver& raster);

// Makes the device the current output device. Null when the plot has been cancelled. Inline, as
// the host calls a dot action for every pixel it fills.
inline RASTER_Driver* start_drawing(HT_Plotter_Device_Data* device) {
    RASTER_Driver& raster = raster_of(device);
    raster.set_current_device(&raster);
    if (raster.is_cancelled()) [[unlikely]]
        return stop_drawing(raster);
    return &raster;
}

// 64-bit, since the renderer's coordinates reach the whole 32-bit range.
inline std::int64_t page_column(const RASTER_Driver& raster, std::int64_t x) {
    return x + raster.m_origin_x;
}
inline std::int64_t page_row(const RASTER_Driver& raster, std::int64_t y) {
    return std::int64_t{raster.m_window_height} - (y + raster.m_origin_y);
}

// Inside the window, both edges included.
inline bool in_window(const RASTER_Driver& raster, std::int64_t x, std::int64_t y) {
    return x >= 0 && x <= raster.m_window_width && y >= 0 && y <= raster.m_window_height;
}

// A coordinate kept within the renderer's 32-bit range.
inline LONG saturated(std::int64_t v) {
    return static_cast<LONG>(std::clamp<std::int64_t>(v, std::numeric_limits<LONG>::min(),
                                                      std::numeric_limits<LONG>::max()));
}
inline LONG saturated(double v) {
    if (std::isnan(v))
        return 0;
    return static_cast<LONG>(
        std::clamp<double>(v, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}
