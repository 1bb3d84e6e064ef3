// The lines of a hatch pattern inside its boundary: each family of parallel lines of the pattern
// cut to the inside of the boundary loops, then dashed. The lines are made from the pattern as the
// drawing stores it (angle, base point, offset and dashes already scaled and turned), so the same
// pattern lines up across neighbouring hatches as it does in the CAD program.
//
// Cost: one pass over the loops' edges per family, plus a sort of each line's crossings; the count
// of crossings is bounded by Max_Hatch_Crossings, the count of segments by Max_Hatch_Segments.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/dash_pattern.h"
#include "geometry/plane_point.h"

// One family of the pattern: the line through `base` at `angle` (radians) and its copies moved by
// `offset` again and again both ways, dashed by `dashes` from the point where `base` and the
// offsets put each copy (an empty pattern is a continuous line).
struct Hatch_Line_Family {
    double angle = 0;
    Plane_Point base;
    Plane_Point offset;
    Dash_Pattern dashes;
};

struct Plane_Segment {
    Plane_Point from;
    Plane_Point to;
};

inline constexpr std::size_t Max_Hatch_Crossings = 1 << 22;
inline constexpr std::size_t Max_Hatch_Segments = 1 << 21;

enum class Hatch_Lines_Outcome {
    drawn,
    // A family whose offset does not move its lines apart, or a value that is not finite.
    inconsistent,
    // More crossings or segments than the bounds: spacing too fine for the boundary, as the CAD
    // program refuses it.
    too_dense,
};

struct Hatch_Lines {
    Hatch_Lines_Outcome outcome = Hatch_Lines_Outcome::drawn;
    std::vector<Plane_Segment> segments;
};

// The pattern's lines inside `loops` (closed paths; the last point need not repeat the first) by
// the even-odd rule: a point is inside when a ray from it crosses the loops an odd number of
// times. Choosing the loops chooses the hatch's island detection. A dot of a pattern is a segment
// of two equal points. On any outcome but `drawn` there are no segments.
Hatch_Lines hatch_lines(const std::vector<Plane_Path>& loops,
                        const std::vector<Hatch_Line_Family>& pattern);
