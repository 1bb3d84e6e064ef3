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
#include "input/wrong_input_error.h"

class Usage_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};

struct Plot_Options {
    std::string plugin;
    std::string configuration;
    std::string script;
    // Replaces the configuration's plot file.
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
    // For a DXF drawing only.
    Dxf_Placement_Options placement;
    // Replaces the font of the DXF drawing's texts.
    std::optional<std::string> font;
};

// A drawing is a DXF drawing when its name ends in ".dxf" (any case), else a plot script.
bool is_dxf_drawing(const std::string& path);

// `args` are the words after "plot". Throws Usage_Error saying what is wrong.
Plot_Options parse_plot_options(const std::vector<std::string>& args);
