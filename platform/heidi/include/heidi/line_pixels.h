// The pixels of a one-pixel line between two device points: the pixel nearest to the ideal
// line on every step of the longer axis, both ends included, from `from` towards `to`. Only the
// pixels inside `bounds` are produced, and the work is bounded by the part of the line inside
// it, whatever the length of the whole line.
#pragma once

#include <heidi/geometry.h>

#include <vector>

std::vector<HT_Int_Point> HT_Line_Pixels(const HT_Int_Point& from, const HT_Int_Point& to,
                                         const HT_Int_Rectangle& bounds);
