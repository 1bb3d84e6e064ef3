/*
 * Writes a text report about a loaded plug-in: its build, driver data, media, device variants,
 * resolutions and custom items. run_info_command loads the definition with the notes of its
 * capability file, then hands each part to one print function; the notes add what the capability
 * objects are not asked for, such as variants and value ranges. Parts that come back as null
 * pointers are left out. The print functions share the output stream, including its number format,
 * so their order matters.
 */
#include "cli/info_command.h"

#include "cli/applied_configuration.h"

#include <heidi/plotter_definition.h>

#include <heidi/plotcfg.h>

#include <filesystem>
#include <iomanip>
#include <ostream>

#include <win/text_conversion.h>

#include "cli/host_interface.h"
#include "cli/page_check.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"

namespace {

std::string utf8(const HT_String& text) {
    return win_text::utf16_to_utf8(text.c_str());
}

// Family and model are optional: each group of lines appears only when its pointer is set. The
// locale and the operating system belong to the model and go with it.
void print_meta(std::ostream& out, const HT_Meta_Capabilities& meta) {
    HT_Smart_Pointer<HT_Model> model = meta.get_model();
    HT_Smart_Pointer<HT_Family> family = meta.get_family();
    out << "driver version:   " << utf8(meta.get_driver_version()) << '\n'
        << "driver path:      " << utf8(meta.get_driver_path()) << '\n'
        << "description:      \"" << utf8(meta.get_description()) << "\"\n";
    if (family)
        out << "family:           " << utf8(family->get_descriptor()) << " / "
            << utf8(family->get_info()) << '\n';
    if (model)
        out << "model:            " << utf8(model->get_descriptor()) << " / "
            << utf8(model->get_info()) << '\n'
            << "driver locale:    " << utf8(model->get_driver_locale()) << '\n'
            << "operating system: " << utf8(model->get_operating_system()) << '\n';
}

// The device variants that print a size, as the notes of the capability file give them.
std::string variants_text(const Capability_Notes& notes, const HT_Media_Size& size) {
    // Without variants in the notes the size line gets no such column. When there are variants but
    // none prints this size, the word "variants" stands with no number after it, which tells the
    // two cases apart.
    if (notes.variants.empty())
        return "";
    std::string text = "  variants";
    for (const Device_Variant* variant : variants_printing(notes, size))
        text += " " + std::to_string(variant->id);
    return text;
}

void print_media(std::ostream& out, const HT_Media_Capabilities& media,
                 const Capability_Notes& notes) {
    out << "media sources:   ";
    for (int i = 0; i < media.get_source_count(); ++i)
        out << ' ' << utf8(media.get_source(i));
    out << '\n' << "media sizes:      " << media.get_size_count() << '\n';
    // Both settings stay on the stream after this function returns, so floating-point numbers
    // printed later are in fixed notation too, with two decimals until print_resolutions sets its
    // own precision.
    out << std::fixed << std::setprecision(2);
    for (int i = 0; i < media.get_size_count(); ++i) {
        HT_Smart_Pointer<HT_Media_Size> size = media.get_size(i);
        const HT_Printable_Area& area = size->get_printable_area();
        // One line a size: its name, then the printable area as the range of x and the range of y,
        // then the optional flag and variants.
        out << "  " << utf8(size->get_name()) << "  [" << area.min_x << " .. " << area.max_x
            << "] x [" << area.min_y << " .. " << area.max_y << "] mm"
            << (size->get_size_flag() ? "  flag" : "") << variants_text(notes, *size) << '\n';
    }
}

void print_variants(std::ostream& out, const Capability_Notes& notes) {
    if (notes.variants.empty())
        return;
    // The key is shown with the "custom." prefix that print_custom_items also puts before its
    // keys, so the reader can find the matching item there.
    out << "device variants:  " << notes.variants.size() << " (custom."
        << win_text::utf16_to_utf8(Device_Variant_Key) << ")\n";
    for (const Device_Variant& variant : notes.variants) {
        out << "  " << variant.id << ": " << printer_name(variant) << ", sheets up to "
            << widest_sheet_text(variant) << " mm across";
        // The note holds a beginning of size names; an empty one means there is nothing to
        // exclude, and the phrase is dropped.
        if (!variant.unlisted.empty())
            out << ", none beginning " << win_text::utf16_to_utf8(variant.unlisted);
        out << '\n';
    }
}

// Finds the value's type by trying the known classes in turn; a pointer dynamic_cast gives null on
// a mismatch instead of throwing. A kind that needs showing has to be added here, or it prints as
// "?". Text is quoted, so an empty value is still visible as "".
std::string value_text(const HT_Custom_Data& data) {
    if (const auto* number = dynamic_cast<const HT_Std_Long_Custom_Data*>(&data))
        return std::to_string(number->get_value());
    if (const auto* flag = dynamic_cast<const HT_Std_Boolean_Custom_Data*>(&data))
        return flag->get_value() ? "true" : "false";
    if (const auto* text = dynamic_cast<const HT_Std_String_Custom_Data*>(&data))
        return "\"" + utf8(text->get_value()) + "\"";
    return "?";
}

void print_custom_items(std::ostream& out, const HT_Custom_Capabilities& items,
                        const Capability_Notes& notes) {
    // This is the count the capabilities report; items without data are skipped below, so fewer
    // lines than this may follow.
    out << "custom items:     " << items.get_item_count() << '\n';
    for (int i = 0; i < items.get_item_count(); ++i) {
        const auto item = items.get_item(i);
        const auto data = item ? item->get_data() : HT_Smart_Pointer<HT_Custom_Data>();
        if (!data)
            continue;
        out << "  custom." << utf8(item->get_key()) << " = " << custom_kind_name(data->kind())
            << ' ' << value_text(*data);
        if (const Custom_Item_Note* note = notes.item(item->get_key().text())) {
            // The test of low stands for both bounds: a note that sets low must set high as well,
            // since both are read here. Bounds 1 and 99 print as "  (1 to 99)".
            if (note->low)
                out << "  (" << *note->low << " to " << *note->high << ")";
            if (!note->meaning.empty())
                out << "  " << note->meaning;
        }
        out << '\n';
    }
}

// Needs the plug-in's file as well as the loaded plug-in: the interface version is read from the
// libraries the file names, and is 0 when none of them is the host's. needed_libraries throws if
// the file can no longer be read. `meta` may be null, and then only the driver version is missing.
void print_build(std::ostream& out, const Loaded_Plugin& plugin, const HT_Meta_Capabilities* meta) {
    // The build name is the file name without its folder and last extension.
    out << "host interface:   " << host_interface_of(needed_libraries(plugin.path()))
        << "\nbuild:            " << std::filesystem::path(plugin.path()).stem().string();
    if (meta)
        out << ", version " << utf8(meta->get_driver_version());
    out << ", language";
    for (const std::string& language : plugin_languages(plugin.path()))
        out << ' ' << language;
    out << '\n';
}

const char* color_system_name(LONG system) {
    switch (system) {
    case 0:
        return "indexed";
    case 1:
        return "true colour";
    case 2:
        return "bitonal";
    default:
        return "unknown";
    }
}

void print_resolutions(std::ostream& out, const HT_Res_Color_Mem_Capabilities& entries) {
    out << "resolution entries: " << entries.get_entry_count() << '\n';
    for (int i = 0; i < entries.get_entry_count(); ++i) {
        HT_Smart_Pointer<HT_Res_Color_Mem_Entry> entry = entries.get_entry(i);
        // Entries do not hold their resolution but an index into the capabilities' list. If the
        // index leads to nothing, the line ends after the colours.
        HT_Smart_Pointer<HT_Resolution> resolution =
            entries.get_resolution(entry->get_resolution_index());
        out << "  " << i << ": " << color_system_name(entry->get_color_system()) << ", depth "
            << entry->get_depth() << ", colours " << entry->get_color_count();
        // Replaces the two decimals that print_media left on the stream, and stays set in turn.
        if (resolution)
            out << ", " << std::setprecision(0) << resolution->get_x() << " x "
                << resolution->get_y() << " dpi";
        out << '\n';
    }
}

} // namespace

void run_info_command(const Loaded_Plugin& plugin, std::ostream& out) {
    // Kept in a named variable for the whole function, because `definition` below is only a
    // reference into it and the notes are used until the last call.
    const Plugin_Definition loaded = load_plugin_definition(plugin);
    const HT_Plotter_Definition& definition = *loaded.definition;
    out << "plug-in:          " << plugin.path() << '\n';
    const HT_Smart_Pointer<HT_Meta_Capabilities> meta = definition.get_meta_capabilities();
    // Called even without meta capabilities, since the build lines come mostly from the file;
    // print_meta needs the object itself.
    print_build(out, plugin, meta.get());
    if (meta)
        print_meta(out, *meta);
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
    // Ends the report here, the device variants included, although those come from the notes.
    if (!capabilities)
        return;
    if (HT_Smart_Pointer<HT_Media_Capabilities> media = capabilities->get_media_capabilities())
        print_media(out, *media, loaded.notes);
    print_variants(out, loaded.notes);
    if (HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities> entries =
            capabilities->get_res_color_mem_capabilities())
        print_resolutions(out, *entries);
    if (HT_Smart_Pointer<HT_Custom_Capabilities> items = capabilities->get_custom_capabilities())
        print_custom_items(out, *items, loaded.notes);
}
