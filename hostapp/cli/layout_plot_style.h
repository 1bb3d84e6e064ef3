// How a layout's stored plot settings say it prints, where no option says otherwise: through its
// plot style table (read as --pen-table reads one), unless it plots without plot styles; with its
// line weights, scaled with the plot, or as hairlines when it plots without them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/plot_options.h"
#include "dxf/dxf_drawing.h"
#include "dxf/dxf_plot_style.h"

// What the layout's settings changed, for the summary and the plot's checks.
struct Layout_Printing {
    // The summary's lines, each saying whose the setting used is.
    std::vector<std::string> lines;
    // A table named but not found or not read: the plot goes on in the default plot style.
    std::vector<std::string> warnings;
    // The table read, and the summary's plot style when it is used.
    std::optional<std::string> table_file;
    std::string described;
};

// Layout flags of group 70: plotted with plot styles (32), line weights scaled with the plot (64),
// plotted with line weights (128).
inline constexpr int Dxf_Plot_With_Styles = 32;
inline constexpr int Dxf_Plot_Scaled_Weights = 64;
inline constexpr int Dxf_Plot_With_Weights = 128;

// `drawing_folder` none for a drawing read from standard input. Changes `style` where the layout
// decides it.
Layout_Printing apply_layout_printing(const Dxf_Layout& layout, const Plot_Options& options,
                                      const std::optional<std::filesystem::path>& drawing_folder,
                                      Dxf_Plot_Style& style);
