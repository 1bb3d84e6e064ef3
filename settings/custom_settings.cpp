/*
 * Copies custom items of a plot configuration into plain fields and back. read_custom_settings
 * looks each item up by key and keeps its handle in the settings, and write_custom_settings later
 * writes through those handles without searching again. The tuning values are the exception: they
 * go into the shared Current_Tuning, and their keys depend on the print mode.
 * write_other_mode_tuning serves the mode that is not current and takes its values from the
 * caller's entry. An item that does not exist has an empty handle, which the writers skip.
 */
#include "custom_settings.h"

#include "advanced_settings.h"
#include "device/custom_values.h"
#include "device/selected_entry.h"

#include <optional>
#include <string>

namespace {

// Pairs an item's name with the Tuning_Entry field it fills, so that one loop can read or write
// all ten through the member pointer.
struct Tuning_Item {
    const WCHAR* name;
    LONG Tuning_Entry::*value;
    LONG dialog_default;
};

constexpr Tuning_Item Tuning_Items[Tuning_Item_Count] = {
    {u"GammaMode", &Tuning_Entry::gamma, 0},
    {u"BothSideProcess", &Tuning_Entry::bothway, 0},
    {u"RollTensionMode", &Tuning_Entry::rolltension, 0},
    {u"FeedOffset", &Tuning_Entry::feedoffset, 0},
    {u"InkDensity", &Tuning_Entry::inkdensity, 0},
    {u"InkDensity2", &Tuning_Entry::inkdensity2, 0},
    {u"PageDryingTime", &Tuning_Entry::pagedrying, 0},
    {u"PaperThick", &Tuning_Entry::paperthick, 1},
    {u"VacuumIndex", &Tuning_Entry::vacuum, 0},
    {u"PlatenGapMode", &Tuning_Entry::gap, 0},
};

// OK writes these two among the other items, the rest of the tuning items after them.
constexpr int Gamma_Item = 0;
// These positions index both Tuning_Items and Item_Handles::tuning, so a change of the table's
// order has to be followed here.
constexpr int Both_Side_Item = 1;
constexpr int First_Later_Tuning_Item = 2;

constexpr const WCHAR* Convert_Keys[3] = {u"RASTER_ConvertColor1", u"RASTER_ConvertColor2",
                                          u"RASTER_ConvertColor3"};
constexpr const WCHAR* Compare_Keys[3] = {u"RASTER_RGB_Compare1_IndexColor",
                                          u"RASTER_RGB_Compare2_IndexColor",
                                          u"RASTER_RGB_Compare3_IndexColor"};
constexpr const WCHAR* Swap_Keys[3] = {
    u"RASTER_RGB_Swap1_IndexColor", u"RASTER_RGB_Swap2_IndexColor", u"RASTER_RGB_Swap3_IndexColor"};

// GammaMode becomes GammaMode_Speed in speed mode and GammaMode_Quality otherwise.
std::u16string tuning_key(const Tuning_Item& item, bool speed_mode) {
    return std::u16string(item.name) + (speed_mode ? u"_Speed" : u"_Quality");
}

// Either pointer stays null when the definition lacks that part; find_item then yields an empty
// handle for every key.
struct Item_Sources {
    HT_Smart_Pointer<HT_Custom_Capabilities> capabilities;
    HT_Smart_Pointer<HT_Custom_Configuration> configuration;
};

Item_Sources item_sources(const HT_Plotter_Definition& definition) {
    Item_Sources sources;
    if (const auto capabilities = definition.get_plotter_capabilities())
        sources.capabilities = capabilities->get_custom_capabilities();
    if (const auto configuration = definition.get_plotter_configuration())
        sources.configuration = configuration->get_custom_configuration();
    return sources;
}

Custom_Item_Handle find_item(const HT_Custom_Item_Set* items, const WCHAR* key) {
    return items ? items->find_item(key) : Custom_Item_Handle();
}

// Group A: the field keeps its value when the item is absent.
template <class Field>
void read_substitution_item(const Item_Sources& sources, const WCHAR* key,
                            Custom_Item_Handle& handle, Field& field) {
    // The handle is kept even when the item yields no number, so a later write still reaches it.
    // For the bool fields, any non-zero number reads as true.
    handle = find_item(sources.configuration.get(), key);
    if (const std::optional<LONG> value = custom_item_long(handle))
        field = static_cast<Field>(*value);
}

// Group B.
LONG read_setting(const Item_Sources& sources, const WCHAR* key, Custom_Item_Handle& handle,
                  LONG dialog_default) {
    // Looked up ahead of the capability test because the handle is needed for writing even when
    // the default is returned.
    handle = find_item(sources.configuration.get(), key);
    if (!find_item(sources.capabilities.get(), key))
        return dialog_default;
    return custom_item_long(handle).value_or(dialog_default);
}

void read_color_output(Custom_Settings& settings, const HT_Plotter_Definition& definition) {
    const Selected_Entry selected = selected_entry(&definition);
    // Without a selected entry the count is 0, which makes the output monochrome; without a
    // resolution both values are 0, which speed_mode treats as quality.
    const LONG colours = selected.entry ? selected.entry->get_color_count() : 0;
    settings.color_output = colours == 4 || colours == 256;
    settings.resolution[0] = selected.resolution ? selected.resolution->get_x() : 0.0f;
    settings.resolution[1] = selected.resolution ? selected.resolution->get_y() : 0.0f;
}

void read_substitution_items(Custom_Settings& settings, const Item_Sources& sources) {
    auto& items = settings.items;
    for (int n = 0; n < 3; ++n)
        read_substitution_item(sources, Compare_Keys[n], items.compare_color[n],
                               settings.compare_color[n]);
    for (int n = 0; n < 3; ++n)
        read_substitution_item(sources, Swap_Keys[n], items.swap_color[n], settings.swap_color[n]);
    read_substitution_item(sources, u"RASTER_ChangeColor", items.change_color,
                           settings.change_color);
    read_substitution_item(sources, u"RASTER_Draw2Black", items.draw_to_black,
                           settings.draw_to_black);
    for (int n = 0; n < 3; ++n)
        read_substitution_item(sources, Convert_Keys[n], items.convert_color[n],
                               settings.convert_color[n]);
}

void read_printer_items(Custom_Settings& settings, const Item_Sources& sources) {
    auto& items = settings.items;
    settings.device_id = read_setting(sources, u"Device_ID", items.device_id, 0);
    settings.cartrige_opt = read_setting(sources, u"CartrigeOpt", items.cartrige_opt, 0);
    settings.color4_mode = read_setting(sources, u"Color4Mode", items.color4_mode, 0);
    // Both keys share one handle, so only the item of the current colour output is read and later
    // written. With 256 colours this is PaperKindMode_mk_color, and PaperKindMode_mk_mono stays
    // untouched.
    const bool colour = settings.color_output;
    settings.media_index_mk =
        read_setting(sources, colour ? u"PaperKindMode_mk_color" : u"PaperKindMode_mk_mono",
                     items.media_index_mk, 0);
    settings.media_index_pk =
        read_setting(sources, colour ? u"PaperKindMode_pk_color" : u"PaperKindMode_pk_mono",
                     items.media_index_pk, 0);
    settings.color_correct_mode =
        read_setting(sources, u"ColorCorrectMode", items.color_correct_mode, 0);
}

void read_tuning_items(Custom_Settings& settings, const Item_Sources& sources) {
    for (int n = 0; n < Tuning_Item_Count; ++n) {
        const Tuning_Item& item = Tuning_Items[n];
        // Replaces the value in the shared Current_Tuning: an item that is absent or not offered
        // puts its default there, 1 for PaperThick, and does not leave the former value.
        Current_Tuning.*item.value =
            read_setting(sources, tuning_key(item, settings.speed_mode()).c_str(),
                         settings.items.tuning[n], item.dialog_default);
    }
}

// The driver hands every item a fresh value object.
void write_long(const Custom_Item_Handle& item, LONG value) {
    if (item)
        item->set_data(HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(value)));
}

void write_flag(const Custom_Item_Handle& item, bool value) {
    if (item)
        item->set_data(HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Boolean_Custom_Data(value)));
}

void write_tuning_item(const Custom_Item_Handle& item, int n) {
    write_long(item, Current_Tuning.*Tuning_Items[n].value);
}

} // namespace

void read_custom_settings(Custom_Settings& settings, const HT_Plotter_Definition& definition) {
    const Item_Sources sources = item_sources(definition);
    // Has to come first: the media keys depend on color_output and the tuning keys on the
    // resolution, both set here.
    read_color_output(settings, definition);
    read_substitution_items(settings, sources);
    read_printer_items(settings, sources);
    read_tuning_items(settings, sources);
}

// The tuning handles belong to the mode that was current at reading, so Current_Tuning must still
// hold that mode's values when this runs.
void write_custom_settings(const Custom_Settings& settings) {
    const auto& items = settings.items;
    for (int n = 0; n < 3; ++n)
        write_long(items.compare_color[n], settings.compare_color[n]);
    for (int n = 0; n < 3; ++n)
        write_long(items.swap_color[n], settings.swap_color[n]);
    write_flag(items.change_color, settings.change_color);
    write_flag(items.draw_to_black, settings.draw_to_black);
    for (int n = 0; n < 3; ++n)
        write_flag(items.convert_color[n], settings.convert_color[n]);
    write_long(items.device_id, settings.device_id);
    write_long(items.media_index_mk, settings.media_index_mk);
    write_long(items.media_index_pk, settings.media_index_pk);
    write_tuning_item(items.tuning[Gamma_Item], Gamma_Item);
    write_long(items.color_correct_mode, settings.color_correct_mode);
    write_tuning_item(items.tuning[Both_Side_Item], Both_Side_Item);
    write_long(items.cartrige_opt, settings.cartrige_opt);
    write_long(items.color4_mode, settings.color4_mode);
    // Items 0 and 1 are already written above, which leaves 2 to 9, RollTensionMode to
    // PlatenGapMode.
    for (int n = First_Later_Tuning_Item; n < Tuning_Item_Count; ++n)
        write_tuning_item(items.tuning[n], n);
}

void write_other_mode_tuning(const Custom_Settings& settings,
                             const HT_Plotter_Definition& definition, const Tuning_Entry& entry) {
    const Item_Sources sources = item_sources(definition);
    for (const Tuning_Item& item : Tuning_Items) {
        // The negated mode picks the other set of keys: at 300 dpi the entry goes into
        // GammaMode_Quality and its fellows, and the handles kept in settings are not used.
        const std::u16string key = tuning_key(item, !settings.speed_mode());
        write_long(find_item(sources.configuration.get(), key.c_str()), entry.*item.value);
    }
}
