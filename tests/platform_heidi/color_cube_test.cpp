/*
 * Checks color cubes, grids of red, green and blue levels, and their installation into a run of
 * palette entries. An install either writes the whole cube under a new change stamp or returns
 * false and leaves the palette as it was. A cube can be valid by itself and still be refused
 * because it does not fit from its first entry.
 */
#include <heidi/color_cube.h>
#include <heidi/palette.h>

#include "census_fixture.h"

#include <limits>
#include <set>

namespace {

using Color_Cube_Test = Census_Test;

TEST_F(Color_Cube_Test, SixLevelsFromEntryOneFillEntriesOneTo216) {
    HT_Palette palette;
    // Entries 0 and 217 border the run of 6 * 6 * 6 = 216 colors starting at 1, so a write one
    // place too far on either side would change them.
    palette.set_entry(0, 0xFF123456);
    palette.set_entry(217, 0xFF654321);
    HT_Color_Cube cube(HT_Int_RGB(6, 6, 6), 1.0f, 1);
    ASSERT_TRUE(cube.validate());
    ASSERT_TRUE(palette.install(cube));

    EXPECT_EQ(palette.get_entry(0), 0xFF123456u);
    EXPECT_EQ(palette.get_entry(217), 0xFF654321u);
    EXPECT_EQ(palette.get_entry(1), 0xFF000000u);
    EXPECT_EQ(palette.get_entry(216), 0xFFFFFFFFu);
    std::set<DWORD> colors;
    for (int i = 1; i <= 216; ++i) {
        DWORD color = palette.get_entry(i);
        EXPECT_EQ(color >> 24, 0xFFu) << i;
        // Six levels leave five steps, 255 / 5 = 51, so each channel is a multiple of 51.
        for (int shift : {0, 8, 16})
            EXPECT_EQ((color >> shift & 0xFF) % 51, 0u) << i;
        EXPECT_EQ(palette.get_use_count(i), 1) << i;
        colors.insert(color);
    }
    EXPECT_EQ(colors.size(), 216u);
    EXPECT_EQ(palette.get_use_count(0), 1);
}

TEST_F(Color_Cube_Test, InstallGivesOneNewStamp) {
    HT_Palette palette;
    palette.set_entry(0, 0);
    unsigned long before = palette.get_change_stamp();
    // This handle shares the body until the install, which must give the palette a body of its
    // own: the old stamp and the unset entry 7 stay visible here, while the palette has white in
    // its eighth and last cube entry.
    HT_Palette shared = palette;
    ASSERT_TRUE(palette.install(HT_Color_Cube(HT_Int_RGB(2, 2, 2), 1.0f, 0)));
    EXPECT_GT(palette.get_change_stamp(), before);
    EXPECT_EQ(shared.get_change_stamp(), before);
    EXPECT_EQ(shared.get_entry(7), 0u);
    EXPECT_EQ(palette.get_entry(7), 0xFFFFFFFFu);
}

// The last field tells whether the cube passes its own check; where it is true, only the placement
// is at fault.
struct Bad_Cube {
    const char* why;
    HT_Int_RGB levels;
    float factor;
    int first;
    bool validates;
};

void PrintTo(const Bad_Cube& cube, std::ostream* out) {
    *out << cube.why;
}

class Refused_Cube : public Census_Test, public ::testing::WithParamInterface<Bad_Cube> {};

TEST_P(Refused_Cube, InstallReturnsFalseAndLeavesThePalette) {
    const Bad_Cube& bad = GetParam();
    HT_Color_Cube cube(bad.levels, bad.factor, bad.first);
    EXPECT_EQ(cube.validate(), bad.validates);
    HT_Palette palette;
    palette.set_entry(255, 0xFFABCDEF);
    unsigned long stamp = palette.get_change_stamp();
    EXPECT_FALSE(palette.install(cube));
    EXPECT_EQ(palette.get_entry(255), 0xFFABCDEFu);
    EXPECT_EQ(palette.get_use_count(255), 1);
    EXPECT_EQ(palette.get_change_stamp(), stamp);
}

// From entry 41 the last of 216 colors would land on 256, one past the end. From 0x7FFFFFFF,
// adding any offset would overflow a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Cubes, Refused_Cube,
    ::testing::Values(Bad_Cube{"one level", HT_Int_RGB(1, 6, 6), 1.0f, 1, false},
                      Bad_Cube{"negative levels", HT_Int_RGB(6, -6, 6), 1.0f, 1, false},
                      Bad_Cube{"too many colours", HT_Int_RGB(7, 7, 7), 1.0f, 0, false},
                      // Each level alone is valid; only their product is too large (and would
                      // overflow in 32 bits were it not computed wider).
                      Bad_Cube{"huge product", HT_Int_RGB(256, 256, 256), 1.0f, 0, false},
                      Bad_Cube{"zero factor", HT_Int_RGB(6, 6, 6), 0.0f, 1, false},
                      Bad_Cube{"nan factor", HT_Int_RGB(6, 6, 6),
                               std::numeric_limits<float>::quiet_NaN(), 1, false},
                      Bad_Cube{"negative first entry", HT_Int_RGB(6, 6, 6), 1.0f, -1, false},
                      Bad_Cube{"does not fit from 41", HT_Int_RGB(6, 6, 6), 1.0f, 41, true},
                      Bad_Cube{"first entry far out", HT_Int_RGB(2, 2, 2), 1.0f, 0x7FFFFFFF, true}),
    [](const auto& info) {
        // GoogleTest allows no spaces in parameter names, so "one level" becomes "one_level".
        std::string name = info.param.why;
        for (char& c : name)
            if (c == ' ')
                c = '_';
        return name;
    });

TEST_F(Color_Cube_Test, LastFittingPlacementIsAccepted) {
    HT_Palette palette;
    // 40 + 216 - 1 = 255, the last entry.
    ASSERT_TRUE(palette.install(HT_Color_Cube(HT_Int_RGB(6, 6, 6), 1.0f, 40)));
    EXPECT_EQ(palette.get_entry(255), 0xFFFFFFFFu);
    EXPECT_EQ(palette.get_use_count(39), 0);
}

TEST_F(Color_Cube_Test, FactorScalesTheRampAndSaturates) {
    HT_Color_Cube half(HT_Int_RGB(2, 2, 2), 0.5f, 0);
    // 255 * 0.5 = 127.5, which rounds up to 128, or 0x80.
    EXPECT_EQ(half.get_color(7), 0xFF808080u);
    HT_Color_Cube strong(HT_Int_RGB(3, 3, 3), 4.0f, 0);
    // Blue varies fastest, so index 1 is the middle blue level: 127.5 * 4 = 510, held at 255.
    // Valid indexes run from 0 to 26, and others give 0.
    EXPECT_EQ(strong.get_color(1), 0xFF0000FFu);
    EXPECT_EQ(strong.get_color(-1), 0u);
    EXPECT_EQ(strong.get_color(27), 0u);
}

} // namespace
