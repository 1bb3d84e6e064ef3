// A DXF SPLINE given by its fit points alone, as the CAD program makes its curve of them: the
// cubic B-spline through every fit point by global interpolation, its parameters by chord
// length, its inner knots those parameters (each once), its ends clamped, and its first
// derivatives at both ends the start and end tangents in the tangents' directions with the
// length of the fit points' chords together. n + 1 fit points give n + 3 control points. A
// tangent that is not given is estimated from the five neighbouring points by the weighting of
// the chords' turns on either side (Akima's); a closed spline runs on from the last fit point
// back to the first, both ends with the tangent estimated across the join, so that it closes
// without a corner. Fit points that repeat the one before are one. Whatever its stated degree,
// the curve is cubic, as the CAD program makes every spline it fits.
//
// Cost: a few dozen operations per fit point; the system it solves has three diagonals.
#pragma once

#include <optional>
#include <vector>

#include "geometry/curve_flattening.h"

// The control-point definition of the curve; empty (no control points) when there are fewer
// than two distinct fit points or a value is not finite.
Spline_Definition interpolate_fit_points(std::vector<Plane_Point> fit, bool closed,
                                         std::optional<Plane_Point> start_tangent,
                                         std::optional<Plane_Point> end_tangent);
