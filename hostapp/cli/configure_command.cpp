/*
 * Runs a plug-in's custom properties dialog on a saved plot configuration and writes the changed
 * items back into the file. The configuration is read and the user's events are queued before the
 * plug-in is loaded; the item values are then taken before and after the dialog, and their
 * difference becomes new lines in the text that was read. Both the dialog loop and the report of
 * refused events draw on the platform's shared script, so it has to be filled first.
 */
#include "cli/configure_command.h"

#include <heidi/custom_data.h>
#include <heidi/error.h>
#include <win/text_conversion.h>
#include <win/ui_script.h>

#include <map>

#include "cli/applied_configuration.h"
#include "cli/configured_items_writer.h"
#include "cli/file_replacement.h"
#include "cli/plot_configuration_file.h"
#include "cli/plot_options.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"
#include "input/quoted_input.h"
#include "input/regular_file.h"

namespace {

// The help text of the command line lists these statuses, so the two must change together.
constexpr int Configured = 0;
constexpr int Not_Configured = 1;
constexpr int Wrong_Input = 2;

// Every long and boolean item of the configuration, as the file writes values.
std::map<std::u16string, std::string> item_values(const HT_Plotter_Definition& definition) {
    std::map<std::u16string, std::string> values;
    const auto items = definition.get_plotter_configuration()->get_custom_configuration();
    // A definition without custom items gives an empty map. Items of other kinds are passed over
    // and so are not written back.
    for (int n = 0; items && n < items->get_item_count(); ++n) {
        const auto item = items->get_item(n);
        const auto data = item->get_data();
        if (const auto* number = dynamic_cast<const HT_Std_Long_Custom_Data*>(data.get()))
            values[item->get_key().text()] = "long " + std::to_string(number->get_value());
        else if (const auto* flag = dynamic_cast<const HT_Std_Boolean_Custom_Data*>(data.get()))
            values[item->get_key().text()] = flag->get_value() ? "bool true" : "bool false";
    }
    return values;
}

// Values are compared with their kind: "long 2" turned into "long 3" is a change, and so is an
// item that was not there before. An item gone from `after` is not reported.
std::vector<Changed_Custom_Item> changed_items(const std::map<std::u16string, std::string>& before,
                                               const std::map<std::u16string, std::string>& after) {
    std::vector<Changed_Custom_Item> changed;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end() || old->second != value)
            changed.push_back({key, value});
    }
    return changed;
}

void queue_events(const Configure_Options& options) {
    // Cleared first, so that events left from an earlier run are not played.
    Platform_Script().clear();
    if (options.picture)
        Platform_Script().set_standing_picture(*options.picture);
    if (!options.events)
        return;
    try {
        Platform_Script().push(
            Platform_Parse_UI_Script(read_regular_file(*options.events, "the event script")));
    } catch (const Platform_Script_Error& wrong) {
        // The script's own word may hold terminal escapes, NULs or megabytes.
        throw Usage_Error(*options.events + ": line " + std::to_string(wrong.line()) + ": " +
                          wrong.before() + (wrong.word() ? quoted_input(*wrong.word()) : "") +
                          wrong.after());
    }
}

void report_refusals(const Configure_Options& options, std::ostream& err) {
    for (const Platform_Refused_Event& refused : Platform_Script().refused()) {
        err << "hdiplot: ";
        // A refusal without a line number is printed without the script's name.
        if (refused.line > 0)
            err << options.events.value_or("") << ": line " << refused.line << ": ";
        err << refused.reason << '\n';
    }
}

int configure(const Configure_Options& options, std::ostream& out, std::ostream& err) {
    // The text is kept beside the parsed file because the line numbers in `file` refer to it when
    // the items are written back.
    const std::string text = read_plot_configuration_text(options.configuration);
    const Plot_Configuration_File file = read_plot_configuration(text, options.configuration);
    queue_events(options);
    // Declared outside the try so that it outlives the definition and is still there when the
    // handler below prints an exception the plug-in may have raised.
    const Loaded_Plugin plugin(options.plugin);
    try {
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        apply_plot_configuration(file, loaded.notes, *loaded.definition);
        // Taken after the file is applied, so the host's defaults and the file's own values do not
        // count as changes.
        const auto before = item_values(*loaded.definition);
        // The script may open the dialog again, as a user would; one OK writes the items.
        bool ok = false;
        // The call stands left of || so that the dialog runs on each pass; the other way round it
        // would be skipped after the first OK. An OK followed by a cancelled reopening still
        // counts as OK.
        do
            ok = loaded.definition->CustomConfigure(nullptr) || ok;
        while (Platform_Script().take_reopen());
        Platform_Script().finish();
        report_refusals(options, err);
        if (!ok) {
            out << "custom properties cancelled: " << options.configuration << " unchanged\n";
            return Not_Configured;
        }
        // After an OK that changed nothing the list is empty, and the file is still rewritten,
        // with 0 items reported.
        const auto changed = changed_items(before, item_values(*loaded.definition));
        try {
            replace_file_contents(options.configuration, with_custom_items(text, file, changed));
        } catch (const File_Replacement_Error& failure) {
            err << "hdiplot: the custom properties were not written: " << failure.what() << '\n';
            return Not_Configured;
        }
        out << "custom properties: " << changed.size() << " items written to "
            << options.configuration << '\n';
        return Configured;
    } catch (const HT_Exception& report) {
        print_error_report(err, report);
        return Not_Configured;
    }
}

} // namespace

int run_configure_command(const Configure_Options& options, std::ostream& out, std::ostream& err) {
    try {
        // Handlers are tried in order, so the one for wrong input must stay above the general one
        // to give its status 2.
        return configure(options, out, err);
    } catch (const Wrong_Input_Error& wrong) {
        err << "hdiplot: " << wrong.what() << '\n';
        return Wrong_Input;
    } catch (const std::exception& failure) {
        err << "hdiplot: " << failure.what() << '\n';
        return Not_Configured;
    }
}
