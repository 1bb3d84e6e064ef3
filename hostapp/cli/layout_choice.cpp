#include "cli/layout_choice.h"

#include <cstdio>

#include "dxf/dxf_conversion.h"
#include "input/nearest_name.h"
#include "input/quoted_input.h"
#include "input/wrong_input_error.h"

namespace {

constexpr int Centred_Flag = 4;

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string paper_text(const Dxf_Plot_Settings& plot) {
    std::string text = plot.paper_name.empty() ? "no paper named" : quoted_input(plot.paper_name);
    if (plot.paper_width > 0 && plot.paper_height > 0)
        text += ", " + number_text(plot.paper_width) + " x " + number_text(plot.paper_height) +
                " mm, " + (plot.paper_width >= plot.paper_height ? "landscape" : "portrait");
    return text;
}

std::string names_of(const Dxf_Drawing& drawing) {
    std::string names;
    for (const Dxf_Layout& layout : drawing.layouts)
        names += (names.empty() ? "" : ", ") + quoted_input(layout.name);
    return names.empty() ? "none" : names;
}

} // namespace

const Dxf_Layout& chosen_layout(const Dxf_Drawing& drawing, const std::string& name,
                                const std::string& drawing_name) {
    for (const Dxf_Layout& layout : drawing.layouts)
        if (layout.name == name)
            return layout;
    std::vector<std::string> known;
    for (const Dxf_Layout& layout : drawing.layouts) {
        if (dxf_name_key(layout.name) == dxf_name_key(name))
            return layout;
        known.push_back(layout.name);
    }
    const std::optional<std::string> meant = nearest_name(name, known);
    throw Wrong_Input_Error("--layout: " + drawing_name + " has no layout " + quoted_input(name) +
                            " (its layouts: " + names_of(drawing) + ")" +
                            (meant ? "; did you mean " + quoted_input(*meant) + "?" : ""));
}

std::string layout_list(const Dxf_Drawing& drawing, const std::string& drawing_name) {
    if (drawing.layouts.empty())
        return drawing_name + " has no paper-space layout\n";
    std::string text;
    for (const Dxf_Layout& layout : drawing.layouts)
        text += quoted_input(layout.name) + ": " + paper_text(layout.plot) + "\n";
    return text;
}

// The layout's scale and paper units place it when the options give no scale; its paper, plot
// area, centring, offset, rotation and plot style table are not taken: the configuration gives
// the paper, and the plot places the paper space's origin at the printable area's corner.
std::vector<std::string> layout_summary(const Dxf_Layout& layout,
                                        const Dxf_Placement_Options& given) {
    const Dxf_Plot_Settings& plot = layout.plot;
    const Dxf_Placement_Options placed = layout_placement(given, layout);
    std::vector<std::string> lines;
    lines.push_back(quoted_input(layout.name) + " (paper space, 1:" + number_text(*placed.scale) +
                    " in " + (placed.units == Dxf_Units::inches ? "in" : "mm") +
                    (given.scale ? ", the scale given" : ", the layout's scale and paper units") +
                    ")");
    if (!plot.paper_name.empty() || plot.paper_width > 0)
        lines.push_back("the layout asks for " + paper_text(plot) +
                        "; the configuration's media is used");
    std::string unused;
    const auto note = [&](const std::string& what) {
        unused += (unused.empty() ? "" : ", ") + what;
    };
    if (plot.plot_type != Dxf_Plot_Type::layout)
        note("plot area");
    if (plot.flags & Centred_Flag)
        note("centring");
    if (plot.offset.x != 0 || plot.offset.y != 0)
        note("offset " + number_text(plot.offset.x) + "," + number_text(plot.offset.y) + " mm");
    if (plot.rotation != 0)
        note("rotation " + std::to_string(plot.rotation * 90));
    if (!plot.style_table.empty())
        note("plot style table " + quoted_input(plot.style_table));
    if (!unused.empty())
        lines.push_back("not applied, of the layout's settings: " + unused);
    return lines;
}
