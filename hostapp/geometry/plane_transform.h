// An affine map of the plane: a block's insertion into its parent, the placement of a drawing on
// the page, and their compositions.
#pragma once

#include <cmath>

#include "geometry/plane_point.h"

struct Plane_Transform {
    // x' = a x + c y + e, y' = b x + d y + f.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Plane_Point operator()(Plane_Point p) const {
        return {a * p.x + c * p.y + e, b * p.x + d * p.y + f};
    }

    // This map after `first`.
    Plane_Transform after(const Plane_Transform& first) const {
        return {a * first.a + c * first.b,     b * first.a + d * first.b,
                a * first.c + c * first.d,     b * first.c + d * first.d,
                a * first.e + c * first.f + e, b * first.e + d * first.f + f};
    }

    // Never less than a length can grow under the map, and at most 1.42 times as much: curves
    // flattened within tolerance / stretch() stay within tolerance after the map.
    double stretch() const { return std::sqrt(a * a + b * b + c * c + d * d); }

    // How much the map scales an area's side on the average, for widths.
    double mean_scale() const { return std::sqrt(std::fabs(a * d - b * c)); }

    // The most the map stretches a length, whichever way it lies: the larger singular value.
    double largest_scale() const {
        const double sum = a * a + b * b + c * c + d * d, area = a * d - b * c;
        return std::sqrt((sum + std::sqrt(std::fmax(sum * sum - 4 * area * area, 0.0))) / 2);
    }

    // Whether the map keeps shapes: turns, mirrors and scales alike in every direction, so that
    // a width is the same whichever way it lies.
    bool conformal() const {
        const double size = std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d);
        const double skew =
            std::fmin(std::fabs(a - d) + std::fabs(b + c), std::fabs(a + d) + std::fabs(b - c));
        return skew <= 1e-9 * size;
    }

    static Plane_Transform translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Plane_Transform scaling(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Plane_Transform rotation(double radians) {
        const double cos = std::cos(radians), sin = std::sin(radians);
        return {cos, sin, -sin, cos, 0, 0};
    }
};
