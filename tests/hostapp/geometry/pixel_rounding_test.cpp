/*
 * Holds nearest_pixel to the result of std::lround cast to LONG, first on a fixed list of awkward
 * values, then on seeded random halves and the doubles beside them.
 */
#include "geometry/pixel_rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

// Halves, the numbers next to them (which the shift rounds twice), and what does not fit.
TEST(Nearest_Pixel, RoundsAsTheLibraryDoes) {
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            1.5,
                            -1.5,
                            2.5,
                            -2.5,
                            0.49999999999999994,
                            -0.49999999999999994,
                            2.5000000000000004,
                            -2.5000000000000004,
                            123456.49999999999,
                            2147483645.5,
                            -2147483645.5,
                            -2147483647.5,
                            1e300,
                            -1e300,
                            std::numeric_limits<double>::quiet_NaN()};
    for (const double v : cases)
        EXPECT_EQ(nearest_pixel(v), static_cast<LONG>(std::lround(v))) << v;
}

TEST(Nearest_Pixel, RoundsRandomHalvesAndTheirNeighboursAsTheLibraryDoes) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> place(-1e6, 1e6);
    for (int i = 0; i < 100000; ++i) {
        // Adding 0.5 to a whole number this small is exact, so each value is a true tie, which
        // lround takes away from zero. A draw of -3.2 gives -3.5, expected as -4; its neighbour
        // above gives -3 and the one below -4. The nextafter targets lie outside the drawn range,
        // so they always step one up and one down.
        const double half = std::floor(place(random)) + 0.5;
        for (const double v : {half, std::nextafter(half, 1e9), std::nextafter(half, -1e9)})
            ASSERT_EQ(nearest_pixel(v), static_cast<LONG>(std::lround(v))) << v;
    }
}

} // namespace
