// A linetype's simple elements laid along a path: what the CAD program inks of a dashed, dotted or
// centre line. Lengths are in the path's own units, so a pattern scaled with the drawing before
// placement scales with it on the page.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/plane_point.h"

// Dashes (> 0), spaces (< 0) and dots (0), repeated from the start of the path.
struct Dash_Pattern {
    std::vector<double> elements;

    // One repetition: the sum of the elements' sizes.
    double period() const;
    // A pattern that inks something and repeats along a length: finite elements, a period above
    // 0 and at least one dash or dot.
    bool drawable() const;
};

// More pieces than this for one path and the path is drawn whole: a pattern this fine against
// its line prints as a grey continuous line anyway, and cutting it would only cost memory.
inline constexpr std::size_t Max_Dash_Pieces = 1 << 16;

// The pieces of `path` the pattern inks, in order, each a path of its own following the corners
// of `path`; a dot is a piece of two equal points. The pattern runs on across the path's
// vertices, starting `phase` into it (wrapped into the period). A pattern that is not drawable,
// or one that would cut the path into more than Max_Dash_Pieces pieces, gives the path whole.
std::vector<Plane_Path> dash_path(const Plane_Path& path, const Dash_Pattern& pattern,
                                  double phase = 0);
