// Filled regions of a drawing in the form the host renderer fills without seams: a region given
// as closed outlines in device pixels is cut into trapezoids whose corners are whole pixels, so
// that polygons meeting along a line meet exactly there and every pixel between them is drawn.
//
// How: the outlines' points are rounded to whole pixels, then swept upwards in bands between
// the rows of their points and the heights where edges cross; within a band no edges cross, so
// the filled stretches between neighbouring edges (by the fill rule) are trapezoids. A
// trapezoid between the same two edges in consecutive bands is one trapezoid; filled
// stretches that touch along a shared edge are one stretch. A crossing's height is rounded to
// the nearest row, so the region comes out within a pixel of where it is, and a sliver less
// than a pixel high between two such heights may vanish.
//
// Cost: (V + K) bands, V the rows holding outline points and K the edge crossings, each sorting
// the A edges it meets: O((V + K) A log A) time, O(E) memory for E edges. The polygons number
// about the edges plus twice the crossings (a ring of n points gives about n, a glyph of a
// hundred points a few dozen), never more than 2 (V + K) A. Whoever hands over outlines bounds
// their size; self-crossing outlines of many edges (n edges cross up to n^2 / 2 times) are the
// expensive case.
#pragma once

#include "plane_point.h"

#include <heidi/geometry.h>

#include <vector>

enum class Fill_Rule { even_odd, nonzero };

// Holes included, any orientation, crossing allowed; an outline is closed by itself (its last
// point joins its first). Non-finite points are dropped, coordinates beyond 2^30 pixels are
// held there. Each polygon has 3 or 4 points, is convex and has an area.
std::vector<std::vector<HT_DCI_Point>> region_polygons(const std::vector<Plane_Path>& outlines,
                                                       Fill_Rule rule);
