#include "geometry/object_coordinates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double Pole = 1.0 / 64;

double dot(Space_Point a, Space_Point b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Space_Point cross(Space_Point a, Space_Point b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void expect_near(Space_Point a, Space_Point b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-12) << what;
    EXPECT_NEAR(a.y, b.y, 1e-12) << what;
    EXPECT_NEAR(a.z, b.z, 1e-12) << what;
}

struct Normal_Case {
    std::string name;
    Space_Point normal;
};

class Arbitrary_Axis : public testing::TestWithParam<Normal_Case> {};

// The x axis lies across the world's y axis for a normal within 1/64 of the world's z axis in
// both x and y, across the world's z axis (so it is level) for any other; the axes are the
// normal's right-handed unit frame.
TEST_P(Arbitrary_Axis, TheXAxisFollowsFromTheNormalAlone) {
    const Space_Point given = GetParam().normal;
    const Object_Axes axes = object_axes(given);
    const double largest = std::max({std::fabs(given.x), std::fabs(given.y), std::fabs(given.z)});
    const Space_Point n{given.x / largest, given.y / largest, given.z / largest};
    const double length = std::sqrt(dot(n, n));
    expect_near(axes.z, {n.x / length, n.y / length, n.z / length}, "z is the unit normal");
    for (const Space_Point& axis : {axes.x, axes.y, axes.z})
        EXPECT_NEAR(dot(axis, axis), 1, 1e-12);
    EXPECT_NEAR(dot(axes.x, axes.y), 0, 1e-12);
    EXPECT_NEAR(dot(axes.x, axes.z), 0, 1e-12);
    expect_near(cross(axes.x, axes.y), axes.z, "right-handed");
    const bool near_pole = std::fabs(axes.z.x) < Pole && std::fabs(axes.z.y) < Pole;
    const Space_Point across = near_pole ? Space_Point{0, 1, 0} : Space_Point{0, 0, 1};
    // Along the world axis crossed with the normal, not against it.
    EXPECT_NEAR(dot(axes.x, across), 0, 1e-12);
    EXPECT_GT(dot(axes.x, cross(across, axes.z)), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Normals, Arbitrary_Axis,
    testing::Values(Normal_Case{"Up", {0, 0, 1}}, Normal_Case{"Down", {0, 0, -1}},
                    Normal_Case{"NotOfUnitLength", {0, 0, 7}},
                    Normal_Case{"Huge", {3e307, -4e307, 1e308}},
                    Normal_Case{"Tiny", {0, -4e-310, 3e-310}},
                    Normal_Case{"JustInsideThePole", {Pole * 0.99, -Pole * 0.99, 1}},
                    Normal_Case{"JustOutsideThePole", {Pole * 1.01, 0, 1}},
                    Normal_Case{"TiltedUp", {0.3, -0.4, 0.866}},
                    Normal_Case{"TiltedDown", {-0.5, 0.2, -0.7}}, Normal_Case{"Level", {1, 0, 0}},
                    Normal_Case{"LevelAskew", {-1, 2, 0}}),
    [](const auto& info) { return info.param.name; });

// The two normals every drawing has: up is the world itself, down its mirror image with x
// running the other way; a normal along the world's x axis stands the plane up along y.
TEST(Object_Coordinates, TheUsualNormalsGiveTheWorldItsMirrorAndAWall) {
    const struct {
        Space_Point normal, x, y;
    } cases[] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
                 {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
                 {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    for (const auto& c : cases) {
        const Object_Axes axes = object_axes(c.normal);
        const std::string what = std::to_string(c.normal.x) + " " + std::to_string(c.normal.z);
        expect_near(axes.x, c.x, what);
        expect_near(axes.y, c.y, what);
    }
}

TEST(Object_Coordinates, ANormalThatIsNoDirectionIsTheWorldsZAxis) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Space_Point n :
         {Space_Point{0, 0, 0}, Space_Point{nan, 0, 1}, Space_Point{0, inf, 1}}) {
        const Object_Axes axes = object_axes(n);
        expect_near(axes.x, {1, 0, 0}, "x");
        expect_near(axes.y, {0, 1, 0}, "y");
        expect_near(axes.z, {0, 0, 1}, "z");
    }
}

TEST(Object_Coordinates, WorldToObjectUndoesObjectToWorld) {
    const Object_Axes axes = object_axes({0.3, -0.4, 0.866});
    const Space_Transform to_world = object_to_world(axes);
    const Space_Point p{2.5, -7, 3};
    const Space_Point world = to_world(p);
    expect_near(world_to_object(axes, world), p, "round trip");
    // The object's x axis lands on the axis itself.
    expect_near(to_world({1, 0, 0}), axes.x, "x");
}

// Maps compose first to last, and the plan of a map is what it makes of the plane z = 0 seen
// from above: a height along a tilted axis moves the plan by that axis's plan.
TEST(Space_Transform, CompositionAppliesTheFirstFirstAndThePlanDropsTheHeight) {
    const Space_Transform turn = Space_Transform::rotation(std::acos(-1.0) / 2);
    const Space_Transform shift = Space_Transform::translation(1, 2, 3);
    expect_near(turn.after(shift)({1, 0, 0}), {-2, 2, 3}, "shifted, then turned");
    expect_near(shift.after(turn)({1, 0, 0}), {1, 3, 3}, "turned, then shifted");
    const Space_Transform tilted =
        object_to_world(object_axes({1, 0, 0})).after(Space_Transform::translation(0, 0, 5));
    const Plane_Transform plan = tilted.plan();
    const Plane_Point p = plan({2, 3});
    const Space_Point seen = tilted({2, 3, 0});
    EXPECT_NEAR(p.x, seen.x, 1e-12);
    EXPECT_NEAR(p.y, seen.y, 1e-12);
    EXPECT_NEAR(p.x, 5, 1e-12);
    EXPECT_NEAR(p.y, 2, 1e-12);
}

} // namespace
