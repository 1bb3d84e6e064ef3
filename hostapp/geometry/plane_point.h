// A point of a plane, in a drawing's own units before it is placed on the page, or in device
// pixels after; paths of them are open or closed as their users say.
#pragma once

#include <vector>

struct Plane_Point {
    double x = 0;
    double y = 0;
};

using Plane_Path = std::vector<Plane_Point>;

// The arithmetic of points as vectors from the origin.
inline Plane_Point operator+(Plane_Point a, Plane_Point b) {
    return {a.x + b.x, a.y + b.y};
}
inline Plane_Point operator-(Plane_Point a, Plane_Point b) {
    return {a.x - b.x, a.y - b.y};
}
inline Plane_Point operator*(double s, Plane_Point a) {
    return {s * a.x, s * a.y};
}
