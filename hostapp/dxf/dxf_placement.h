// Where a DXF drawing goes on the page. What is plotted is its plot area: the drawing's extents,
// its limits or a window of it. Fitted into the printable area by default (centred, its aspect
// kept), or at a true scale, centred or with its origin at a corner of the area (the drawing's
// (0, 0) for the extents, the area's lower-left corner for the limits and a window); turned
// counter-clockwise by quarter turns first, and shifted by an offset on paper last. Pixels are the
// renderer's: the origin at the lower-left pixel of the printable area, y upwards.
#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "dxf/dxf_units.h"
#include "geometry/plane_point.h"
#include "geometry/plane_transform.h"

enum class Dxf_Origin { lower_left, lower_right, upper_left, upper_right };
enum class Dxf_Area { extents, limits, window };

// A box of the plane; empty until a point is added.
struct Plane_Box {
    Plane_Point low{1, 1}, high{0, 0};

    bool empty() const { return low.x > high.x; }
    void add(Plane_Point p) {
        if (empty()) {
            low = high = p;
            return;
        }
        low = {lower(low.x, p.x), lower(low.y, p.y)};
        high = {higher(high.x, p.x), higher(high.y, p.y)};
    }
    void add(const Plane_Path& path) {
        for (const Plane_Point& p : path)
            add(p);
    }

private:
    // std::fmin and std::fmax (a number wins over no number), without their call into the
    // maths library for every point of a drawing.
    static double lower(double a, double b) { return b < a || std::isnan(a) ? b : a; }
    static double higher(double a, double b) { return b > a || std::isnan(a) ? b : a; }
};

struct Dxf_Placement_Options {
    // N of a scale 1:N: one drawing unit is 1/N of a unit on paper. None: fitted.
    std::optional<double> scale;
    // What one drawing unit is; none: what the drawing's $INSUNITS says.
    std::optional<Dxf_Units> units;
    // Where the plot's origin goes, at a true scale not centred.
    Dxf_Origin origin = Dxf_Origin::lower_left;
    // The plot area's centre at the printable area's, at a true scale too.
    bool center = false;
    // Millimetres on paper, right and up, after all else.
    Plane_Point offset{0, 0};
    // Degrees counter-clockwise: 0, 90, 180 or 270.
    int rotation = 0;
    Dxf_Area area = Dxf_Area::extents;
    // With Dxf_Area::window: its corners in drawing units.
    Plane_Box window;
};

// The printable area in device pixels, and the resolution they come at.
struct Dxf_Page {
    double width = 0;
    double height = 0;
    double dpi = 0;
};

// The quarter turns of `rotation` degrees counter-clockwise about the drawing's (0, 0).
Plane_Transform dxf_turn(int rotation);

// The box that `transform` maps `box` into.
Plane_Box transformed_box(const Plane_Box& box, const Plane_Transform& transform);

// From the drawing's coordinates to pixels. `area` is the plot area in drawing coordinates (the
// extents, the limits or the window); an empty box or a single point is placed at the centre when
// fitted. `units` are the drawing's units as decided (the options' or the drawing's).
Plane_Transform dxf_placement(const Dxf_Placement_Options& options, Dxf_Units units,
                              const Plane_Box& area, const Dxf_Page& page);

// How far a box of pixels reaches past each side of the printable area, in millimetres on paper
// (0 where it stays within); `outside` when nothing of it is on the area at all, or no more than a
// sliver of less than a pixel at an edge it runs past.
struct Dxf_Overhang {
    double left = 0, right = 0, below = 0, above = 0;
    bool outside = false;
};
Dxf_Overhang dxf_overhang(const Plane_Box& pixels, const Dxf_Page& page);

// "32.4 mm below", "5.0 mm to the right of": one a side the box runs past by a tenth of a
// millimetre or more, to be followed by "the printable area".
std::vector<std::string> dxf_overhang_sides(const Dxf_Overhang& overhang);

// What two boxes share; empty when they share nothing.
Plane_Box common_box(const Plane_Box& a, const Plane_Box& b);
