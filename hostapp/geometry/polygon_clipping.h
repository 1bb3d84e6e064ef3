// What a window onto a drawing shows of it: paths and filled outlines cut to a closed boundary
// polygon (a viewport's rectangle, or the polyline that clips it), in whatever plane both are
// given in.
#pragma once

#include <vector>

#include "geometry/plane_point.h"

// The boundary closes by itself (its last point joins its first); a point is inside it by the
// even-odd rule, so a boundary that crosses itself still clips as it is drawn.
bool inside_polygon(const Plane_Path& boundary, Plane_Point p);

// The stretches of an open path that lie inside the boundary, in their order along it.
std::vector<Plane_Path> clip_path(const Plane_Path& path, const Plane_Path& boundary);

// The boundary cut into convex polygons that tile it (itself when it is convex, else the
// triangles of its ears); a boundary of fewer than three points, or none that cut it, gives
// nothing.
std::vector<Plane_Path> convex_pieces(const Plane_Path& boundary);

// Closed outlines cut to a convex polygon (Sutherland and Hodgman's clipping, outline by
// outline): inside it, every point keeps the winding number it had, so the outlines clipped
// fill there by either fill rule as they did. Outlines left with fewer than three points are
// dropped.
std::vector<Plane_Path> clip_outlines(const std::vector<Plane_Path>& outlines,
                                      const Plane_Path& convex);
