/*
 * Finds a paper-space layout by name and describes layouts in words. chosen_layout looks the name
 * up and explains a miss, layout_list prints the choices, and layout_summary tells for each
 * setting the value used and who set it. For that it takes three inputs together: the layout's
 * stored settings, the options that resulted from the placement, and the flags of placement_given
 * that say which came from the command line.
 */
#include "cli/layout_choice.h"

#include <algorithm>
#include <cstdio>

#include "dxf/dxf_conversion.h"
#include "input/nearest_name.h"
#include "input/quoted_input.h"
#include "input/wrong_input_error.h"

std::string number_text(double value) {
    char text[32];
    // Six significant digits at most, with trailing zeros dropped: 215.9 stays "215.9" and 1234567
    // becomes "1.23457e+06".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

namespace {

std::string paper_text(const Dxf_Plot_Settings& plot) {
    std::string text = plot.paper_name.empty() ? "no paper named" : quoted_input(plot.paper_name);
    // The size is given only when both sides are above zero. 297 x 210 reads "landscape", 210 x
    // 297 "portrait", and a square sheet counts as landscape.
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
    // The exact spelling is tried on all layouts before case is ignored, so with "PLAN" and "Plan"
    // in one drawing each can still be chosen. The reference returned points into `drawing`, which
    // must outlive its use.
    for (const Dxf_Layout& layout : drawing.layouts)
        if (layout.name == name)
            return layout;
    std::vector<std::string> known;
    // The names are collected on the way; the list is complete only when no layout matched, and
    // only then is it used.
    for (const Dxf_Layout& layout : drawing.layouts) {
        if (dxf_name_key(layout.name) == dxf_name_key(name))
            return layout;
        known.push_back(layout.name);
    }
    const std::optional<std::string> meant = nearest_name(name, known);
    // The suggestion is added only when nearest_name finds one; the list of layouts is always in
    // the message.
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

Dxf_Placement_Given placement_given(const std::vector<std::string>& dxf_only) {
    Dxf_Placement_Given given;
    // Compares the whole text, so the list must hold the options in exactly this form, dashes
    // included and without values.
    const auto has = [&](const char* option) {
        return std::find(dxf_only.begin(), dxf_only.end(), option) != dxf_only.end();
    };
    given.scale = has("--scale");
    given.units = has("--units");
    given.origin = has("--origin");
    given.center = has("--center");
    given.offset = has("--offset");
    given.rotation = has("--rotate");
    given.area = has("--area");
    return given;
}

std::vector<std::string> layout_summary(const Dxf_Layout& layout,
                                        const Dxf_Layout_Placement& placed,
                                        const Dxf_Placement_Given& given) {
    const Dxf_Plot_Settings& plot = layout.plot;
    const Dxf_Placement_Options& o = placed.options;
    // The ending that tells whose value it is: ", --scale" for an option, ", the layout's"
    // otherwise.
    const auto whose = [](bool option, const char* name) {
        return option ? std::string(", ") + name : std::string(", the layout's");
    };
    // Indexed by the numeric value of plot_type, so the order must follow that enumeration.
    static const char* const Plot_Types[] = {"display", "extents", "limits",
                                             "view",    "window",  "layout"};
    std::vector<std::string> lines{quoted_input(layout.name) + " (paper space)"};
    lines.push_back((o.scale ? "scale 1:" + number_text(*o.scale) : std::string("scaled to fit")) +
                    " in " + (o.units == Dxf_Units::inches ? "in" : "mm") +
                    whose(given.scale, "--scale"));
    const std::string stored_area = Plot_Types[static_cast<int>(plot.plot_type)];
    // The option is tested first: once --area is given, it no longer matters whether the layout's
    // own area could be plotted, and the stored type is only mentioned.
    if (given.area)
        lines.push_back("plot area, --area (the layout's: " + stored_area + ")");
    else if (placed.area_not_plotted)
        lines.push_back("plot area " + stored_area +
                        " not plotted (hdiplot plots no display, no named view and no limits or "
                        "window the layout does not give): the layout from its origin");
    else
        lines.push_back("plot area " + stored_area + ", the layout's");
    // Either option overrides the layout's centring. With both given, --center is the one named.
    lines.push_back(std::string(o.center ? "centred" : "not centred") +
                    whose(given.center || given.origin, given.center ? "--center" : "--origin"));
    // The two branches print different offsets: here the one stored in the layout, which was not
    // used, below the one in the placement's options, which was.
    if (placed.offset_not_applied)
        lines.push_back("offset " + number_text(plot.offset.x) + "," + number_text(plot.offset.y) +
                        " mm not applied: the layout's centring places the plot");
    else
        lines.push_back("offset " + number_text(o.offset.x) + "," + number_text(o.offset.y) +
                        " mm" + whose(given.offset, "--offset"));
    lines.push_back("rotation " + std::to_string(o.rotation) + whose(given.rotation, "--rotate"));
    return lines;
}
