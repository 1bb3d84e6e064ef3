// Where a DXF drawing goes on the page: fitted into the printable area by default (centred, its
// aspect kept), or at a true scale with its origin at a corner of the area; a quarter turn
// counter-clockwise first when asked. Pixels are the renderer's: the origin at the lower-left
// pixel of the printable area, y upwards.
#pragma once

#include <cmath>
#include <optional>

#include "geometry/plane_point.h"
#include "geometry/plane_transform.h"

enum class Dxf_Units { millimetres, inches };
enum class Dxf_Origin { lower_left, lower_right, upper_left, upper_right };

struct Dxf_Placement_Options {
    // N of a scale 1:N: one drawing unit is 1/N of a unit on paper. None: fitted.
    std::optional<double> scale;
    // What one drawing unit is, at a true scale.
    Dxf_Units units = Dxf_Units::millimetres;
    // Where the drawing's (0, 0) goes, at a true scale.
    Dxf_Origin origin = Dxf_Origin::lower_left;
    bool rotate = false;
};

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

// The printable area in device pixels, and the resolution they come at.
struct Dxf_Page {
    double width = 0;
    double height = 0;
    double dpi = 0;
};

// The quarter turn, when asked: what the extents are measured on when the drawing is fitted.
Plane_Transform dxf_turn(const Dxf_Placement_Options& options);

// From the drawing's coordinates to pixels. `extents` (of the drawing after dxf_turn) matter
// only when the drawing is fitted; an empty box or a single point is placed at the centre.
Plane_Transform dxf_placement(const Dxf_Placement_Options& options, const Plane_Box& extents,
                              const Dxf_Page& page);
