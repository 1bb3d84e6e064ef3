// The command line of `hdiplot plot`: three paths, the options of scripted runs and the placement
// of a DXF drawing.
#pragma once

#include <windows.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dxf/dxf_placement.h"
#include "dxf/dxf_plot_style.h"
#include "input/wrong_input_error.h"

namespace CLI {
class App;
}

class Usage_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};

// The drawing's name for standard input, the output's for standard output.
inline constexpr char Standard_Stream[] = "-";
inline constexpr int Default_Preview_Dpi = 50;

struct Plot_Options {
    std::string plugin;
    std::string configuration;
    // A plot script or a DXF drawing; "-" reads it from standard input.
    std::string script;
    // Replaces the configuration's plot file; "-" is standard output.
    std::optional<std::string> output;
    // Plots to this port instead of any plot file.
    std::optional<std::string> port;
    // Port name and destination ("file:PATH", "tcp:A.B.C.D:PORT"), in the order given.
    std::vector<std::pair<std::string, std::string>> port_map;
    std::optional<LONG> copies;
    // The cancel queries the plot answers before it counts as cancelled.
    std::optional<int> cancel_after;
    // Counts the plot's cancel queries and prints their number (for tests).
    bool count_cancel_queries = false;
    // Errors only: no summary, no progress.
    bool quiet = false;
    // Progress lines even when standard error is no terminal, one a step.
    bool progress = false;
    // A PNG picture of the page as the render module received it, and its resolution.
    std::optional<std::string> preview;
    std::optional<int> preview_dpi;
    // For a DXF drawing only.
    Dxf_Placement_Options placement;
    // The DXF drawing's paper-space layout to plot instead of its model space, or "list".
    std::optional<std::string> layout;
    // Replaces the font of the DXF drawing's texts.
    std::optional<std::string> font;
    // How a DXF drawing's colours print; none: monochrome on a bitonal page, as drawn otherwise.
    std::optional<Dxf_Plot_Style_Kind> plot_style;
    // With Dxf_Plot_Style_Kind::pen_table.
    std::string pen_table;
    Dxf_Line_Weights line_weights = Dxf_Line_Weights::as_drawn;
    // The options given that only a DXF drawing takes, in the order given: the drawing's kind is
    // known only once it is read.
    std::vector<std::string> dxf_only;
};

// The options of `hdiplot plot` on its subcommand; their values are checked as they are taken
// (Usage_Error saying what is wrong).
void add_plot_options(CLI::App& plot, Plot_Options& options);

// What the options given mean only together. Throws Usage_Error.
void check_plot_options(const Plot_Options& options);

// Options that only a DXF drawing takes, given for the plot script `drawing`. Throws
// Usage_Error.
void refuse_dxf_only_options(const Plot_Options& options, const std::string& drawing);
