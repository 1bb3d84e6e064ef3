#include "cli/info_command.h"

#include <heidi/plotter_definition.h>

#include <iomanip>
#include <ostream>

#include <win/text_conversion.h>

#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"

namespace {

std::string utf8(const HT_String& text) {
    return win_text::utf16_to_utf8(text.c_str());
}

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

void print_media(std::ostream& out, const HT_Media_Capabilities& media) {
    out << "media sources:   ";
    for (int i = 0; i < media.get_source_count(); ++i)
        out << ' ' << utf8(media.get_source(i));
    out << '\n' << "media sizes:      " << media.get_size_count() << '\n';
    out << std::fixed << std::setprecision(2);
    for (int i = 0; i < media.get_size_count(); ++i) {
        HT_Smart_Pointer<HT_Media_Size> size = media.get_size(i);
        const HT_Printable_Area& area = size->get_printable_area();
        out << "  " << utf8(size->get_name()) << "  [" << area.min_x << " .. " << area.max_x
            << "] x [" << area.min_y << " .. " << area.max_y << "] mm"
            << (size->get_size_flag() ? "  flag" : "") << '\n';
    }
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
        HT_Smart_Pointer<HT_Resolution> resolution =
            entries.get_resolution(entry->get_resolution_index());
        out << "  " << i << ": " << color_system_name(entry->get_color_system()) << ", depth "
            << entry->get_depth() << ", colours " << entry->get_color_count();
        if (resolution)
            out << ", " << std::setprecision(0) << resolution->get_x() << " x "
                << resolution->get_y() << " dpi";
        out << '\n';
    }
}

} // namespace

void run_info_command(const Loaded_Plugin& plugin, std::ostream& out) {
    const Plugin_Definition loaded = load_plugin_definition(plugin);
    const HT_Plotter_Definition& definition = *loaded.definition;
    out << "plug-in:          " << plugin.path() << '\n';
    if (HT_Smart_Pointer<HT_Meta_Capabilities> meta = definition.get_meta_capabilities())
        print_meta(out, *meta);
    HT_Smart_Pointer<HT_Plotter_Capabilities> capabilities = definition.get_plotter_capabilities();
    if (!capabilities)
        return;
    if (HT_Smart_Pointer<HT_Media_Capabilities> media = capabilities->get_media_capabilities())
        print_media(out, *media);
    if (HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities> entries =
            capabilities->get_res_color_mem_capabilities())
        print_resolutions(out, *entries);
}
