// The paper a layout is plotted on when the plot configuration names no size: the plug-in's size
// whose paper is the layout's, found by its width and length (the CAD program's name of a paper
// is its own), on the first paper source, where the configuration's sizes come first; and, where
// the configuration gives no printable area, the layout's margins on that paper: the paper
// space's origin is the corner of the printable area they leave, which lies farther in than the
// printer's own by as much as they are wider than its margins.
#pragma once

#include <heidi/plotter_definition.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/capability_notes.h"
#include "cli/plot_configuration_file.h"
#include "dxf/dxf_drawing.h"
#include "geometry/plane_point.h"

// The papers of a size match within this, a little more than the names round them to.
inline constexpr double Paper_Match_Millimetres = 0.5;

struct Layout_Paper {
    // The summary's lines of the paper and the margins, each saying whose they are.
    std::vector<std::string> lines;
    // Millimetres right and up from the printable area's corner to the margins' corner, where the
    // paper is the layout's and the configuration gives no printable area.
    std::optional<Plane_Point> margins_corner;
};

// Selects the matching size in the definition's media configuration.
Layout_Paper apply_layout_paper(const Dxf_Plot_Settings& plot, const Plot_Configuration_File& file,
                                const Capability_Notes& notes, HT_Plotter_Definition& definition);
