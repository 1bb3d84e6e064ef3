// The curves of a drawing as chains of straight chords. Every function returns the points from
// the curve's start to its end, both included, so that no chord strays more than `tolerance`
// (same units as the points) from the curve. The point count is bounded by Max_Curve_Points
// whatever the tolerance, so that an absurd input gives a coarse curve, never a hang or an
// exhausted memory; a tolerance that is not a positive number asks for the finest curve.
// A non-finite input (a point, a radius, an angle, a bulge, a ratio, a knot, a weight) gives an
// empty path, and so does a curve whose points overflow the range of doubles.
//
// Cost: arcs and ellipses take one sine and cosine per point. Splines take three de Boor
// evaluations (degree^2 steps each) per piece of parameter tried, about twice as many pieces as
// chords kept: at most about 400 000 evaluations per curve, a fraction of a second at degree 30,
// milliseconds for the usual cubic.
#pragma once

#include "geometry/plane_point.h"

#include <cstddef>
#include <optional>
#include <vector>

inline constexpr std::size_t Max_Curve_Points = 1 << 16;

// Counter-clockwise from `start` to `end` (radians); an end not after the start adds 2 pi;
// end - start of 2 pi (or more, or short of it by no more than 1e-9) is the full circle, whose
// last point is its first. At least one chord per quarter turn, whatever the tolerance.
Plane_Path flatten_arc(Plane_Point center, double radius, double start, double end,
                       double tolerance);

// The segment of a polyline from `from` to `to` with a DXF bulge (tan of a quarter of the
// included angle, negative clockwise); a bulge of 0, or `from` equal to `to`, gives {from, to}.
// The first and last points are exactly `from` and `to`, so that segments join.
Plane_Path flatten_bulge(Plane_Point from, Plane_Point to, double bulge, double tolerance);

// DXF ELLIPSE: major axis end point relative to the centre, ratio minor/major, start and end
// parameters (radians, counter-clockwise, as for arcs). The chords are spaced evenly in the
// parameter, as fine as the larger axis needs, so a very flat ellipse gets more points than
// it strictly needs.
Plane_Path flatten_ellipse(Plane_Point center, Plane_Point major_axis, double ratio, double start,
                           double end, double tolerance);

// A DXF SPLINE. With control points: a B-spline (rational when weights are given) of `degree`
// over `knots`, drawn over its whole domain [knots[degree], knots[count]] by de Boor's
// algorithm; knots may repeat, so clamped and unclamped (periodic, control points wrapped)
// splines both work. With fit points only: the cubic the CAD program fits through them
// (fit_point_interpolation.h), of which `degree` and `knots` play no part, its ends in the
// directions of the tangents where they are given.
struct Spline_Definition {
    int degree = 3;
    std::vector<double> knots;
    std::vector<Plane_Point> control_points;
    std::vector<double> weights;         // empty: all 1
    std::vector<Plane_Point> fit_points; // used when there are no control points
    std::optional<Plane_Point> start_tangent, end_tangent;
    bool closed = false;
};

// The largest degree drawn; a higher one is inconsistent.
inline constexpr int Max_Spline_Degree = 30;

// Empty when the definition is inconsistent: knot count != control points + degree + 1,
// decreasing knots, an empty domain, degree < 1 or above Max_Spline_Degree, fewer control
// points than degree + 1, a weight count other than the control points' or a weight not above
// 0, non-finite values, fewer than two distinct fit points. A closed spline whose ends do not
// meet is closed by a chord back to its start. Each knot span is cut in half until the curve at
// a quarter, half and three quarters of a chord's parameter lies within the tolerance of the
// chord; a curve of more knot spans than Max_Curve_Points is sampled evenly in its parameter.
Plane_Path flatten_spline(const Spline_Definition& spline, double tolerance);
