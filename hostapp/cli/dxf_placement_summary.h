// What hdiplot's summary says of where a DXF drawing went.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_conversion.h"

// Label and text: "plot area", "scale", "rotation", "offset", "units". `layout_units`: the units
// are a layout's paper units, not given by --units.
std::vector<std::pair<std::string, std::string>>
dxf_placement_lines(const Dxf_Placement_Options& options, const Dxf_Placed& placed,
                    int insertion_units, bool layout_units = false);
