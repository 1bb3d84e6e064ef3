/*
 * Sets up a page in one of three pixel formats and reads or writes it as plain numbers, so that
 * drawing tests can compare pages without caring about the format. make_page comes first; it
 * records the colour system and window size in the device, and the accessors rely on both later. A
 * test that changes the colour system in between must restore it before reading. Columns and rows
 * are page coordinates, with row 0 at the top.
 */
#include "drawing_page.h"

#include <heidi/res_color_mem_entry.h>

#include <vector>

void Drawing_Page::make_page(LONG color_system, LONG resolution, LONG width, LONG height) {
    device.m_color_system = color_system;
    device.m_resolution = resolution;
    device.m_back_color = 0xFFFFFFFF;
    // The size and the system go both to the renderer options and to the device's own fields,
    // which have to agree.
    device.get_current_renderer_options().set_window_size(width, height);
    device.get_current_renderer_options().set_color_system(color_system);
    device.m_window_width = width;
    device.m_window_height = height;
    switch (color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color: {
        const std::vector<std::uint32_t> colours(256, 0xFF000000);
        // Coordinates run from 0 to width and height inclusive, hence one more pixel each way.
        device.m_raster.create_indexed_image(width + 1, height + 1, colours.data());
        break;
    }
    case HT_Res_Color_Mem_Entry::True_Color:
        device.m_raster.create_image(width + 1, height + 1, Raster_Buffer::Kind_32_Bit, 3);
        break;
    // Any other value gets a bitonal page; pixel() and set_pixel() fall back in the same way.
    default:
        device.m_raster.create_image(width + 1, height + 1, Raster_Buffer::Kind_1_Bit, 3);
        break;
    }
    ASSERT_NE(device.m_raster.context(), nullptr);
}

std::uint32_t Drawing_Page::pixel(std::int64_t column, std::int64_t row) const {
    const Atil::ImageContext& page = *device.m_raster.context();
    const int x = static_cast<int>(column), y = static_cast<int>(row);
    switch (device.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return page.get8(x, y);
    case HT_Res_Color_Mem_Entry::True_Color:
        return page.get32(x, y);
    default:
        return static_cast<std::uint32_t>(page.get1(x, y));
    }
}

void Drawing_Page::set_pixel(std::int64_t column, std::int64_t row, std::uint32_t value) {
    Atil::ImageContext& page = *device.m_raster.context();
    const int x = static_cast<int>(column), y = static_cast<int>(row);
    switch (device.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        page.put8(x, y, static_cast<std::uint8_t>(value));
        break;
    case HT_Res_Color_Mem_Entry::True_Color:
        page.put32(x, y, value);
        break;
    default:
        page.put1(x, y, static_cast<int>(value));
        break;
    }
}

// Collects the pixels that are not 0, so a dot of value 0 does not show up here.
Pixel_Set Drawing_Page::written() const {
    Pixel_Set pixels;
    // A page released by cancellation, or never created, counts as having nothing written.
    if (!device.m_raster.context())
        return pixels;
    for (std::int64_t row = 0; row <= device.m_window_height; ++row)
        for (std::int64_t column = 0; column <= device.m_window_width; ++column)
            if (pixel(column, row) != 0)
                pixels.insert({column, row});
    return pixels;
}

// All four bounds are inclusive: page_block(4, 0, 7, 3) holds 16 pixels.
Pixel_Set page_block(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    Pixel_Set pixels;
    for (std::int64_t row = top; row <= bottom; ++row)
        for (std::int64_t column = left; column <= right; ++column)
            pixels.insert({column, row});
    return pixels;
}
