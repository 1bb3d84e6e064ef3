/*
 * Builds the label and text pairs that describe where a drawing was placed. The options decide the
 * wording (fitted or given scale, corner or centre, whose units), while the numbers of the plot
 * area and the scale come from the placement that was reached. Each helper makes one text and
 * dxf_placement_lines puts them in a fixed order.
 */
#include "cli/dxf_placement_summary.h"

#include <cstdio>

namespace {

// Up to six significant digits, as a user would type the number.
std::string number(double value) {
    char text[32];
    // Negative zero also equals 0, so it prints as "0" and not "-0".
    std::snprintf(text, sizeof text, "%.6g", value == 0 ? 0.0 : value);
    return text;
}

std::string pair(Plane_Point p) {
    return number(p.x) + "," + number(p.y);
}

std::string area_text(const Dxf_Placement_Options& options, const Dxf_Placed& placed) {
    const std::string kind = options.area == Dxf_Area::window   ? "window"
                             : options.area == Dxf_Area::limits ? "limits"
                                                                : "extents";
    if (placed.area.empty())
        return kind + ", nothing drawn";
    return kind + " " + pair(placed.area.low) + " to " + pair(placed.area.high) +
           " (drawing units)";
}

std::string units_text(const Dxf_Placement_Options& options, const Dxf_Placed& placed,
                       int insertion_units, bool layout_units) {
    const std::string name = units_name(placed.units);
    // The tests run from the strongest source to the weakest: a layout's paper units, then
    // --units, then the drawing's own code, so a drawing's code is named only when neither of the
    // others decided.
    if (layout_units)
        return name + " (the layout's paper units)";
    if (options.units)
        return name + " (--units)";
    if (dxf_units_of(insertion_units))
        return name + " (the drawing's $INSUNITS " + std::to_string(insertion_units) + ")";
    if (insertion_units == 0)
        return name + " (the drawing names none; --units gives others)";
    return name + " (the drawing's $INSUNITS " + std::to_string(insertion_units) +
           " is none of mm, cm, m, in, ft; --units gives one)";
}

std::string offset_text(const Dxf_Placement_Options& options) {
    // Indexed by the numeric value of options.origin, so the order must follow that enumeration.
    static const char* const Corners[] = {"lower-left", "lower-right", "upper-left", "upper-right"};
    // The corner counts only for a given scale without centring; a fitted plot is measured from
    // the centre whatever origin is set.
    const std::string from =
        !options.scale || options.center
            ? "the centre"
            : "the " + std::string(Corners[static_cast<int>(options.origin)]) + " corner";
    return pair(options.offset) + " mm from " + from + " of the printable area";
}

} // namespace

std::vector<std::pair<std::string, std::string>>
dxf_placement_lines(const Dxf_Placement_Options& options, const Dxf_Placed& placed,
                    int insertion_units, bool layout_units) {
    const std::string scale = "1:" + number(placed.scale);
    return {{"plot area", area_text(options, placed)},
            {"scale", options.scale ? scale : "fitted, " + scale},
            {"rotation", options.rotation == 0
                             ? std::string("none")
                             : std::to_string(options.rotation) + " degrees counter-clockwise"},
            {"offset", offset_text(options)},
            {"units", units_text(options, placed, insertion_units, layout_units)}};
}
