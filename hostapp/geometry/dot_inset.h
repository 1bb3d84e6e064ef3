// A filled region's trapezoids (region_polygons) pulled in by the reach of the device's dot, so
// that the dots the device draws for their pixels cover about what their own pixels would as
// single dots, and a filled area prints its size.
//
// Every row of a trapezoid keeps the pixels whose dot stays inside the region on the rows it
// reaches: its ends move in by the dot's reach along the row, and further where the region's
// outline on the rows above or below runs further in, read from the trapezoid's sides and from
// those of the trapezoid that goes on from its top or its bottom, corner to corner. Where no
// trapezoid goes on, the outline ends there: the rows the dot would reach past it are left out.
// Where trapezoids meet along a row the dots of both cover it, so no seam shows. What keeps no
// pixel (a trapezoid fewer rows high than the dot, or narrower) becomes a hairline in its middle,
// so that nothing of the region is lost.
#pragma once

#include <heidi/geometry.h>

#include <functional>
#include <span>
#include <vector>

#include "geometry/device_dot.h"

struct Dot_Inset {
    std::span<const HT_DCI_Point> points;
    // A polygon to fill; or a hairline through the points.
    bool filled = true;
};

// Each shape as it is made; its points last for the call only, so that shapes that are only
// counted take no room.
using Dot_Inset_Consumer = std::function<void(const Dot_Inset&)>;

// `trapezoids` have their corners on a bottom and a top row, as region_polygons makes them; each
// gives one or more shapes, in its order. A single dot leaves them as they are.
void dot_insets(const std::vector<std::vector<HT_DCI_Point>>& trapezoids, const Device_Dot& dot,
                const Dot_Inset_Consumer& take);
