/*
 * Carries the settings of a parsed configuration file into a plug-in's plotter definition.
 * apply_plot_configuration fills in defaults first and then lets the file override them, checking
 * sources, sizes, resolution entries and custom items against what the capabilities offer. A
 * setting that does not fit ends the run of steps with a configuration_error that carries the file
 * name, line and key, while a definition that lacks a needed part gives a plain runtime_error. The
 * queries at the end read the selected entry back out of a definition and answer with a fallback
 * value instead of throwing.
 */
#include "cli/applied_configuration.h"

#include <heidi/plotcfg.h>

#include <stdexcept>

#include <win/text_conversion.h>

#include "cli/nearest_names.h"
#include "input/quoted_input.h"

namespace {

std::string utf8(std::u16string_view text) {
    return win_text::utf16_to_utf8(text);
}

// The result is a bare reference that keeps nothing alive, so it may be used only while the
// definition still holds the part.
template <class Part> Part& require(const HT_Smart_Pointer<Part>& part, const char* what) {
    // No line of the user's file is to blame for a missing part, hence no configuration_error
    // here.
    if (!part)
        throw std::runtime_error(std::string("the plug-in's plotter definition has no ") + what);
    return *part;
}

// Only the line of the setting is read, so one template serves settings of every value type.
template <class Value>
[[noreturn]] void fail(const Plot_Configuration_File& file, const Configured<Value>& setting,
                       const char* key, const std::string& problem) {
    throw configuration_error(file.name, setting.line, key, problem);
}

// "A, B or C", each after `prefix`.
std::string names_text(const std::vector<std::u16string>& names, const std::string& prefix) {
    std::string text;
    // The first name is tested before the last, so a single name comes out without " or ". With
    // the prefix "custom." three names give "custom.A, custom.B or custom.C".
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + (prefix + utf8(names[i]));
    return text;
}

// A configuration the host makes for a plotter starts with the capabilities' default size, the
// first paper source and every custom capability's default value.
void start_with_defaults(const HT_Plotter_Capabilities& capabilities,
                         HT_Plotter_Configuration& configuration) {
    const auto& offered = require(capabilities.get_media_capabilities(), "media capabilities");
    auto& media = require(configuration.get_media_configuration(), "media configuration");
    // A size the capabilities know is kept; an empty or unknown name gives way to the default.
    // When there is no default name, or it is not among the offered sizes, the configuration stays
    // as it is.
    if (!offered.find_size(media.get_size_name().c_str()))
        if (const auto name = offered.get_default_name())
            if (const auto size = offered.find_size(name->get_name().c_str()))
                media.select_size(*size);
    // Unlike the size, a source name that is already set is kept without being looked up.
    if (media.get_source_name().is_empty() && offered.get_source_count() > 0)
        media.set_source_name(offered.get_source(0).c_str());

    const auto& defaults = require(capabilities.get_custom_capabilities(), "custom capabilities");
    auto& items = require(configuration.get_custom_configuration(), "custom configuration");
    // Items the configuration already has keep their values. The others get a clone, so that the
    // configuration owns its data apart from the capabilities' default.
    for (int i = 0; i < defaults.get_item_count(); ++i) {
        const auto item = defaults.get_item(i);
        if (item && item->get_data() && !items.find_item(item->get_key().c_str()))
            items.add_item(item->get_key().c_str(),
                           HT_Smart_Pointer<HT_Custom_Data>(item->get_data()->clone()));
    }
}

void apply_media(const Plot_Configuration_File& file, const HT_Media_Capabilities& offered,
                 HT_Media_Configuration& media) {
    if (file.source) {
        std::string sources;
        bool found = false;
        // The loop runs on after a match because it also gathers the names for the message. Each
        // name brings its own leading space, which is why "it offers" ends without one.
        for (int i = 0; i < offered.get_source_count(); ++i) {
            const HT_String source = offered.get_source(i);
            found = found || source.text() == file.source->value;
            sources += " " + utf8(source.text());
        }
        if (!found)
            fail(file, *file.source, "source",
                 "the plug-in offers no paper source " + quoted_input(utf8(file.source->value)) +
                     "; it offers" + sources);
        media.set_source_name(file.source->value.c_str());
    }
    if (file.size) {
        const auto size = offered.find_size(file.size->value.c_str());
        // The offered names are collected only once the lookup has failed, as they serve nothing
        // but the suggestion.
        if (!size) {
            std::vector<std::u16string> names;
            for (int i = 0; i < offered.get_size_count(); ++i)
                if (const auto offered_size = offered.get_size(i))
                    names.push_back(offered_size->get_name().text());
            const std::vector<std::u16string> nearest = nearest_names(file.size->value, names, 1);
            fail(file, *file.size, "size",
                 "the plug-in offers no media size " + quoted_input(utf8(file.size->value)) +
                     (nearest.empty() ? std::string("; hdiplot info lists the sizes it offers")
                                      : "; did you mean " + names_text(nearest, "") + "?"));
        }
        media.select_size(*size);
    }
    if (file.printable_area)
        media.set_printable_area(file.printable_area->value);
    if (file.copies)
        media.set_copies(file.copies->value);
}

// The x value alone stands for the resolution. An entry whose index leads to no resolution counts
// as 0.
double resolution_of(const HT_Res_Color_Mem_Capabilities& entries,
                     const HT_Res_Color_Mem_Entry& entry) {
    const auto resolution = entries.get_resolution(entry.get_resolution_index());
    return resolution ? resolution->get_x() : 0.0;
}

// Values the file leaves out are those of the entry selected so far.
void apply_entry(const Plot_Configuration_File& file, const HT_Res_Color_Mem_Capabilities& entries,
                 HT_Res_Color_Mem_Configuration& selection) {
    // Without any of the three settings the selection is left alone and not even checked against
    // the entries.
    if (!file.resolution && !file.color_system && !file.grey)
        return;
    // With 300 dpi true colour selected and a file that sets only the resolution to 600, the
    // search is for 600 dpi, true colour, not grey. If nothing valid is selected, the gaps become
    // 0 dpi, system -1 and not grey.
    const auto current = entries.get_entry(selection.get_selected_entry());
    const double dpi = file.resolution ? file.resolution->value
                       : current       ? resolution_of(entries, *current)
                                       : 0.0;
    const LONG system = file.color_system ? file.color_system->value
                        : current         ? current->get_color_system()
                                          : -1;
    // The sign of the depth carries the grey flag: a negative depth is a grey entry.
    const bool grey = file.grey ? file.grey->value : current && current->get_depth() < 0;
    // The first match wins, so entries that differ only in something else, such as the size of the
    // depth, are told apart by their order alone. The resolution must be equal; no nearest one is
    // taken.
    for (int i = 0; i < entries.get_entry_count(); ++i) {
        const auto entry = entries.get_entry(i);
        if (entry && resolution_of(entries, *entry) == dpi && entry->get_color_system() == system &&
            (entry->get_depth() < 0) == grey) {
            // Entry and resolution index are set together so that the two selections cannot
            // disagree.
            selection.set_selected_entry(i);
            selection.set_selected_resolution(entry->get_resolution_index());
            return;
        }
    }
    // Indexed by the colour system number, so the order matters: 1 reads "true_color". A number
    // outside 0 to 2, such as the -1 from above, reads "any colours".
    static const char* const Systems[] = {"indexed", "true_color", "bitonal"};
    const std::string wanted = std::to_string(static_cast<long>(dpi)) + " dpi, " +
                               (system >= 0 && system <= 2 ? Systems[system] : "any colours") +
                               (grey ? ", grey" : "");
    const std::string problem =
        "the plug-in offers no resolution / colour / memory entry of " + wanted;
    // The error points at the first of the three settings the file has. The last call needs no
    // test: the early return above leaves grey as the only one that can still be set.
    if (file.resolution)
        fail(file, *file.resolution, "resolution", problem);
    if (file.color_system)
        fail(file, *file.color_system, "color_system", problem);
    fail(file, *file.grey, "grey", problem);
}

// The kind decides which one of number, flag and text is read; every kind other than long and
// boolean is stored as text.
HT_Smart_Pointer<HT_Custom_Data> data_of(const Configured_Custom_Item& item) {
    switch (item.kind) {
    case HT_Custom_Data::Long_Data:
        return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(item.number));
    case HT_Custom_Data::Boolean_Data:
        return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Boolean_Custom_Data(item.flag));
    default:
        return HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_String_Custom_Data(item.text.c_str()));
    }
}

[[noreturn]] void fail_unknown_item(const Plot_Configuration_File& file,
                                    const Configured_Custom_Item& item,
                                    const HT_Custom_Capabilities& defaults) {
    std::vector<std::u16string> keys;
    for (int i = 0; i < defaults.get_item_count(); ++i)
        if (const auto known = defaults.get_item(i))
            keys.push_back(known->get_key().text());
    // Suggestions carry the "custom." prefix so that they read just as the key is written in the
    // file.
    const std::vector<std::u16string> nearest = nearest_names(item.key, keys);
    throw configuration_error(
        file.name, item.line, "custom." + utf8(item.key),
        "the plug-in has no custom item " + quoted_input(utf8(item.key)) + "; " +
            (nearest.empty() ? std::string("hdiplot info lists the items it has")
                             : "did you mean " + names_text(nearest, "custom.") + "?"));
}

// Every item must be one the capabilities know, of the kind they give it and, where the
// capability file says which values it takes, one of those: the plug-in reads only the keys it
// knows, exactly, and would plot without a word what it does not read.
void apply_custom_items(const Plot_Configuration_File& file, const HT_Custom_Capabilities& defaults,
                        const Capability_Notes& notes, HT_Custom_Configuration& items) {
    for (const Configured_Custom_Item& item : file.custom_items) {
        const std::string key = "custom." + utf8(item.key);
        const auto known = defaults.find_item(item.key.c_str());
        if (!known)
            fail_unknown_item(file, item, defaults);
        // A known item without default data has no kind to compare, so the file's kind is accepted
        // as it is.
        const auto data = known->get_data();
        if (data && data->kind() != item.kind)
            throw configuration_error(file.name, item.line, key,
                                      std::string("the plug-in keeps this item as ") +
                                          custom_kind_name(data->kind()) + ", not as " +
                                          custom_kind_name(item.kind) + "; write " + key + " = " +
                                          custom_kind_name(data->kind()) + " VALUE");
        // Both bounds are inclusive: with 0 to 100, 100 passes and 101 is refused. The test of low
        // stands for high as well, so a note must give both or neither. Items without a note are
        // not range-checked.
        const Custom_Item_Note* note = notes.item(item.key);
        if (item.kind == HT_Custom_Data::Long_Data && note && note->low &&
            (item.number < *note->low || item.number > *note->high))
            throw configuration_error(file.name, item.line, key,
                                      "the plug-in takes " + std::to_string(*note->low) + " to " +
                                          std::to_string(*note->high) + " for this item (" +
                                          note->meaning + "), not " + std::to_string(item.number));
        // A default that has data is already in the configuration under this key by now, so this
        // add must take the place of that value.
        items.add_item(item.key.c_str(), data_of(item));
    }
}

} // namespace

// The defaults must come first, since the later steps overwrite them. An exception leaves the
// definition with whatever was applied before it, so a caller should not go on to use it.
void apply_plot_configuration(const Plot_Configuration_File& file, const Capability_Notes& notes,
                              HT_Plotter_Definition& definition) {
    const auto& capabilities =
        require(definition.get_plotter_capabilities(), "plotter capabilities");
    auto& configuration = require(definition.get_plotter_configuration(), "plotter configuration");
    start_with_defaults(capabilities, configuration);
    apply_media(file, require(capabilities.get_media_capabilities(), "media capabilities"),
                require(configuration.get_media_configuration(), "media configuration"));
    apply_entry(file,
                require(capabilities.get_res_color_mem_capabilities(),
                        "resolution / colour / memory capabilities"),
                require(configuration.get_res_color_mem_configuration(),
                        "resolution / colour / memory configuration"));
    // The I/O configuration is required only when the file names a port; a definition without one
    // works otherwise. The model below is handled the same way.
    if (file.port)
        require(configuration.get_io_configuration(), "plotter I/O configuration")
            .set_port_name(file.port->value.c_str());
    if (file.model)
        require(require(definition.get_meta_capabilities(), "meta capabilities").get_model(),
                "model")
            .set_model_name(file.model->value.c_str());
    apply_custom_items(file, require(capabilities.get_custom_capabilities(), "custom capabilities"),
                       notes,
                       require(configuration.get_custom_configuration(), "custom configuration"));
}

namespace {

// Any missing part, or a selection that leads to no entry, yields `none`. The local smart pointers
// hold the parts during the call, so `answer` should return a value and not a reference into them.
template <class Value, class Answer>
Value of_selected_entry(const HT_Plotter_Definition& definition, Value none, Answer answer) {
    const auto capabilities = definition.get_plotter_capabilities();
    const auto configuration = definition.get_plotter_configuration();
    if (!capabilities || !configuration)
        return none;
    const auto entries = capabilities->get_res_color_mem_capabilities();
    const auto selection = configuration->get_res_color_mem_configuration();
    if (!entries || !selection)
        return none;
    const auto entry = entries->get_entry(selection->get_selected_entry());
    return entry ? answer(*entries, *entry) : none;
}

} // namespace

// 0 means either that no entry is selected or that the entry has no resolution.
double selected_resolution(const HT_Plotter_Definition& definition) {
    return of_selected_entry(definition, 0.0, [](const auto& entries, const auto& entry) {
        return resolution_of(entries, entry);
    });
}

// False also covers a definition without a selected entry, so it does not prove a colour page.
bool selected_page_is_bitonal(const HT_Plotter_Definition& definition) {
    return of_selected_entry(definition, false, [](const auto&, const auto& entry) {
        return entry.get_color_system() == HT_Res_Color_Mem_Entry::Bitonal;
    });
}

// The error for a wrong kind shows these words as what to write before the value, as in "long
// VALUE", so they must stay those the configuration file uses. The default matches the one in
// data_of.
const char* custom_kind_name(HT_Custom_Data::Kind kind) {
    switch (kind) {
    case HT_Custom_Data::Long_Data:
        return "long";
    case HT_Custom_Data::Boolean_Data:
        return "bool";
    default:
        return "text";
    }
}
