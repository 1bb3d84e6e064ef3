#include "dxf/dxf_placement.h"

#include <algorithm>
#include <cstdio>

namespace {

// The largest scale that keeps `length` drawing units within `room` pixels; none for a length
// of nothing.
std::optional<double> fitting_scale(double length, double room) {
    if (!(length > 0))
        return std::nullopt;
    return room / length;
}

Plane_Point middle(const Plane_Box& box) {
    return {(box.low.x + box.high.x) / 2, (box.low.y + box.high.y) / 2};
}

// Pixels per drawing unit of the turned plot area.
double scale_of(const Dxf_Placement_Options& options, Dxf_Units units, const Plane_Box& turned,
                double width, double height, double dpi) {
    if (options.scale)
        return millimetres_per(units) / Millimetres_Per_Inch * dpi / *options.scale;
    if (turned.empty())
        return 1;
    const std::optional<double> across = fitting_scale(turned.high.x - turned.low.x, width);
    const std::optional<double> up = fitting_scale(turned.high.y - turned.low.y, height);
    return across && up ? std::fmin(*across, *up) : across ? *across : up ? *up : 1;
}

} // namespace

Plane_Transform dxf_turn(int rotation) {
    switch (((rotation % 360) + 360) % 360) {
    case 90:
        return {0, 1, -1, 0, 0, 0};
    case 180:
        return {-1, 0, 0, -1, 0, 0};
    case 270:
        return {0, -1, 1, 0, 0, 0};
    default:
        return {};
    }
}

Plane_Box transformed_box(const Plane_Box& box, const Plane_Transform& transform) {
    Plane_Box result;
    if (box.empty())
        return result;
    for (const Plane_Point corner : {box.low, box.high, Plane_Point{box.low.x, box.high.y},
                                     Plane_Point{box.high.x, box.low.y}})
        result.add(transform(corner));
    return result;
}

Plane_Box common_box(const Plane_Box& a, const Plane_Box& b) {
    Plane_Box result;
    if (a.empty() || b.empty())
        return result;
    const Plane_Point low{std::max(a.low.x, b.low.x), std::max(a.low.y, b.low.y)};
    const Plane_Point high{std::min(a.high.x, b.high.x), std::min(a.high.y, b.high.y)};
    if (low.x <= high.x && low.y <= high.y) {
        result.add(low);
        result.add(high);
    }
    return result;
}

Plane_Transform dxf_placement(const Dxf_Placement_Options& options, Dxf_Units units,
                              const Plane_Box& area, const Dxf_Page& page) {
    // Pixel centres run from 0 to width - 1.
    const double width = page.width - 1, height = page.height - 1;
    // The extents are plotted from the drawing's own origin; a window or the limits from their
    // lower-left corner, as the CAD program places them.
    const Plane_Point origin =
        options.area == Dxf_Area::extents || area.empty() ? Plane_Point{0, 0} : area.low;
    const Plane_Transform turn =
        dxf_turn(options.rotation).after(Plane_Transform::translation(-origin.x, -origin.y));
    const Plane_Box turned = transformed_box(area, turn);
    const double scale = scale_of(options, units, turned, width, height, page.dpi);
    const double pixels_per_millimetre = page.dpi / Millimetres_Per_Inch;
    const Plane_Transform offset = Plane_Transform::translation(
        options.offset.x * pixels_per_millimetre, options.offset.y * pixels_per_millimetre);
    const Plane_Transform scaled = Plane_Transform::scaling(scale, scale).after(turn);
    if (!options.scale || options.center) {
        const Plane_Point at = turned.empty() ? Plane_Point{0, 0} : middle(turned);
        return offset
            .after(
                Plane_Transform::translation(width / 2 - scale * at.x, height / 2 - scale * at.y))
            .after(scaled);
    }
    const bool right =
        options.origin == Dxf_Origin::lower_right || options.origin == Dxf_Origin::upper_right;
    const bool top =
        options.origin == Dxf_Origin::upper_left || options.origin == Dxf_Origin::upper_right;
    return offset.after(Plane_Transform::translation(right ? width : 0, top ? height : 0))
        .after(scaled);
}

Dxf_Overhang dxf_overhang(const Plane_Box& pixels, const Dxf_Page& page) {
    Dxf_Overhang overhang;
    if (pixels.empty())
        return overhang;
    // A pixel's centre on the edge pixel still covers half a pixel beyond it; less than that is
    // rounding, not overhang.
    const double low = -0.5, right = page.width - 0.5, top = page.height - 0.5;
    const double millimetres_per_pixel = Millimetres_Per_Inch / page.dpi;
    const auto beyond = [&](double by) { return by > 0 ? by * millimetres_per_pixel : 0; };
    overhang.left = beyond(low - pixels.low.x);
    overhang.right = beyond(pixels.high.x - right);
    overhang.below = beyond(low - pixels.low.y);
    overhang.above = beyond(pixels.high.y - top);
    // A drawing whose corner only touches the sheet's corner pixel has nothing to show.
    const auto off = [](double from, double to, double edge_low, double edge_high) {
        const double within = std::min(to, edge_high) - std::max(from, edge_low);
        return within < 0 || (within < 1 && (from < edge_low || to > edge_high));
    };
    overhang.outside =
        off(pixels.low.x, pixels.high.x, low, right) || off(pixels.low.y, pixels.high.y, low, top);
    return overhang;
}

std::vector<std::string> dxf_overhang_sides(const Dxf_Overhang& overhang) {
    // Less than this is no overhang a reader would see on paper, and shows as 0.0.
    constexpr double Shown_Millimetres = 0.05;
    std::vector<std::string> sides;
    const auto side = [&](double millimetres, const char* where) {
        if (millimetres < Shown_Millimetres)
            return;
        char text[64];
        std::snprintf(text, sizeof text, "%.1f mm %s", millimetres, where);
        sides.emplace_back(text);
    };
    side(overhang.left, "to the left of");
    side(overhang.right, "to the right of");
    side(overhang.below, "below");
    side(overhang.above, "above");
    return sides;
}
