/*
 * Starts from a copy of the command line's options and overwrites those not given there with what
 * the layout stores. Values the layout cannot supply fall back to the extents, a scale of 1 or a
 * zero offset, and the result flags an area or offset left out. The rotation has to be settled
 * before the origin, which depends on it.
 */
#include "dxf/dxf_layout_placement.h"

#include <cmath>

namespace {

bool finite(Plane_Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// The paper's lower-left corner goes round counter-clockwise with the turn: 90 degrees brings it
// to the lower right. Anything but 90, 180 or 270 counts as unturned.
Dxf_Origin origin_turned(int rotation) {
    switch (rotation) {
    case 90:
        return Dxf_Origin::lower_right;
    case 180:
        return Dxf_Origin::upper_right;
    case 270:
        return Dxf_Origin::upper_left;
    default:
        return Dxf_Origin::lower_left;
    }
}

// What the layout plots, where hdiplot can plot it; false where it cannot.
bool take_area(const Dxf_Layout& layout, Dxf_Placement_Options& options) {
    const Dxf_Plot_Settings& plot = layout.plot;
    switch (plot.plot_type) {
    case Dxf_Plot_Type::layout:
    case Dxf_Plot_Type::extents:
        options.area = Dxf_Area::extents;
        return true;
    case Dxf_Plot_Type::limits:
        if (!layout.limits_min || !layout.limits_max)
            return false;
        options.area = Dxf_Area::limits;
        return true;
    case Dxf_Plot_Type::window:
        // A window without width or height, or with a coordinate that is not finite, encloses
        // nothing to plot.
        if (!finite(plot.window_low) || !finite(plot.window_high) ||
            plot.window_low.x == plot.window_high.x || plot.window_low.y == plot.window_high.y)
            return false;
        options.area = Dxf_Area::window;
        options.window = Plane_Box{};
        options.window.add(plot.window_low);
        options.window.add(plot.window_high);
        return true;
    default:
        return false;
    }
}

} // namespace

Dxf_Layout_Placement layout_placement(const Dxf_Placement_Options& options,
                                      const Dxf_Placement_Given& given, const Dxf_Layout& layout) {
    const Dxf_Plot_Settings& plot = layout.plot;
    Dxf_Layout_Placement placed{options};
    Dxf_Placement_Options& o = placed.options;
    if (!given.units)
        o.units =
            plot.units == Dxf_Paper_Units::inches ? Dxf_Units::inches : Dxf_Units::millimetres;
    if (!given.scale) {
        const double stored = plot.scale_drawing / plot.scale_paper;
        // Standard scale 0 leaves the scale unset, which means fitted; otherwise 50 drawing units
        // to 1 of paper gives 50, and a ratio that is not finite and positive gives 1.
        if ((plot.flags & Dxf_Plot_Standard_Scale) && plot.standard_scale == 0)
            o.scale.reset();
        else
            o.scale = std::isfinite(stored) && stored > 0 ? stored : 1;
    }
    if (!given.area && !take_area(layout, o)) {
        o.area = Dxf_Area::extents;
        placed.area_not_plotted = true;
    }
    // The mask keeps the quarter turns within 0 to 3, so 3 gives 270 and 5 gives 90.
    if (!given.rotation)
        o.rotation = (plot.rotation & 3) * 90;
    // An origin from the command line also keeps the layout from centring the plot.
    if (!given.center && !given.origin)
        o.center = plot.flags & Dxf_Plot_Centred;
    if (!given.origin)
        o.origin = origin_turned(o.rotation);
    if (!given.offset) {
        const bool centred_stored = plot.flags & Dxf_Plot_Centred;
        o.offset = finite(plot.offset) && !centred_stored ? plot.offset : Plane_Point{0, 0};
        // Noted only when the dropped offset would have moved something.
        placed.offset_not_applied = centred_stored && (plot.offset.x != 0 || plot.offset.y != 0);
    }
    return placed;
}
