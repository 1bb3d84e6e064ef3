// The paper-space layout `--layout` names in a DXF drawing, the list `--layout list` prints, and
// what the plot's summary says of the layout's own plot settings: which it used, which it could
// not.
#pragma once

#include <string>
#include <vector>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_layout_placement.h"

// A number of a layout's settings as its summary shows it: "297", "12.5".
std::string number_text(double value);

// `--layout list`'s word, which no layout of the drawing can take away.
inline constexpr char Layout_List[] = "list";

// By its name as the drawing spells it, else without regard to case. Throws Wrong_Input_Error
// naming the drawing's layouts (and the one most likely meant) for a name it lacks.
const Dxf_Layout& chosen_layout(const Dxf_Drawing& drawing, const std::string& name,
                                const std::string& drawing_name);

// One line a layout, in tab order: its quoted name, its paper's name and size, how it lies.
std::string layout_list(const Dxf_Drawing& drawing, const std::string& drawing_name);

// Which placement options the command line gave, by their names in `dxf_only` (Plot_Options).
Dxf_Placement_Given placement_given(const std::vector<std::string>& dxf_only);

// The summary's lines for the layout placed as `placed`, the options `given`: its name, then each
// of its placement settings with the value used and whose it is, the layout's or an option's.
std::vector<std::string> layout_summary(const Dxf_Layout& layout,
                                        const Dxf_Layout_Placement& placed,
                                        const Dxf_Placement_Given& given);
