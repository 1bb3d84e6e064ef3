// A DXF drawing turned into the renderer's primitives of a plot script, placed on the page:
// blocks inserted (nested, scaled, turned, in arrays), layers that are off or frozen left out as
// the CAD program leaves them out, colours and line weights resolved through layers and inserts,
// curves flattened within a quarter pixel, filled areas cut into the polygons the renderer fills.
//
// Colours: the true colour wins over the index; 7 prints black. Line weights are millimetres on
// paper whatever the scale; DEFAULT weighs $LWDEFAULT (0.25 mm when the drawing says nothing), 0
// is a hairline. Polyline widths are drawing units and
// scale with the drawing. A SOLID or TRACE is filled, a 3DFACE and a mesh are their visible
// edges; a HATCH is filled or hatched by the even-odd rule of the boundary paths its island
// detection keeps; a WIPEOUT is filled with the paper's colour.
#pragma once

#include <map>
#include <string>

#include "dxf/dxf_drawing.h"
#include "dxf/dxf_error.h"
#include "dxf/dxf_expansion.h"
#include "dxf/dxf_placement.h"
#include "dxf/outline_font.h"
#include "script/plot_script.h"

// What a plot of one drawing may come to: far beyond any real drawing, and within what a 32-bit
// process holds in primitives at once.
constexpr long Max_Dxf_Primitives = 5'000'000;
constexpr long long Max_Dxf_Points = 40'000'000;
// The outline points of one filled area (a hatch, a text; outlines that overlap): cutting it into
// polygons costs more than linear time, far more when its outlines cross themselves often.
constexpr std::size_t Max_Region_Points = std::size_t{1} << 16;

// Where the drawing went: the plot area in drawing units, the units decided, the N of the scale
// 1:N it came to (the fitting one too) and how far what is plotted runs off the printable area.
struct Dxf_Placed {
    Plane_Box area;
    Dxf_Units units = Dxf_Units::millimetres;
    double scale = 1;
    Dxf_Overhang overhang;
};

struct Dxf_Plot {
    Plot_Script script;
    Dxf_Omissions omitted;
    Dxf_Placed placed;
};

// `name` labels errors: Dxf_Error "<name>: <problem>", also for limits the drawing does not
// give and for a placement that puts nothing of the drawing on the printable area. A window or the
// limits clip what is plotted.
Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, const Outline_Font& font, const std::string& name);

// "none", or `2 "DIMENSION", 1 "HATCH" (gradient)`: the counts of what they count, whose kinds
// are quoted where they were counted, as every message quotes input.
std::string skipped_text(const std::map<std::string, long>& skipped);
