// The device's stamp counter: every picture and every shared-image request takes the next
// value, and 0 is never one of them.
#pragma once

#include <windows.h>

#include "device/raster.h"

inline LONG advance_image_stamp(RASTER_Driver& raster) {
    DWORD next = static_cast<DWORD>(raster.m_image_stamp) + 1;
    if (next == 0)
        ++next;
    raster.m_image_stamp = static_cast<LONG>(next);
    return raster.m_image_stamp;
}
