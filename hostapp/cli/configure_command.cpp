#include "cli/configure_command.h"

#include <heidi/custom_data.h>
#include <heidi/error.h>
#include <win/text_conversion.h>
#include <win/ui_script.h>

#include <fstream>
#include <iterator>
#include <map>

#include "cli/applied_configuration.h"
#include "cli/configured_items_writer.h"
#include "cli/plot_configuration_file.h"
#include "cli/plot_options.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/report_printer.h"

namespace {

constexpr int Configured = 0;
constexpr int Not_Configured = 1;
constexpr int Wrong_Input = 2;

std::string read_whole(const std::string& path, const char* what) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Usage_Error(std::string("cannot read the ") + what + " " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every long and boolean item of the configuration, as the file writes values.
std::map<std::u16string, std::string> item_values(const HT_Plotter_Definition& definition) {
    std::map<std::u16string, std::string> values;
    const auto items = definition.get_plotter_configuration()->get_custom_configuration();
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
    Platform_Script().clear();
    if (options.picture)
        Platform_Script().set_standing_picture(*options.picture);
    if (!options.events)
        return;
    try {
        Platform_Script().push(
            Platform_Parse_UI_Script(read_whole(*options.events, "event script")));
    } catch (const Platform_Script_Error& wrong) {
        throw Usage_Error(*options.events + ": " + wrong.what());
    }
}

void report_refusals(const Configure_Options& options, std::ostream& err) {
    for (const Platform_Refused_Event& refused : Platform_Script().refused()) {
        err << "hdiplot: ";
        if (refused.line > 0)
            err << options.events.value_or("") << ": line " << refused.line << ": ";
        err << refused.reason << '\n';
    }
}

int configure(const Configure_Options& options, std::ostream& out, std::ostream& err) {
    const std::string text = read_whole(options.configuration, "plot configuration");
    const Plot_Configuration_File file = read_plot_configuration(text, options.configuration);
    queue_events(options);
    const Loaded_Plugin plugin(options.plugin);
    try {
        const Plugin_Definition loaded = load_plugin_definition(plugin);
        apply_plot_configuration(file, loaded.notes, *loaded.definition);
        const auto before = item_values(*loaded.definition);
        const bool ok = loaded.definition->CustomConfigure(nullptr);
        report_refusals(options, err);
        if (!ok) {
            out << "custom properties cancelled: " << options.configuration << " unchanged\n";
            return Not_Configured;
        }
        const auto changed = changed_items(before, item_values(*loaded.definition));
        std::ofstream(options.configuration, std::ios::binary | std::ios::trunc)
            << with_custom_items(text, file, changed);
        out << "custom properties: " << changed.size() << " items written to "
            << options.configuration << '\n';
        return Configured;
    } catch (const HT_Exception& report) {
        print_error_report(err, report);
        return Not_Configured;
    }
}

} // namespace

Configure_Options parse_configure_options(const std::vector<std::string>& args) {
    Configure_Options options;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--events" || arg == "--picture") {
            if (i + 1 == args.size())
                throw Usage_Error(arg + " needs a file");
            (arg == "--events" ? options.events : options.picture) = args[++i];
        } else if (arg.rfind("--", 0) == 0) {
            throw Usage_Error("unknown configure option " + arg);
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.size() != 2)
        throw Usage_Error("configure takes a plug-in and a plot configuration file");
    options.plugin = paths[0];
    options.configuration = paths[1];
    return options;
}

int run_configure_command(const Configure_Options& options, std::ostream& out, std::ostream& err) {
    try {
        return configure(options, out, err);
    } catch (const Wrong_Input_Error& wrong) {
        err << "hdiplot: " << wrong.what() << '\n';
        return Wrong_Input;
    } catch (const std::exception& failure) {
        err << "hdiplot: " << failure.what() << '\n';
        return Not_Configured;
    }
}
