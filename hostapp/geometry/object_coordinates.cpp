#include "geometry/object_coordinates.h"

#include <cmath>

namespace {

// Below this share of the normal in both x and y, the normal counts as the world's z axis.
constexpr double Near_Pole = 1.0 / 64;

Space_Point cross(Space_Point a, Space_Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double dot(Space_Point a, Space_Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Space_Point unit(Space_Point v) {
    const double length = std::sqrt(dot(v, v));
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

Object_Axes object_axes(Space_Point normal) {
    // Brought near unit length first, so that neither a huge nor a tiny normal loses its
    // direction to the range of doubles.
    const double largest =
        std::fmax(std::fabs(normal.x), std::fmax(std::fabs(normal.y), std::fabs(normal.z)));
    if (!(largest > 0) || !std::isfinite(largest) || !std::isfinite(normal.x + normal.y + normal.z))
        return {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const Space_Point z = unit({normal.x / largest, normal.y / largest, normal.z / largest});
    const Space_Point x =
        unit(std::fabs(z.x) < Near_Pole && std::fabs(z.y) < Near_Pole ? cross({0, 1, 0}, z)
                                                                      : cross({0, 0, 1}, z));
    return {x, unit(cross(z, x)), z};
}

Space_Transform object_to_world(const Object_Axes& axes) {
    Space_Transform t;
    const Space_Point* columns[] = {&axes.x, &axes.y, &axes.z};
    for (int j = 0; j < 3; ++j) {
        t.m[0][j] = columns[j]->x;
        t.m[1][j] = columns[j]->y;
        t.m[2][j] = columns[j]->z;
    }
    return t;
}

Space_Point world_to_object(const Object_Axes& axes, Space_Point world) {
    return {dot(axes.x, world), dot(axes.y, world), dot(axes.z, world)};
}
