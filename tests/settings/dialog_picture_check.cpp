#include "dialog_picture_check.h"

#include <windows.h>

#include <cairo.h>
#include <gtest/gtest.h>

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

// Dialog units at the 6 x 13 base units of the 9-point font, rounded.
int x_pixels(int units) {
    return (units * 6 + 2) / 4;
}
int y_pixels(int units) {
    return (units * 13 + 4) / 8;
}

// The swatch of a colour list at (x, y) dialog units, drawn by the driver's own owner draw into the
// selection field: 3 pixels in, the swatch 2 more.
COLORREF swatch_pixel(cairo_surface_t* picture, int x_units, int y_units) {
    return pixel(picture, x_pixels(x_units) + 10, y_pixels(y_units) + 10);
}

} // namespace

COLORREF swatch_in_picture(const std::string& path, int x_units, int y_units) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    const COLORREF colour = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS
                                ? swatch_pixel(picture, x_units, y_units)
                                : static_cast<COLORREF>(-1);
    cairo_surface_destroy(picture);
    return colour;
}

std::string dialog_picture_script(const std::string& path) {
    return "click 1001\nclick 1021\npick 250\nselect 1008 8\npicture " + path + "\nclick 2\n";
}

void expect_dialog_picture(const std::string& path, int width_units, int height_units) {
    cairo_surface_t* picture = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(picture), x_pixels(width_units) + 6);
    EXPECT_EQ(cairo_image_surface_get_height(picture), y_pixels(height_units) + 6 + 18);

    // Check box 1001 at (38, 15), its 13-pixel box a pixel below its top: ticked. 1005 at
    // (182, 15): not.
    EXPECT_GT(dark_pixels(picture, x_pixels(38) + 3, y_pixels(15) + 4, 8, 7), 4);
    EXPECT_EQ(dark_pixels(picture, x_pixels(182) + 3, y_pixels(15) + 4, 8, 7), 0);
    // List 1008 at (184, 47): its swatch is the picked grey 0x545454.
    EXPECT_EQ(swatch_pixel(picture, 184, 47), RGB(0x54, 0x54, 0x54));
    // List 1004 at (74, 46) is enabled (white behind its text), list 1006 at (74, 63) greyed
    // (the face colour).
    EXPECT_EQ(pixel(picture, x_pixels(74) + 90, y_pixels(46) + 10), RGB(255, 255, 255));
    EXPECT_EQ(pixel(picture, x_pixels(74) + 90, y_pixels(63) + 10), GetSysColor(COLOR_BTNFACE));
    cairo_surface_destroy(picture);
}
