// The pixels of one row that lie inside a polygon, as runs of columns: what a picture laid onto
// the page at any angle shows in each row, inside its frame and its clip boundaries.
#pragma once

#include <vector>

#include "geometry/plane_point.h"

// Columns `first` to `last`, both included.
struct Row_Span {
    long first = 0;
    long last = 0;

    bool operator==(const Row_Span&) const = default;
};

// The whole-numbered x whose points (x, y) lie inside the closed polygon by the even-odd rule, left
// to right. A point on a left edge is inside, on a right edge outside, so that polygons that tile
// the plane share out its pixels without a gap or a pixel taken twice.
std::vector<Row_Span> polygon_row_spans(const Plane_Path& polygon, double y);

// The columns both lists hold, left to right.
std::vector<Row_Span> common_spans(const std::vector<Row_Span>& a, const std::vector<Row_Span>& b);
