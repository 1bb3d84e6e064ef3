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
#include "dxf/dxf_plot_style.h"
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
    // Paper length per drawing length, as placed.
    double plot_scale = 1;
};

// `name` labels errors: Dxf_Error "<name>: <problem>". `plot_style` turns the drawing's colours
// and line weights into those printed; its plot scale is the placement's.
Dxf_Plot convert_dxf(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options,
                     const Dxf_Page& page, const Outline_Font& font, const std::string& name,
                     Dxf_Plot_Style plot_style = {});

// "none", or `2 "DIMENSION", 1 "HATCH" (gradient)`: the counts of what they count, whose kinds
// are quoted where they were counted, as every message quotes input.
std::string skipped_text(const std::map<std::string, long>& skipped);
