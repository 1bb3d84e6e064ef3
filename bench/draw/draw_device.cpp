#include "draw_device.h"

#include <heidi/class_factory.h>
#include <heidi/custom_data.h>
#include <heidi/plotter_definition.h>
#include <heidi/res_color_mem_entry.h>

#include <cstdint>

namespace {

constexpr char16_t Size_Name[] = u"ISO_A1_(594.00_x_841.00_mm)";
constexpr LONG White_Paper = 0x00FFFFFF;

void add_media(HT_Plotter_Capabilities& capabilities, HT_Plotter_Configuration& configuration,
               const Sheet& sheet) {
    HT_Media_Size size;
    size.set_name(Size_Name);
    size.set_printable_area(HT_Printable_Area{0.0f, sheet.width_mm, 0.0f, sheet.height_mm});
    HT_Media_Name name;
    name.set_name(Size_Name);
    name.set_property(true); // millimetres, scaled with the resolution
    const auto media = capabilities.get_media_capabilities();
    media->add_size(size);
    media->add_name(name);
    media->set_default_name_index(0);
    configuration.get_media_configuration()->select_size(size);
}

void add_res_color_mem(HT_Plotter_Capabilities& capabilities,
                       HT_Plotter_Configuration& configuration, const Sheet& sheet) {
    const auto rcm = capabilities.get_res_color_mem_capabilities();
    rcm->add_resolution(HT_Resolution(sheet.dots_per_inch, sheet.dots_per_inch));
    HT_Res_Color_Mem_Entry entry;
    entry.set_color_system(sheet.color_system);
    entry.set_resolution_index(0);
    rcm->add_entry(entry);
    const auto selection = configuration.get_res_color_mem_configuration();
    selection->set_selected_entry(0);
    selection->set_selected_resolution(0);
}

HT_Smart_Pointer<HT_Plotter_Definition> make_definition(const Sheet& sheet) {
    HT_Std_Plotter_Class_Factory factory;
    auto* source = new HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>());
    HT_Smart_Pointer<HT_Plotter_Definition> handle(source);
    source->set_meta_capabilities(new HT_Meta_Capabilities);
    auto* capabilities = factory.HD_Create_Plotter_Capabilities(u"", u"", u"");
    auto* configuration = factory.HD_Create_Plotter_Configuration(u"", u"", u"");
    source->set_plotter_capabilities(capabilities);
    source->set_plotter_configuration(configuration);
    add_media(*capabilities, *configuration, sheet);
    add_res_color_mem(*capabilities, *configuration, sheet);
    configuration->get_custom_configuration()->add_item(
        u"RASTER_RGB_Back_Color",
        HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(White_Paper)));
    HT_Shoebox shoebox;
    source->set_shoebox(&shoebox);
    return handle;
}

// The page image keeps palette colours with red in the low byte.
std::uint32_t page_colour_of(DWORD host_colour) {
    return (host_colour & 0xFF00FF00u) | ((host_colour >> 16) & 0xFFu) |
           ((host_colour & 0xFFu) << 16);
}

void create_page(RASTER_Driver& driver) {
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
    default:
        driver.m_raster.create_image(width, height, Raster_Buffer::Kind_1_Bit, 3);
        break;
    }
}

} // namespace

Draw_Device::Draw_Device(const Sheet& sheet) {
    m_driver.set_error_handler(HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler));
    m_driver.set_plotter_definition(make_definition(sheet));
    m_driver.establish_configuration();
    m_driver.m_plot_status = &m_status;
    create_page(m_driver);
}

int page_bits(LONG color_system) {
    switch (color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return 8;
    case HT_Res_Color_Mem_Entry::True_Color:
        return 32;
    default:
        return 1;
    }
}

HT_Rendition drawing_rendition() {
    HT_Rendition rendition;
    rendition.set_color(0xFF000000);
    rendition.set_color_index(1);
    return rendition;
}
