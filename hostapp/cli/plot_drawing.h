// The drawing of `hdiplot plot`: a plot script, or a DXF drawing read, placed on the configured
// printable area and checked in the primitives it comes to, all before the device is made, so
// that a fault of the drawing stops the plot before anything is printed. A DXF drawing's
// primitives are made again as they are drawn, so that the plot never holds them all.
#pragma once

#include <heidi/plotter_definition.h>
#include <heidi/renderer_engine.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/layout_paper.h"
#include "cli/plot_options.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_expansion.h"
#include "script/plot_script.h"

struct Plot_Drawing {
    // Draws it all through the renderer; holds what it draws from.
    std::function<void(HT_Renderer_Engine&)> draw;
    // For a DXF drawing: what is not drawn, or drawn in part.
    std::optional<Dxf_Omissions> omitted;
    // For a DXF drawing: how it was placed (the options, or a layout's settings where they give
    // none), where it went, and the drawing's $INSUNITS.
    Dxf_Placement_Options placement;
    // The units are the layout's paper units, not given by --units.
    bool layout_units = false;
    std::optional<Dxf_Placed> placed;
    int insertion_units = 0;
    // For a DXF drawing: the plot style and line weights it printed with, for the summary.
    std::string plot_style;
    std::string line_weights;
    // For a layout of a DXF drawing: the summary's lines of it.
    std::vector<std::string> layout;
    // What the plot goes on without, said before it is drawn.
    std::vector<std::string> warnings;
    // What the plot reads besides the plug-in and the configuration, each with what it is: the
    // drawing, the pictures of a script, the font of a DXF drawing.
    std::vector<std::pair<std::string, std::string>> inputs;
};

// Called with the layout to plot before the page is measured: puts the layout's paper into the
// definition's configuration where it may, and says what of it is used.
using Layout_Paper_Choice = std::function<Layout_Paper(const Dxf_Layout&)>;

// The drawing's kind is told by what it holds (drawing_kind). Throws Wrong_Input_Error (a
// Plot_Script_Error, a Dxf_Error, a font that cannot be read, a file of another kind, DXF options
// for a plot script, a paper `choose_paper` refuses).
Plot_Drawing read_plot_drawing(const Plot_Options& options, const HT_Plotter_Definition& definition,
                               const Layout_Paper_Choice& choose_paper = {});

// `--layout list`: the layouts of the DXF drawing the options name. Throws Wrong_Input_Error as
// read_plot_drawing does.
std::string read_layout_list(const Plot_Options& options);
