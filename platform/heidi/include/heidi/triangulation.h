// Cuts a simple polygon (no edge crossing another) into triangles by clipping ears. Repeated
// points and points on a straight run are dropped first. A polygon that is not simple still
// comes out as triangles covering its outline's fan, never as a failure.
#pragma once

#include <heidi/geometry.h>

#include <array>
#include <vector>

using HT_Triangle = std::array<HT_DCI_Point, 3>;

std::vector<HT_Triangle> HT_Triangulate(const std::vector<HT_DCI_Point>& polygon);
