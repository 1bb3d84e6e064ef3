#include "cli/plot_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <limits>

#include "cli/plot_configuration_file.h"
#include "input/file_extension.h"
#include "input/nearest_name.h"
#include "input/quoted_input.h"

namespace {

constexpr int Max_Preview_Dpi = 600;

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

// One of a few names: a mistyped one is refused with the name it most likely meant.
template <typename Value>
Value one_of(const std::string& option, const std::string& text,
             const std::vector<std::pair<std::string, Value>>& names, const std::string& listed) {
    std::vector<std::string> known;
    for (const auto& [name, value] : names) {
        if (text == name)
            return value;
        known.push_back(name);
    }
    const std::optional<std::string> meant = nearest_name(text, known);
    throw Usage_Error(option + " takes " + listed + ", not " + quoted_input(text) +
                      (meant ? "; did you mean " + *meant + "?" : ""));
}

Dxf_Origin origin_of(const std::string& text) {
    return one_of<Dxf_Origin>("--origin", text,
                              {{"lower-left", Dxf_Origin::lower_left},
                               {"lower-right", Dxf_Origin::lower_right},
                               {"upper-left", Dxf_Origin::upper_left},
                               {"upper-right", Dxf_Origin::upper_right}},
                              "lower-left, lower-right, upper-left or upper-right");
}

std::string file_name(const std::string& option, const std::string& value) {
    if (value.empty())
        throw Usage_Error(option + " takes a file name, not an empty one");
    return value;
}

void add_layout_option(CLI::App& plot, Plot_Options& options) {
    plot.add_option_function<std::string>(
            "--layout",
            [&](const std::string& value) {
                if (value.empty())
                    throw Usage_Error("--layout takes a layout's name or list, not an empty name");
                options.layout = value;
                options.dxf_only.push_back("--layout");
            },
            "plot the DXF drawing's paper-space layout NAME (its viewports at\ntheir scales) "
            "instead of the model space; list prints its layouts")
        ->type_name("NAME|list");
}

void add_placement_options(CLI::App& plot, Plot_Options& options) {
    Dxf_Placement_Options& placement = options.placement;
    std::vector<std::string>& given = options.dxf_only;
    plot.add_option_function<std::string>(
            "--scale",
            [&](const std::string& value) {
                placement.scale = scale_denominator(value);
                given.push_back("--scale");
            },
            "true scale: one drawing unit is 1/N of a unit on paper (N above 0,\ndecimals "
            "allowed); "
            "without it the drawing's extents are fitted into the\nprintable area, centred, its "
            "aspect kept")
        ->type_name("1:N");
    plot.add_option_function<std::string>(
            "--units",
            [&](const std::string& value) {
                placement.units = one_of<Dxf_Units>(
                    "--units", value, {{"mm", Dxf_Units::millimetres}, {"in", Dxf_Units::inches}},
                    "mm or in");
                given.push_back("--units");
            },
            "with --scale: what a drawing unit is (default mm)")
        ->type_name("mm|in");
    plot.add_option_function<std::string>(
            "--origin",
            [&](const std::string& value) {
                placement.origin = origin_of(value);
                given.push_back("--origin");
            },
            "with --scale: where the drawing's (0, 0) goes: lower-left (default),\nlower-right, "
            "upper-left or upper-right of the printable area")
        ->type_name("CORNER");
    plot.add_option_function<std::string>(
            "--rotate",
            [&](const std::string& value) {
                if (value != "0" && value != "90")
                    throw Usage_Error("--rotate takes 90 (or 0), not " + quoted_input(value));
                placement.rotate = value == "90";
                given.push_back("--rotate");
            },
            "turn the drawing a quarter turn counter-clockwise first")
        ->type_name("90");
    plot.add_option_function<std::string>(
            "--font",
            [&](const std::string& value) {
                options.font = file_name("--font", value);
                given.push_back("--font");
            },
            "draw texts with this TrueType or OpenType font, not DejaVu Sans")
        ->type_name("FILE");
}

} // namespace

void add_plot_options(CLI::App& plot, Plot_Options& options) {
    plot.add_option_function<std::string>(
            "--output",
            [&](const std::string& value) { options.output = file_name("--output", value); },
            "plot to this file instead of the configuration's destination (- is standard output)")
        ->type_name("FILE");
    plot.add_option("--port", options.port, "plot to this port instead of any plot file")
        ->type_name("NAME");
    plot.add_option_function<std::vector<std::string>>(
            "--port-map",
            [&](const std::vector<std::string>& values) {
                for (const std::string& value : values) {
                    const std::size_t equals = value.find('=');
                    if (equals == 0 || equals == std::string::npos || equals + 1 == value.size())
                        throw Usage_Error("--port-map takes NAME=DEST, not " + quoted_input(value));
                    options.port_map.emplace_back(value.substr(0, equals),
                                                  value.substr(equals + 1));
                }
            },
            "send the port NAME to DEST: file:PATH or tcp:A.B.C.D:PORT (repeatable;\nan unmapped "
            "port IP_A.B.C.D goes to tcp:A.B.C.D:9100)")
        ->type_name("NAME=DEST");
    plot.add_option_function<std::string>(
            "--copies",
            [&](const std::string& value) {
                options.copies = static_cast<LONG>(whole_number("--copies", value, 1, Max_Copies));
            },
            "print N copies (1 to 999); a plot file gets one")
        ->type_name("N");
    plot.add_option_function<std::string>(
            "--cancel-after",
            [&](const std::string& value) {
                options.cancel_after = static_cast<int>(
                    whole_number("--cancel-after", value, 0, std::numeric_limits<int>::max()));
            },
            "cancel the plot at its cancel query N + 1 (for tests)")
        ->type_name("N");
    plot.add_flag("--count-cancel-queries", options.count_cancel_queries,
                  "count the plot's cancel queries and print their number (for tests)")
        ->disable_flag_override();
    CLI::Option* quiet =
        plot.add_flag("--quiet,-q", options.quiet, "print errors only: no summary, no progress")
            ->disable_flag_override();
    plot.add_flag("--progress", options.progress,
                  "print the progress even when standard error is no terminal,\na line a step (for "
                  "logs)")
        ->disable_flag_override()
        ->excludes(quiet);
    plot.add_option_function<std::string>(
            "--preview",
            [&](const std::string& value) { options.preview = file_name("--preview", value); },
            "also write a PNG picture of the page as the render module received it,\nread back "
            "from the plot file")
        ->type_name("PNG");
    plot.add_option_function<std::string>(
            "--preview-dpi",
            [&](const std::string& value) {
                options.preview_dpi =
                    static_cast<int>(whole_number("--preview-dpi", value, 1, Max_Preview_Dpi));
            },
            "the preview's resolution, at most the plot's (default 50)")
        ->type_name("N");
    add_placement_options(plot, options);
    add_layout_option(plot, options);
}

void check_plot_options(const Plot_Options& options) {
    if (options.output && options.port)
        throw Usage_Error("--output and --port name two different destinations");
    if (options.output && has_extension(*options.output, ".png") && !options.preview)
        throw Usage_Error("--output " + *options.output +
                          " would get the printer stream, not a picture; --preview " +
                          *options.output + " writes a PNG picture of the page");
    if (options.preview_dpi && !options.preview)
        throw Usage_Error("--preview-dpi goes with --preview PNG");
    for (const std::string& option : options.dxf_only)
        if ((option == "--units" || option == "--origin") && !options.placement.scale)
            throw Usage_Error(option + " goes with --scale 1:N; a drawing without it is fitted "
                                       "to the printable area");
}

void refuse_dxf_only_options(const Plot_Options& options, const std::string& drawing) {
    if (!options.dxf_only.empty())
        throw Usage_Error(options.dxf_only.front() +
                          " is for DXF drawings, not for the plot script " + drawing);
}
