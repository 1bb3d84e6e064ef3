// Where a paper-space layout goes on the page: as its stored plot settings place it, wherever the
// command line does not say otherwise. The CAD program puts the paper space's origin at the
// printable area's corner, moved by the stored offset; a plot turned by the layout takes its
// origin to the corner the turn brings the paper's lower-left corner to, so that the sheet stays
// on the paper.
#pragma once

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_placement.h"

// Which settings of the placement the command line gave; the layout's stand for the others.
struct Dxf_Placement_Given {
    bool scale = false;
    bool units = false;
    bool origin = false;
    bool center = false;
    bool offset = false;
    bool rotation = false;
    bool area = false;
};

// The placement, and what of the layout's settings it could not take, for the summary.
struct Dxf_Layout_Placement {
    Dxf_Placement_Options options;
    // The layout plots the display, a named view, or limits or a window it does not give: the
    // paper space is plotted from its origin instead.
    bool area_not_plotted = false;
    // The stored offset of a centred plot is where the CAD program centred it on its own device,
    // not on this one.
    bool offset_not_applied = false;
};

// Layout flag 4: the plot is centred; 16: at the standard scale of group 75, 0 of which is
// fitted.
inline constexpr int Dxf_Plot_Centred = 4;
inline constexpr int Dxf_Plot_Standard_Scale = 16;

Dxf_Layout_Placement layout_placement(const Dxf_Placement_Options& options,
                                      const Dxf_Placement_Given& given, const Dxf_Layout& layout);
