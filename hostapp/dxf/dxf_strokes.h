// A line of a width as the polylines the host renderer strokes, so that it prints that wide
// across, whatever its direction and the device's dot: each segment is asked for the width less
// what the renderer's fill and the dot add across it (stroke_widening), and consecutive segments
// asked for about the same width (a quarter pixel apart at most) share one polyline. A line no
// wider than a pixel, or a segment asked for no more than one, is a hairline: one dot across.
#pragma once

#include <heidi/geometry.h>

#include <vector>

#include "geometry/device_dot.h"
#include "script/plot_script.h"

// `points` in device pixels, `width` the pixels it prints across.
std::vector<Plot_Polyline> dot_strokes(std::vector<HT_DCI_Point> points, double width,
                                       const Device_Dot& dot);
