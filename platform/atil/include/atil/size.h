// Extents and positions in pixels. Column 0 is the left edge and row 0 the top row of an image.
#pragma once

namespace Atil {

struct Size {
    int width = 0;
    int height = 0;

    constexpr Size() = default;
    constexpr Size(int w, int h) : width(w), height(h) {}
    bool operator==(const Size&) const = default;
};

struct Offset {
    int x = 0;
    int y = 0;

    constexpr Offset() = default;
    constexpr Offset(int column, int row) : x(column), y(row) {}
    bool operator==(const Offset&) const = default;
};

} // namespace Atil
