#include "cli/plot_options.h"

#include <cctype>
#include <charconv>
#include <limits>
#include <string_view>

#include "cli/plot_configuration_file.h"
#include "input/quoted_input.h"

namespace {

// The one option without a value.
constexpr const char* Count_Cancel_Queries = "--count-cancel-queries";

long whole_number(const std::string& option, const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        throw Usage_Error(option + " takes a whole number from " + std::to_string(low) + " to " +
                          std::to_string(high) + ", not " + quoted_input(text));
    return value;
}

// "1:N", N above 0, decimals allowed.
double scale_denominator(const std::string& text) {
    constexpr double Largest = 1e9;
    double value = 0;
    const char* begin = text.data() + 2;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        text.rfind("1:", 0) == 0 ? std::from_chars(begin, end, value) : std::from_chars_result{};
    if (text.rfind("1:", 0) != 0 || error != std::errc() || stop != end || !(value > 0) ||
        value > Largest)
        throw Usage_Error("--scale takes 1:N with N above 0 (decimals allowed), not " +
                          quoted_input(text));
    return value;
}

Dxf_Origin origin_of(const std::string& text) {
    static const std::pair<const char*, Dxf_Origin> Origins[] = {
        {"lower-left", Dxf_Origin::lower_left},
        {"lower-right", Dxf_Origin::lower_right},
        {"upper-left", Dxf_Origin::upper_left},
        {"upper-right", Dxf_Origin::upper_right}};
    for (const auto& [name, origin] : Origins)
        if (text == name)
            return origin;
    throw Usage_Error("--origin takes lower-left, lower-right, upper-left or upper-right, not " +
                      quoted_input(text));
}

// The placement options of a DXF drawing; false for any other option.
bool take_placement(Dxf_Placement_Options& placement, const std::string& option,
                    const std::string& value) {
    if (option == "--scale") {
        placement.scale = scale_denominator(value);
    } else if (option == "--units") {
        if (value != "mm" && value != "in")
            throw Usage_Error("--units takes mm or in, not " + quoted_input(value));
        placement.units = value == "mm" ? Dxf_Units::millimetres : Dxf_Units::inches;
    } else if (option == "--origin") {
        placement.origin = origin_of(value);
    } else if (option == "--rotate") {
        if (value != "0" && value != "90")
            throw Usage_Error("--rotate takes 90 (or 0), not " + quoted_input(value));
        placement.rotate = value == "90";
    } else {
        return false;
    }
    return true;
}

void take_option(Plot_Options& options, const std::string& option, const std::string& value,
                 std::vector<std::string>& dxf_options) {
    if (take_placement(options.placement, option, value)) {
        dxf_options.push_back(option);
    } else if (option == "--font") {
        if (value.empty())
            throw Usage_Error("--font takes a file name, not an empty one");
        options.font = value;
        dxf_options.push_back(option);
    } else if (option == "--output") {
        if (value.empty())
            throw Usage_Error("--output takes a file name, not an empty one");
        options.output = value;
    } else if (option == "--port") {
        options.port = value;
    } else if (option == "--port-map") {
        const std::size_t equals = value.find('=');
        if (equals == 0 || equals == std::string::npos || equals + 1 == value.size())
            throw Usage_Error("--port-map takes NAME=DEST, not " + quoted_input(value));
        options.port_map.emplace_back(value.substr(0, equals), value.substr(equals + 1));
    } else if (option == "--copies") {
        options.copies = static_cast<LONG>(whole_number(option, value, 1, Max_Copies));
    } else if (option == "--cancel-after") {
        options.cancel_after =
            static_cast<int>(whole_number(option, value, 0, std::numeric_limits<int>::max()));
    } else {
        throw Usage_Error("unknown option " + quoted_input(option) + " for plot");
    }
}

// Placement options that only mean something together, and only for a DXF drawing.
void check_dxf_options(const Plot_Options& options, const std::vector<std::string>& given) {
    if (given.empty())
        return;
    if (!is_dxf_drawing(options.script))
        throw Usage_Error(given.front() +
                          " is for DXF drawings (a name ending in .dxf), not for "
                          "the plot script " +
                          options.script);
    for (const std::string& option : given)
        if ((option == "--units" || option == "--origin") && !options.placement.scale)
            throw Usage_Error(option + " goes with --scale 1:N; a drawing without it is fitted "
                                       "to the printable area");
}

} // namespace

bool is_dxf_drawing(const std::string& path) {
    constexpr std::string_view Extension = ".dxf";
    if (path.size() < Extension.size())
        return false;
    for (std::size_t i = 0; i < Extension.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - Extension.size() + i])) !=
            Extension[i])
            return false;
    return true;
}

Plot_Options parse_plot_options(const std::vector<std::string>& args) {
    Plot_Options options;
    std::vector<std::string> paths;
    std::vector<std::string> dxf_options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i].rfind("--", 0) != 0) {
            paths.push_back(args[i]);
            continue;
        }
        if (args[i] == Count_Cancel_Queries) {
            options.count_cancel_queries = true;
            continue;
        }
        // --option=value, or --option value in two words.
        if (const std::size_t equals = args[i].find('='); equals != std::string::npos) {
            if (args[i].substr(0, equals) == Count_Cancel_Queries)
                throw Usage_Error(std::string(Count_Cancel_Queries) + " takes no value");
            take_option(options, args[i].substr(0, equals), args[i].substr(equals + 1),
                        dxf_options);
            continue;
        }
        if (i + 1 == args.size())
            throw Usage_Error("option " + quoted_input(args[i]) + " needs a value");
        take_option(options, args[i], args[i + 1], dxf_options);
        ++i;
    }
    if (paths.size() != 3)
        throw Usage_Error("plot takes a plug-in, a plot configuration and a plot script");
    if (options.output && options.port)
        throw Usage_Error("--output and --port name two different destinations");
    options.plugin = paths[0];
    options.configuration = paths[1];
    options.script = paths[2];
    check_dxf_options(options, dxf_options);
    return options;
}
