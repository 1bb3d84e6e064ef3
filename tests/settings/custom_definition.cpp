/*
 * Builds a standard plotter definition in memory from a plain setup structure and reads single
 * custom items back out of it. make_definition fills the capabilities and the configuration
 * through the pointers it keeps, then returns the owning handle. held goes through items_of and
 * turns an item's typed data back into an Item, the reverse of data_of.
 */
#include "custom_definition.h"

#include <heidi/class_factory.h>

namespace {

HT_Smart_Pointer<HT_Custom_Data> data_of(const Item& item) {
    // The flag picks the stored type, which held later recognises. A boolean keeps only zero or
    // non-zero: 5 is read back as 1.
    if (item.boolean)
        return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Boolean_Custom_Data(item.value != 0));
    return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(item.value));
}

} // namespace

HT_Smart_Pointer<HT_Plotter_Definition> make_definition(const Definition_Setup& setup) {
    HT_Std_Plotter_Class_Factory factory;
    auto* definition = new HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>());
    HT_Smart_Pointer<HT_Plotter_Definition> handle(definition);
    auto* capabilities = factory.HD_Create_Plotter_Capabilities(u"", u"", u"");
    auto* configuration = factory.HD_Create_Plotter_Configuration(u"", u"", u"");
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(configuration);

    const auto rcm = capabilities->get_res_color_mem_capabilities();
    // Only the horizontal resolution varies; the vertical one stays at 300.
    rcm->add_resolution(HT_Resolution(setup.dpi_x, 300.0f));
    HT_Res_Color_Mem_Entry entry;
    entry.set_color_count(setup.colours);
    rcm->add_entry(entry);
    // Index 0 is the entry just added, so that has to come first.
    configuration->get_res_color_mem_configuration()->set_selected_entry(0);

    for (const std::u16string& key : setup.capabilities)
        capabilities->get_custom_capabilities()->add_item(
            key.c_str(), HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(0)));
    for (const Item& item : setup.items)
        configuration->get_custom_configuration()->add_item(item.key.c_str(), data_of(item));
    return handle;
}

HT_Smart_Pointer<HT_Custom_Configuration> items_of(const HT_Plotter_Definition& definition) {
    return definition.get_plotter_configuration()->get_custom_configuration();
}

std::optional<Item> held(const HT_Plotter_Definition& definition, const char16_t* key) {
    const auto item = items_of(definition)->find_item(key);
    if (!item)
        return std::nullopt;
    const auto data = item->get_data();
    if (const auto* flag = dynamic_cast<const HT_Std_Boolean_Custom_Data*>(data.get()))
        return Item{key, flag->get_value() ? 1 : 0, true};
    // The cast to a reference throws std::bad_cast if the data is neither boolean nor long.
    return Item{key, dynamic_cast<const HT_Std_Long_Custom_Data&>(*data).get_value(), false};
}
