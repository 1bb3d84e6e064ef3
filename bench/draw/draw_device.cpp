/*
 * Builds a device ready for drawing without running a whole picture. The sheet becomes a plotter
 * definition, the driver is configured from it, and the colour conversion and page image are then
 * prepared from the driver's own fields. The steps depend on each other in that order, since the
 * page takes its size, kind and palette from the configured driver.
 */
#include "draw_device.h"

#include "source_definition.h"

#include "device/color_substitution.h"

#include <heidi/res_color_mem_entry.h>

#include <cstdint>

namespace {

// Colours here have red in the low byte, so Mid below is red 0x33, green 0x66 and blue 0x99.
constexpr LONG White_Paper = 0x00FFFFFF;

// Colours of the indexed palette's cube, red in the low byte: red, green, blue and a mid colour.
constexpr LONG Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Mid = 0x996633;

// Yields ten items: one switch, then three per rule. For k = 0 the names carry the digit 1 and the
// rule turns Red into Blue. Mid is both the result of the second rule and the source of the third.
std::vector<Item> substitution_items() {
    const LONG rules[3][2] = {{Red, Blue}, {Green, Mid}, {Mid, Red}};
    std::vector<Item> items{bool_item(u"RASTER_ChangeColor", true)};
    for (int k = 0; k < 3; ++k) {
        const std::u16string n(1, static_cast<char16_t>(u'1' + k));
        items.push_back({u"RASTER_ConvertColor" + n, 1, true});
        items.push_back({u"RASTER_RGB_Compare" + n + u"_IndexColor", rules[k][0], false});
        items.push_back({u"RASTER_RGB_Swap" + n + u"_IndexColor", rules[k][1], false});
    }
    return items;
}

HT_Smart_Pointer<HT_Plotter_Definition> make_definition(const Sheet& sheet) {
    Page_Setup page;
    page.area = HT_Printable_Area{0.0f, sheet.width_mm, 0.0f, sheet.height_mm};
    page.dpi_x = page.dpi_y = sheet.dots_per_inch;
    page.color_system = sheet.color_system;
    std::vector<Item> items{long_item(u"RASTER_RGB_Back_Color", White_Paper)};
    if (sheet.substitutes) {
        const std::vector<Item> rules = substitution_items();
        items.insert(items.end(), rules.begin(), rules.end());
    }
    return make_source(page, items);
}

// The picture's colour conversion as the start of a picture prepares it.
void prepare_conversion(RASTER_Driver& driver) {
    // Old indices are cleared first. An indexed page then needs its band colour table built before
    // the indices are looked up, and the image conversion is derived last, from the driver as
    // these steps leave it.
    reset_conversion_indices(driver);
    if (driver.m_color_system == HT_Res_Color_Mem_Entry::Indexed_Color) {
        build_band_color_table(driver, false);
        find_conversion_indices(driver);
    }
    driver.m_image_conversion = image_conversion_of(driver);
}

// The page image keeps palette colours with red in the low byte.
std::uint32_t page_colour_of(DWORD host_colour) {
    // Swaps the first and third bytes and leaves the other two alone: 0xFF336699 becomes
    // 0xFF996633.
    return (host_colour & 0xFF00FF00u) | ((host_colour >> 16) & 0xFFu) |
           ((host_colour & 0xFFu) << 16);
}

void create_page(RASTER_Driver& driver) {
    // The window fields hold the last column and row, counted from 0, so the pixel count is one
    // more.
    const int width = driver.m_window_width + 1;
    const int height = driver.m_window_height + 1;
    switch (driver.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color: {
        std::uint32_t colours[HT_Palette::Entry_Count];
        for (int i = 0; i < HT_Palette::Entry_Count; ++i)
            colours[i] = page_colour_of(driver.m_palette.get_entry(i));
        driver.m_raster.create_indexed_image(width, height, colours);
        break;
    }
    case HT_Res_Color_Mem_Entry::True_Color:
        driver.m_raster.create_image(width, height, Raster_Buffer::Kind_32_Bit, 3);
        break;
    // Any colour system other than the two above gets a 1-bit page.
    default:
        driver.m_raster.create_image(width, height, Raster_Buffer::Kind_1_Bit, 3);
        break;
    }
}

} // namespace

// The driver keeps a pointer to m_status. That member is declared before m_driver, so it is
// destroyed after it and the pointer stays valid for the driver's whole life.
Draw_Device::Draw_Device(const Sheet& sheet) {
    m_driver.set_error_handler(HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler));
    m_driver.set_plotter_definition(make_definition(sheet));
    m_driver.establish_configuration();
    m_driver.m_plot_status = &m_status;
    prepare_conversion(m_driver);
    create_page(m_driver);
}

// Sets both a colour and a palette index, so one rendition serves true colour and indexed pages
// alike.
HT_Rendition drawing_rendition() {
    HT_Rendition rendition;
    rendition.set_color(0xFF000000);
    rendition.set_color_index(1);
    return rendition;
}
