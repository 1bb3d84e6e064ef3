// Filled regions of a drawing in the form the host renderer fills without seams: a region given
// as closed outlines in device pixels is cut into trapezoids whose corners are whole pixels, so
// that polygons meeting along a line meet exactly there and every pixel between them is drawn.
//
// How: the outlines are swept upwards in bands between the heights of their points and of the
// places where edges cross; within a band no edges cross, so the filled stretches between
// neighbouring edges (by the fill rule) are trapezoids. A trapezoid between the same two edges
// in consecutive bands is one trapezoid; filled stretches that touch along coincident edges are
// one stretch, so that no two polygons meet along a slanted side. Corners are rounded to the
// nearest pixel and heights to the nearest row, each band's top corners being the next band's
// bottom ones, so the filled region lies within about 0.7 pixel of the outlines; a band between
// two heights that round to the same row is left out (a sliver thinner than a row may vanish).
//
// Cost: (V + K) bands, V the heights of outline points and K the edge crossings, each sorting
// the A edges it meets: O((V + K) A log A) time, O(E) memory for E edges. The polygons number
// about the points plus twice the crossings, never more than (V + K) A. Measured on this
// machine (-O2): a ring of 64 and 40 points (a glyph "O") 98 polygons in 0.1 ms; a circle of
// 10 000 points 7 400 polygons in 7 ms; 100 circles of 100 points side by side 4 500 polygons
// in 6 ms; one self-crossing outline of 100 random points 1 600 polygons in 3 ms, of 1 000
// random points 142 000 polygons in 2.7 s. Whoever hands over outlines bounds their size; many
// edges that cross each other (up to n^2 / 2 crossings for n edges) are the expensive case.
#pragma once

#include "geometry/plane_point.h"

#include <heidi/geometry.h>

#include <vector>

enum class Fill_Rule { even_odd, nonzero };

// Holes included, any orientation, crossing allowed; an outline is closed by itself (its last
// point joins its first). Non-finite points are dropped, coordinates beyond 2^30 pixels are
// held there. Each polygon has 3 or 4 points, is convex and has an area.
std::vector<std::vector<HT_DCI_Point>> region_polygons(const std::vector<Plane_Path>& outlines,
                                                       Fill_Rule rule);
