#include "dxf/dxf_placement.h"

#include <numbers>

namespace {

constexpr double Millimetres_Per_Inch = 25.4;

// The largest scale that keeps `length` drawing units within `room` pixels; none for a length
// of nothing.
std::optional<double> fitting_scale(double length, double room) {
    if (!(length > 0))
        return std::nullopt;
    return room / length;
}

Plane_Transform fitted(const Plane_Box& extents, const Dxf_Page& page) {
    // Pixel centres run from 0 to width - 1.
    const double width = page.width - 1, height = page.height - 1;
    if (extents.empty())
        return Plane_Transform::translation(width / 2, height / 2);
    const std::optional<double> across = fitting_scale(extents.high.x - extents.low.x, width);
    const std::optional<double> up = fitting_scale(extents.high.y - extents.low.y, height);
    const double scale = across && up ? std::fmin(*across, *up) : across ? *across : up ? *up : 1;
    const double middle_x = (extents.low.x + extents.high.x) / 2;
    const double middle_y = (extents.low.y + extents.high.y) / 2;
    return Plane_Transform::translation(width / 2, height / 2)
        .after(Plane_Transform::scaling(scale, scale))
        .after(Plane_Transform::translation(-middle_x, -middle_y));
}

Plane_Transform true_scale(const Dxf_Placement_Options& options, const Dxf_Page& page) {
    const double unit_inches = options.units == Dxf_Units::inches ? 1 : 1 / Millimetres_Per_Inch;
    const double scale = unit_inches * page.dpi / *options.scale;
    const bool right =
        options.origin == Dxf_Origin::lower_right || options.origin == Dxf_Origin::upper_right;
    const bool top =
        options.origin == Dxf_Origin::upper_left || options.origin == Dxf_Origin::upper_right;
    return Plane_Transform::translation(right ? page.width - 1 : 0, top ? page.height - 1 : 0)
        .after(Plane_Transform::scaling(scale, scale));
}

} // namespace

Plane_Transform dxf_turn(const Dxf_Placement_Options& options) {
    return options.rotate ? Plane_Transform{0, 1, -1, 0, 0, 0} : Plane_Transform{};
}

Plane_Transform dxf_placement(const Dxf_Placement_Options& options, const Plane_Box& extents,
                              const Dxf_Page& page) {
    const Plane_Transform placed =
        options.scale ? true_scale(options, page) : fitted(extents, page);
    return placed.after(dxf_turn(options));
}
