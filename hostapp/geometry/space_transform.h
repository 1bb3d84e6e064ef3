// An affine map of space: an entity's own plane set into the drawing, a block's insertion into
// its parent in all three axes, and their compositions; what a plot of the top view shows of a
// map is its plan, the plane map that drops the height.
#pragma once

#include "geometry/plane_transform.h"

struct Space_Point {
    double x = 0;
    double y = 0;
    double z = 0;
};

struct Space_Transform {
    // Row i gives coordinate i of the image: m[i][0] x + m[i][1] y + m[i][2] z + m[i][3].
    double m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

    Space_Point operator()(Space_Point p) const {
        double image[3];
        for (int i = 0; i < 3; ++i)
            image[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + m[i][3];
        return {image[0], image[1], image[2]};
    }

    // This map after `first`.
    Space_Transform after(const Space_Transform& first) const {
        Space_Transform product;
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j) {
                double sum = j == 3 ? m[i][3] : 0;
                for (int k = 0; k < 3; ++k)
                    sum += m[i][k] * first.m[k][j];
                product.m[i][j] = sum;
            }
        return product;
    }

    // Where the points of the plane z = 0 land on the plan (x and y) of the image.
    Plane_Transform plan() const { return {m[0][0], m[1][0], m[0][1], m[1][1], m[0][3], m[1][3]}; }

    static Space_Transform translation(double x, double y, double z) {
        Space_Transform t;
        t.m[0][3] = x;
        t.m[1][3] = y;
        t.m[2][3] = z;
        return t;
    }
    static Space_Transform scaling(double x, double y, double z) {
        Space_Transform t;
        t.m[0][0] = x;
        t.m[1][1] = y;
        t.m[2][2] = z;
        return t;
    }
    // Counter-clockwise about the z axis, seen from above.
    static Space_Transform rotation(double radians) {
        const double cos = std::cos(radians), sin = std::sin(radians);
        Space_Transform t;
        t.m[0][0] = cos;
        t.m[0][1] = -sin;
        t.m[1][0] = sin;
        t.m[1][1] = cos;
        return t;
    }
};
