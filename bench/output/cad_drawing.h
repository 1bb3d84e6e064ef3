// The bench's drawing, the same in every run and laid out in fractions of the window so that it
// is the same drawing at every resolution: short lines in a few pen colours dot by dot (action
// 87), filled areas as triangle strips (action 13) and two raster images handed over in bands
// through the image action of the colour system (97, 101 or 105), each in the order a renderer
// sends them.
#pragma once

#include <cstdint>
#include <vector>

#include "device/raster.h"

struct Drawing_Plan {
    int lines;
    int strips;
};

// Raster images are prepared before the picture starts, as the host has them before it plots.
class Cad_Drawing {
public:
    Cad_Drawing(const RASTER_Driver& device, const Drawing_Plan& plan);

    // Returns the number of dots drawn for the lines.
    std::uint64_t draw(RASTER_Driver& device) const;

    struct Image {
        LONG left, top, width, height; // renderer coordinates, top the highest row
        LONG stride;
        std::vector<BYTE> band; // one band of source rows, repeated down the image
    };

private:
    Drawing_Plan m_plan;
    std::vector<Image> m_images;
};
