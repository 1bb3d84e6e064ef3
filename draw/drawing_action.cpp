/*
 * Releases a cancelled plot's page image and returns the null that start_drawing passes on.
 */
#include "drawing_action.h"

RASTER_Driver* stop_drawing(RASTER_Driver& raster) {
    raster.m_raster.release();
    return nullptr;
}
