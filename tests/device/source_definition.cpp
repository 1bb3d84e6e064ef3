/*
 * Builds a plotter definition from a Page_Setup and a list of items, as input for tests.
 * make_source creates the definition, attaches a capabilities and a configuration object made by
 * the standard class factory, and then has three helpers fill that pair in place. The media and
 * resolution helpers write to both objects, since the configuration selects among what the
 * capabilities offer; the item helper writes to the configuration alone.
 */
#include "source_definition.h"

#include <heidi/class_factory.h>

namespace {

// The size that joins the capabilities is the same object the configuration then selects, and the
// media name shares its text, so a lookup by name finds the two sides in agreement.
void add_media(HT_Plotter_Capabilities& capabilities, HT_Plotter_Configuration& configuration,
               const Page_Setup& page) {
    HT_Media_Size size;
    size.set_name(page.size_name);
    size.set_printable_area(page.area);
    HT_Media_Name name;
    name.set_name(page.size_name);
    name.set_property(page.scaled);
    const auto media = capabilities.get_media_capabilities();
    media->add_size(size);
    media->add_name(name);
    media->set_default_name_index(0);
    configuration.get_media_configuration()->select_size(size);
}

// The selected entry is the second one, with the second resolution, so that a lookup that takes
// the first of either reads the wrong values.
void add_res_color_mem(HT_Plotter_Capabilities& capabilities,
                       HT_Plotter_Configuration& configuration, const Page_Setup& page) {
    const auto rcm = capabilities.get_res_color_mem_capabilities();
    rcm->add_resolution(HT_Resolution(72.0f, 72.0f));
    rcm->add_resolution(HT_Resolution(page.dpi_x, page.dpi_y));
    HT_Res_Color_Mem_Entry decoy;
    decoy.set_color_system(HT_Res_Color_Mem_Entry::True_Color);
    decoy.set_resolution_index(0);
    rcm->add_entry(decoy);
    HT_Res_Color_Mem_Entry entry;
    entry.set_color_system(page.color_system);
    entry.set_depth(page.depth);
    // Index 1 is the page's own resolution, because the 72 x 72 one was added before it.
    entry.set_resolution_index(1);
    rcm->add_entry(entry);
    const auto selection = configuration.get_res_color_mem_configuration();
    selection->set_selected_entry(1);
    selection->set_selected_resolution(1);
}

void add_items(HT_Plotter_Configuration& configuration, const std::vector<Item>& items) {
    const auto custom = configuration.get_custom_configuration();
    for (const Item& item : items) {
        // The two arms create different classes, so one is cast to the common base to give the
        // conditional a single type. A boolean item's value counts as true when it is not 0.
        HT_Custom_Data* data =
            item.boolean
                ? static_cast<HT_Custom_Data*>(new HT_Std_Boolean_Custom_Data(item.value != 0))
                : new HT_Std_Long_Custom_Data(item.value);
        custom->add_item(item.key.c_str(), HT_Smart_Pointer<HT_Custom_Data>(data));
    }
}

} // namespace

HT_Smart_Pointer<HT_Plotter_Definition> make_source(const Page_Setup& page,
                                                    const std::vector<Item>& items) {
    HT_Std_Plotter_Class_Factory factory;
    auto* source = new HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>());
    HT_Smart_Pointer<HT_Plotter_Definition> handle(source);
    source->set_meta_capabilities(new HT_Meta_Capabilities);
    auto* capabilities = factory.HD_Create_Plotter_Capabilities(u"", u"", u"");
    auto* configuration = factory.HD_Create_Plotter_Configuration(u"", u"", u"");
    source->set_plotter_capabilities(capabilities);
    source->set_plotter_configuration(configuration);
    add_media(*capabilities, *configuration, page);
    add_res_color_mem(*capabilities, *configuration, page);
    add_items(*configuration, items);
    HT_Shoebox shoebox;
    source->set_shoebox(&shoebox);
    return handle;
}
