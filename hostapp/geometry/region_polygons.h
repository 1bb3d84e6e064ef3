// Filled regions of a drawing in the form the host renderer fills without seams: a region given
// as closed outlines in device pixels is cut into trapezoids whose corners are whole pixels, so
// that polygons meeting along a line meet exactly there and every pixel between them is drawn.
//
// How: the outline points are put on a grid of whole fractions of a pixel (up to 1/1024, as fine
// as the outlines' reach allows; each point keeps the pixel it rounds to) and swept upwards,
// through the heights of their points and of the places where edges cross, snapped up to the
// grid. The edges are held in their order along the sweep's line and compared there exactly, in
// whole numbers, so the sweep is the same whatever floating point the compiler uses, and each
// height it stops at is above the last. Between two heights the filled stretches between
// neighbouring bounds of the region (by the fill rule) are trapezoids. A trapezoid between the
// same two bounds over consecutive heights is one trapezoid; edges along one line (within two
// units of the grid) count as one, so that filled stretches touching along them are one stretch
// and no two polygons meet along a slanted side. Corners are rounded to the nearest pixel and
// heights to the nearest row, the corners where one trapezoid ends being those where the next
// begins, so the filled region lies within about 0.7 pixel of the outlines; a trapezoid between
// two heights that round to the same row is left out (a sliver thinner than a row may vanish).
//
// Cost: E edges and K crossings cost O((E + K) log E) time and O(E) memory besides the
// polygons; each height updates the windings and trapezoids only around the edges that changed
// there. The polygons number about the points plus twice the crossings, fewer where crossings
// lie closer than a row. Outlines of random points cross each other about E^2 / 10 times, so
// there the time grows as the square of the points (bench/geometry/region_bench measures it on
// this machine, -O2: 3000 random points in 1.6 s, 30 000 in 4 minutes; an outline of 300 000
// points that does not cross itself in 0.9 s). Whoever hands over outlines bounds their size.
#pragma once

#include "geometry/plane_point.h"

#include <heidi/geometry.h>

#include <stdexcept>
#include <vector>

enum class Fill_Rule { even_odd, nonzero };

struct Region_Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Holes included, any orientation, crossing allowed; an outline is closed by itself (its last
// point joins its first). Non-finite points are dropped, coordinates beyond 2^28 pixels are
// held there. Each polygon has 3 or 4 points, is convex and has an area. Region_Error when the
// sweep cannot go on.
std::vector<std::vector<HT_DCI_Point>> region_polygons(const std::vector<Plane_Path>& outlines,
                                                       Fill_Rule rule);
