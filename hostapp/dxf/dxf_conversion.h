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

struct Dxf_Plot {
    Plot_Script script;
    Dxf_Omissions omitted;
};

// A layout's paper space is placed at its stored scale (1:1 as a rule) in its paper units from the
// printable area's lower-left corner, where the CAD program puts the paper space's origin, unless
// the options give a scale.
Dxf_Placement_Options layout_placement(const Dxf_Placement_Options& options,
                                       const Dxf_Layout& layout);

// `layout`, when given, is plotted instead of the model space. `name` labels errors: Dxf_Error
// "<name>: <problem>".
Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, const Outline_Font& font, const std::string& name,
                     const Dxf_Layout* layout = nullptr);

// "none", or `2 "DIMENSION", 1 "HATCH" (gradient)`: the counts of what they count, whose kinds
// are quoted where they were counted, as every message quotes input.
std::string skipped_text(const std::map<std::string, long>& skipped);
