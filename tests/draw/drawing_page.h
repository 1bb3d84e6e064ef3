// A device on white paper with a small page image as begin_picture leaves it: the window W x H and
// a page image of (W + 1) x (H + 1) pixels in the format of the colour system, read back pixel by
// pixel.
#pragma once

#include <heidi/plot_status.h>
#include <heidi/rendition.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <utility>

#include "device/raster.h"

// Column, row.
using Page_Pixel = std::pair<std::int64_t, std::int64_t>;
using Pixel_Set = std::set<Page_Pixel>;

// The window of every drawing page.
constexpr LONG W = 40;
constexpr LONG H = 30;

// The pixels of a rectangle, both corners included.
Pixel_Set page_block(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

class Drawing_Page : public testing::Test {
protected:
    // A window of `width` x `height` other than W x H makes a page that crosses tile edges.
    void make_page(LONG color_system, LONG resolution = 300, LONG width = W, LONG height = H);
    // The raw page value: palette index, 32-bit pixel (bytes red, green, blue, fourth) or bit.
    std::uint32_t pixel(std::int64_t column, std::int64_t row) const;
    void set_pixel(std::int64_t column, std::int64_t row, std::uint32_t value);
    // Every pixel that is not 0.
    Pixel_Set written() const;

    RASTER_Driver device;
    HT_Rendition rendition;
    HT_Std_Plot_Status status;
};
