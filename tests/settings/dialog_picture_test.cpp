// The picture of the custom properties dialog after the user switched conversion on, enabled the
// first rule and picked a print colour: controls at their template places, drawn as they stand.
#include "custom_dialog_fixture.h"

#include <cairo.h>

#include <cstdint>

namespace {

// The client area starts below the picture's frame and caption bar.
constexpr int Client_X = 3;
constexpr int Client_Y = 21;

COLORREF pixel(cairo_surface_t* picture, int x, int y) {
    const unsigned char* row = cairo_image_surface_get_data(picture) +
                               (Client_Y + y) * cairo_image_surface_get_stride(picture);
    const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[Client_X + x];
    return RGB(argb >> 16 & 0xFF, argb >> 8 & 0xFF, argb & 0xFF);
}

int dark_pixels(cairo_surface_t* picture, int x, int y, int width, int height) {
    int count = 0;
    for (int j = y; j < y + height; ++j) {
        for (int i = x; i < x + width; ++i) {
            const COLORREF c = pixel(picture, i, j);
            count += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
        }
    }
    return count;
}

class Dialog_Picture : public Custom_Dialog_Test {};

TEST_F(Dialog_Picture, ShowsTheTickThePickedSwatchAndTheGreyedLists) {
    configure({});
    const std::string path = (folder / "dialog.png").string();
    run("click 1001\nclick 1021\npick 250\nselect 1008 8\npicture " + path + "\nclick 2\n");
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    // 338 x 241 dialog units at 6 x 13 base units, in its frame.
    EXPECT_EQ(cairo_image_surface_get_width(picture), 507 + 6);
    EXPECT_EQ(cairo_image_surface_get_height(picture), 392 + 6 + 18);

    // Check box 1001 at (57, 24), its box a pixel lower: ticked. 1005 at (273, 24): not.
    EXPECT_GT(dark_pixels(picture, 57 + 3, 25 + 3, 8, 7), 4);
    EXPECT_EQ(dark_pixels(picture, 273 + 3, 25 + 3, 8, 7), 0);
    // List 1008 at (276, 76): its swatch, drawn by the driver's own owner draw, is the picked
    // grey 0x545454.
    EXPECT_EQ(pixel(picture, 276 + 3 + 2 + 5, 76 + 3 + 2 + 5), RGB(0x54, 0x54, 0x54));
    // List 1004 at (111, 75) is enabled (white behind its text), list 1006 at (111, 102) greyed
    // (the face colour).
    EXPECT_EQ(pixel(picture, 111 + 90, 75 + 10), RGB(255, 255, 255));
    EXPECT_EQ(pixel(picture, 111 + 90, 102 + 10), GetSysColor(COLOR_BTNFACE));
    cairo_surface_destroy(picture);
}

} // namespace
