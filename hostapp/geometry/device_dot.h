// What the device makes of the pixels the host renderer hands it, for strokes and fills that
// print as wide as they are drawn. Above 400 dpi the device draws every pixel of a line or a fill
// as a block of 4 x 4 dots, from one pixel left of and below the pixel to two right of and above
// it (renderer coordinates, y upwards), so that the weight of a stroke holds at high resolution;
// up to 400 dpi a pixel is one dot.
#pragma once

#include <heidi/geometry.h>

struct Device_Dot {
    // Pixels the dot reaches left of and below its pixel, and right of and above it.
    int low = 0;
    int high = 0;

    bool single() const { return low == 0 && high == 0; }
};

Device_Dot device_dot(double dpi);

// How much wider than the width it is asked for a stroke from `from` to `to` prints, across it:
// the renderer fills every pixel whose centre lies inside or on the stroke's outline, a whole
// pixel more along a row or a column, less the more pixel centres its edges miss
// (gcd(|dx|, |dy|) / length), and the dot reaches across it by its projection on the stroke's
// normal. A stroke of one point is the renderer's square.
double stroke_widening(const Device_Dot& dot, const HT_DCI_Point& from, const HT_DCI_Point& to);
