// The dialog palette of the colour lists and the picker: made once, by the first dialog opened on
// a display with a 256-entry palette, from the system's entries, the host's colour cube and a
// grey ramp.
#include "custom_dialog_fixture.h"

#include "settings/dialog_state.h"

#include <win/gdi_surface.h>

namespace {

class Dialog_Palette_Test : public Custom_Dialog_Test {
protected:
    void TearDown() override {
        Platform_Set_Display_Palette(false);
        Custom_Dialog_Test::TearDown();
    }
};

TEST_F(Dialog_Palette_Test, CubeAndGreyRampBetweenTheSystemColours) {
    configure({});
    // A true-colour display has no palette to make one for.
    run("click 2\n");
    ASSERT_EQ(Dialog_Palette, nullptr);

    Platform_Set_Display_Palette(true);
    run("click 2\n");
    ASSERT_NE(Dialog_Palette, nullptr);
    const CPalette* first = Dialog_Palette;
    PALETTEENTRY entries[256];
    ASSERT_EQ(GetPaletteEntries(*Dialog_Palette, 0, 256, entries), 256u);
    PALETTEENTRY system[256];
    const HDC screen = CreateCompatibleDC(nullptr);
    GetSystemPaletteEntries(screen, 0, 256, system);
    DeleteDC(screen);
    for (int i : {0, 9, 246, 255}) {
        EXPECT_EQ(entries[i].peRed, system[i].peRed) << i;
        EXPECT_EQ(entries[i].peFlags, 0) << i;
    }
    // The 6 x 6 x 6 cube from entry 10, blue fastest: entry 11 is the first step of blue.
    EXPECT_EQ(entries[10].peRed + entries[10].peGreen + entries[10].peBlue, 0);
    EXPECT_EQ(entries[11].peBlue, 51);
    EXPECT_EQ(entries[225].peRed, 255);
    EXPECT_EQ(entries[225].peBlue, 255);
    EXPECT_EQ(entries[11].peFlags, PC_NOCOLLAPSE);
    // Twenty greys from 226: step i is i * 255 / 19.
    EXPECT_EQ(entries[226].peRed, 0);
    EXPECT_EQ(entries[227].peGreen, 13);
    EXPECT_EQ(entries[245].peBlue, 255);

    run("click 2\n");
    EXPECT_EQ(Dialog_Palette, first); // made once
}

} // namespace
