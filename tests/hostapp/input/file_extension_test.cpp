/*
 * Checks that has_extension compares the end of a name in any case and counts the dot, so "dxf"
 * and "plan_dxf" both fail.
 */
#include "input/file_extension.h"

#include <gtest/gtest.h>

namespace {

TEST(File_Extension, TheNameEndsInItInAnyCase) {
    EXPECT_TRUE(has_extension("a/b/Plan.Dxf", ".dxf"));
    EXPECT_TRUE(has_extension(".dxf", ".dxf"));
    EXPECT_TRUE(has_extension("PAGE.PNG", ".png"));
    EXPECT_FALSE(has_extension("plan.dxf.plot", ".dxf"));
    EXPECT_FALSE(has_extension("dxf", ".dxf"));
    EXPECT_FALSE(has_extension("plan_dxf", ".dxf"));
    EXPECT_FALSE(has_extension("", ".dxf"));
}

} // namespace
