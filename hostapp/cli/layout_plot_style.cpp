/*
 * Applies a layout's stored print settings to a plot style, with command-line options taking
 * precedence, and records for the summary what was used and why. The pen table and the line
 * weights are decided independently, each by its own function, and both write into the same style
 * and the same Layout_Printing. A table that cannot be had becomes a warning, never the end of the
 * plot.
 */
#include "cli/layout_plot_style.h"

#include <algorithm>

#include "cli/layout_pen_table.h"
#include "dxf/dxf_pen_table.h"
#include "input/quoted_input.h"
#include "input/wrong_input_error.h"

namespace {

// The first of `names` among the options given, or none.
std::optional<std::string> given_of(const Plot_Options& options,
                                    std::initializer_list<const char*> names) {
    // Walks the options given, not `names`, so with several of them present the one that stands
    // first in dxf_only is reported.
    const auto given =
        std::find_if(options.dxf_only.begin(), options.dxf_only.end(), [&](const std::string& o) {
            return std::find(names.begin(), names.end(), o) != names.end();
        });
    return given == options.dxf_only.end() ? std::nullopt : std::optional(*given);
}

// The tests run from the cheapest reason to skip the table to the costliest: no name, an
// overriding option, the layout's own flag, and only then the disk. Apart from an unnamed table,
// each outcome leaves a line in the summary.
void take_pen_table(const Dxf_Layout& layout, const Plot_Options& options,
                    const std::optional<std::filesystem::path>& drawing_folder,
                    Dxf_Plot_Style& style, Layout_Printing& printing) {
    const std::string& table = layout.plot.style_table;
    if (table.empty())
        return;
    const std::string named = "plot style table " + quoted_input(table);
    if (const auto given =
            given_of(options, {"--plot-style", "--monochrome", "--grayscale", "--pen-table"})) {
        printing.lines.push_back(named + " not applied: " + *given + " is given");
        return;
    }
    if (!(layout.plot.flags & Dxf_Plot_With_Styles)) {
        printing.lines.push_back(named + " not applied: the layout plots without plot styles");
        return;
    }
    const std::optional<std::filesystem::path> found = find_layout_pen_table(table, drawing_folder);
    std::string problem;
    if (found) {
        try {
            // The reading comes first because it may throw: the assignment then does not happen,
            // and kind and table_file still say that no table is in use.
            style.pens = read_pen_table_file(found->string());
            style.kind = Dxf_Plot_Style_Kind::pen_table;
            printing.table_file = found->string();
            printing.described = "pen table " + found->string() + " (the layout's)";
            printing.lines.push_back(named + ", the layout's: " + found->string());
            return;
        } catch (const Wrong_Input_Error& wrong) {
            // Only wrong input is turned into a warning; other exceptions pass on to the caller.
            // The text starts with a space since it is joined straight onto the table's name.
            problem = std::string(" cannot be read: ") + wrong.what();
        }
    } else {
        problem = " is not found " + layout_pen_table_places(drawing_folder);
    }
    printing.warnings.push_back("the layout's " + named + problem +
                                "; the plot goes on in the default plot style");
    printing.lines.push_back(named + " not applied:" + problem);
}

void take_line_weights(const Dxf_Layout& layout, const Plot_Options& options, Dxf_Plot_Style& style,
                       Layout_Printing& printing) {
    // With either option the style keeps the line weights it came with; only the summary line is
    // added.
    if (const auto given = given_of(options, {"--no-lineweights", "--scale-lineweights"})) {
        printing.lines.push_back("line weights, " + *given);
        return;
    }
    const int flags = layout.plot.flags;
    // The scaling flag counts only together with the weights flag: 128 gives as_drawn, 128 + 64 =
    // 192 gives scaled, and 64 alone still gives hairlines.
    style.line_weights = !(flags & Dxf_Plot_With_Weights)  ? Dxf_Line_Weights::hairlines
                         : flags & Dxf_Plot_Scaled_Weights ? Dxf_Line_Weights::scaled
                                                           : Dxf_Line_Weights::as_drawn;
    printing.lines.push_back(
        std::string(style.line_weights == Dxf_Line_Weights::hairlines ? "no line weights"
                    : style.line_weights == Dxf_Line_Weights::scaled  ? "line weights scaled"
                                                                      : "line weights") +
        ", the layout's");
}

} // namespace

Layout_Printing apply_layout_printing(const Dxf_Layout& layout, const Plot_Options& options,
                                      const std::optional<std::filesystem::path>& drawing_folder,
                                      Dxf_Plot_Style& style) {
    Layout_Printing printing;
    // The order of the calls is the order of the summary's lines: pen table, then line weights.
    take_pen_table(layout, options, drawing_folder, style, printing);
    take_line_weights(layout, options, style, printing);
    return printing;
}
