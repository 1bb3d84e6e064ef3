/*
 * Declares the options of the plot command on a CLI11 app and stores their checked values in one
 * Plot_Options. Most values arrive as text and go through small parsers that throw Usage_Error
 * with a message naming the option. Handlers of options meant for DXF drawings also append the
 * option's name to dxf_only, which the later checks read to learn what the user really gave.
 * add_plot_options comes before the parse and check_plot_options after it, since rules between two
 * options can be tested only when both are in. The handlers keep references to the Plot_Options,
 * so it has to outlive the parse.
 */
#include "cli/plot_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "cli/plot_configuration_file.h"
#include "input/file_extension.h"
#include "input/nearest_name.h"
#include "input/quoted_input.h"

namespace {

// Bounds --preview-dpi at the parse, where the plot's own resolution is not known yet.
constexpr int Max_Preview_Dpi = 600;

// Both bounds are included: with 1 and 999, "1" and "999" pass and "0" is refused. The range lets
// callers narrow the result to a smaller type without loss.
long whole_number(const std::string& option, const std::string& text, long low, long high) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and stops at the first character that is no digit, so the end has
    // to be compared too: "12x" would otherwise count as 12. A number too large for long comes
    // back as an error, not as a wrapped value.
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
    // Parsing starts only when the prefix is there; otherwise a default result keeps both names
    // defined, and the condition below refuses the text by its prefix.
    const auto [stop, error] =
        text.rfind("1:", 0) == 0 ? std::from_chars(begin, end, value) : std::from_chars_result{};
    // Written as !(value > 0) so that "nan", which from_chars accepts, is refused with zero and
    // negative numbers; "inf" fails against Largest. "1:2.5" gives 2.5, while "1:50mm" stops at
    // the m and is refused.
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
    // Collects the names passed over, so that it holds the full list by the time no name has
    // matched. The comparison is exact: "MM" is not "mm".
    std::vector<std::string> known;
    for (const auto& [name, value] : names) {
        if (text == name)
            return value;
        known.push_back(name);
    }
    const std::optional<std::string> meant = nearest_name(text, known);
    // The hint is left out when nearest_name finds nothing close enough.
    throw Usage_Error(option + " takes " + listed + ", not " + quoted_input(text) +
                      (meant ? "; did you mean " + *meant + "?" : ""));
}

// "X,Y": two finite numbers.
std::optional<Plane_Point> number_pair(std::string_view text) {
    // Splits at the first comma; a second one falls into the right half, where it stops the
    // number, so "1,2,3" is refused. So is "1, 2", because from_chars skips no blank.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    double values[2] = {0, 0};
    const std::string_view parts[2] = {text.substr(0, comma), text.substr(comma + 1)};
    for (int i = 0; i < 2; ++i) {
        const char* end = parts[i].data() + parts[i].size();
        const auto [stop, error] = std::from_chars(parts[i].data(), end, values[i]);
        // from_chars reads "inf" and "nan" as numbers, which would spoil the placement arithmetic;
        // isfinite keeps them out.
        if (parts[i].empty() || error != std::errc() || stop != end || !std::isfinite(values[i]))
            return std::nullopt;
    }
    return Plane_Point{values[0], values[1]};
}

// extents, limits or window:X1,Y1,X2,Y2 (two opposite corners, an area between them).
void take_area(const std::string& text, Dxf_Placement_Options& placement) {
    constexpr std::string_view Window = "window:";
    if (text.rfind(Window, 0) != 0) {
        placement.area = one_of<Dxf_Area>(
            "--area", text, {{"extents", Dxf_Area::extents}, {"limits", Dxf_Area::limits}},
            "extents, limits or window:X1,Y1,X2,Y2");
        return;
    }
    const std::string_view corners = std::string_view(text).substr(Window.size());
    // The second comma parts the two corners: for "0,0,100,50" it is at index 3, which leaves
    // "0,0" and "100,50". With no comma at all, npos + 1 wraps to 0 and the outer search finds
    // none either.
    const std::size_t middle = corners.find(',', corners.find(',') + 1);
    const std::optional<Plane_Point> first =
        middle == std::string_view::npos ? std::nullopt : number_pair(corners.substr(0, middle));
    const std::optional<Plane_Point> second =
        middle == std::string_view::npos ? std::nullopt : number_pair(corners.substr(middle + 1));
    // Corners that share an x or a y enclose nothing: 0,0,100,0 is refused although both pairs are
    // sound numbers.
    if (!first || !second || first->x == second->x || first->y == second->y)
        throw Usage_Error("--area window: takes two opposite corners X1,Y1,X2,Y2 in drawing "
                          "units with an area between them, not " +
                          quoted_input(text));
    placement.area = Dxf_Area::window;
    // The corners are added to a new box one after the other, so the user need not give the
    // lower-left one first.
    placement.window = Plane_Box{};
    placement.window.add(*first);
    placement.window.add(*second);
}

Dxf_Origin origin_of(const std::string& text) {
    return one_of<Dxf_Origin>("--origin", text,
                              {{"lower-left", Dxf_Origin::lower_left},
                               {"lower-right", Dxf_Origin::lower_right},
                               {"upper-left", Dxf_Origin::upper_left},
                               {"upper-right", Dxf_Origin::upper_right}},
                              "lower-left, lower-right, upper-left or upper-right");
}

// Refuses only an empty name; whether the file exists is not looked at here, and "-" passes like
// any other name.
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
                // The word list is stored like a layout's name; nothing here tells the two apart.
                options.layout = value;
                options.dxf_only.push_back("--layout");
            },
            "plot the DXF drawing's paper-space layout NAME (its viewports at\ntheir scales) "
            "instead of the model space, as its stored plot settings\nplace it where the options "
            "and the configuration say nothing (scale,\nplot area, centring, offset, rotation, "
            "paper, margins, line weights;\nits plot style table found beside the drawing or "
            "in\n$HDIPLOT_PLOT_STYLES); list prints its layouts")
        ->type_name("NAME|list");
}

void add_placement_options(CLI::App& plot, Plot_Options& options) {
    // The handlers run during the parse, when this function has long returned. Capturing these two
    // local references by reference is still sound, because the lambdas then refer to the members
    // of `options` themselves.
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
            "without it the plot area is fitted into the\nprintable area, centred, its "
            "aspect kept")
        ->type_name("1:N");
    plot.add_option_function<std::string>(
            "--units",
            [&](const std::string& value) {
                // Given without --scale this is still accepted here, since that handler cannot
                // speak for the other options; check_plot_options tests the pair.
                placement.units = one_of<Dxf_Units>("--units", value,
                                                    {{"mm", Dxf_Units::millimetres},
                                                     {"cm", Dxf_Units::centimetres},
                                                     {"m", Dxf_Units::metres},
                                                     {"in", Dxf_Units::inches},
                                                     {"ft", Dxf_Units::feet}},
                                                    "mm, cm, m, in or ft");
                given.push_back("--units");
            },
            "with --scale: what a drawing unit is (default: the drawing's $INSUNITS,\nmm when it "
            "names none of these)")
        ->type_name("mm|cm|m|in|ft");
    plot.add_option_function<std::string>(
            "--origin",
            [&](const std::string& value) {
                placement.origin = origin_of(value);
                given.push_back("--origin");
            },
            "with --scale: where the plot's origin goes (the drawing's (0, 0), or the\nlower-left "
            "corner of the limits or the window): lower-left (default),\nlower-right, "
            "upper-left or upper-right of the printable area")
        ->type_name("CORNER");
    plot.add_flag_callback(
        "--center",
        [&] {
            placement.center = true;
            given.push_back("--center");
        },
        "centre the plot area on the printable area, at a true scale too");
    plot.add_option_function<std::string>(
            "--offset",
            [&](const std::string& value) {
                const std::optional<Plane_Point> offset = number_pair(value);
                if (!offset)
                    throw Usage_Error("--offset takes X,Y in millimetres on paper, not " +
                                      quoted_input(value));
                placement.offset = *offset;
                given.push_back("--offset");
            },
            "move the plot by X millimetres right and Y up on paper")
        ->type_name("X,Y");
    plot.add_option_function<std::string>(
            "--rotate",
            [&](const std::string& value) {
                // The angle is compared as text, so "090" and "-90" are refused, and only the four
                // listed numbers reach the cast to int.
                placement.rotation = static_cast<int>(one_of<long>(
                    "--rotate", value, {{"0", 0}, {"90", 90}, {"180", 180}, {"270", 270}},
                    "0, 90, 180 or 270"));
                given.push_back("--rotate");
            },
            "turn the drawing counter-clockwise by this many degrees first")
        ->type_name("0|90|180|270");
    plot.add_option_function<std::string>(
            "--area",
            [&](const std::string& value) {
                // Writes the area, and for a window its box, straight into the placement; it
                // throws before changing either when the text is wrong.
                take_area(value, placement);
                given.push_back("--area");
            },
            "what is plotted: the drawing's extents (default), its limits ($LIMMIN,\n$LIMMAX) "
            "or a window given by two corners in drawing units")
        ->type_name("extents|limits|window:X1,Y1,X2,Y2");
    plot.add_option_function<std::string>(
            "--font",
            [&](const std::string& value) {
                options.font = file_name("--font", value);
                given.push_back("--font");
            },
            "draw every text with this TrueType or OpenType font, not its style's")
        ->type_name("FILE");
}

// Kept apart from the placement: how colours and line weights print.
void add_plot_style_options(CLI::App& plot, Plot_Options& options) {
    std::vector<std::string>& given = options.dxf_only;
    // Shared by the four options that choose a plot style. CLI11 runs the handlers in the order
    // the options were added, not as typed, so given.back() is the other style as long as these
    // four are added one after another. An option added between them that also appends to the list
    // would be named in the message instead.
    const auto style = [&](const std::string& option, Dxf_Plot_Style_Kind kind) {
        if (options.plot_style)
            throw Usage_Error(option + " and " + given.back() + " name two plot styles; give one");
        options.plot_style = kind;
        given.push_back(option);
    };
    // `style` is a local that is gone when the handlers run, so they copy it; the copy still
    // refers to the caller's options.
    plot.add_option_function<std::string>(
            "--plot-style",
            [=](const std::string& value) {
                style("--plot-style",
                      one_of<Dxf_Plot_Style_Kind>("--plot-style", value,
                                                  {{"as-is", Dxf_Plot_Style_Kind::as_is},
                                                   {"monochrome", Dxf_Plot_Style_Kind::monochrome},
                                                   {"grayscale", Dxf_Plot_Style_Kind::grayscale}},
                                                  "as-is, monochrome or grayscale"));
            },
            "print the colours as-is (the default but on a bitonal page), monochrome\nor "
            "grayscale")
        ->type_name("STYLE");
    plot.add_flag_callback(
        "--monochrome", [=] { style("--monochrome", Dxf_Plot_Style_Kind::monochrome); },
        "print every colour black; the greys 8, 9 and 250 to 255 stay grey\n(no "
        "lighter than grey 179) when the page has greys (the default on a\nbitonal page)");
    plot.add_flag_callback(
        "--grayscale", [=] { style("--grayscale", Dxf_Plot_Style_Kind::grayscale); },
        "print each colour as the grey of its luminance, no lighter than grey 179\n(30 % "
        "black), so that light colours stay visible");
    // `options` is captured by reference by name: with [=] the handler would hold a copy of the
    // whole Plot_Options and could not store the file name in the caller's.
    plot.add_option_function<std::string>(
            "--pen-table",
            [&options, style](const std::string& value) {
                options.pen_table = file_name("--pen-table", value);
                style("--pen-table", Dxf_Plot_Style_Kind::pen_table);
            },
            "print through a pen table: a .ctb file or the text form of\nexamples/README.md")
        ->type_name("FILE");
    // as_drawn doubles as "neither option given", because no option sets it. This holds only while
    // Plot_Options starts out with as_drawn; with both options given, the handler that runs second
    // finds the other's value and throws.
    const auto weights = [&](const std::string& option, Dxf_Line_Weights kind) {
        if (options.line_weights != Dxf_Line_Weights::as_drawn)
            throw Usage_Error("--no-lineweights and --scale-lineweights exclude each other");
        options.line_weights = kind;
        given.push_back(option);
    };
    plot.add_flag_callback(
        "--no-lineweights", [=] { weights("--no-lineweights", Dxf_Line_Weights::hairlines); },
        "plot every line as a hairline");
    plot.add_flag_callback(
        "--scale-lineweights", [=] { weights("--scale-lineweights", Dxf_Line_Weights::scaled); },
        "scale the line weights with the plot scale");
}

} // namespace

// Registers the options without reading a value. The order of the calls is also the order in which
// the handlers run.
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
                    // Only the first = parts name and destination, so a destination may hold one
                    // itself: "LPT1=file:a=b" maps LPT1 to "file:a=b". "=x", "x" and "x=" are
                    // refused; the form of the destination is not checked here, and a name given
                    // twice is kept twice.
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
    // Taken as text rather than as a number, so that whole_number decides what is valid and words
    // the error.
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
                // The upper bound is that of int, so the cast loses nothing where long is wider. 0
                // is allowed and cancels at the first query.
                options.cancel_after = static_cast<int>(
                    whole_number("--cancel-after", value, 0, std::numeric_limits<int>::max()));
            },
            "cancel the plot at its cancel query N + 1 (for tests)")
        ->type_name("N");
    // Without disable_flag_override CLI11 would also take a value for the flag, as in
    // --quiet=false; with it that is an error.
    plot.add_flag("--count-cancel-queries", options.count_cancel_queries,
                  "count the plot's cancel queries and print their number (for tests)")
        ->disable_flag_override();
    // Kept so that --progress can name it in excludes; CLI11 itself then refuses the two together.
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
                // Left unset when not given, which is how check_plot_options notices a resolution
                // without a preview.
                options.preview_dpi =
                    static_cast<int>(whole_number("--preview-dpi", value, 1, Max_Preview_Dpi));
            },
            "the preview's resolution, at most the plot's (default 50)")
        ->type_name("N");
    // This order is the one in which the names reach dxf_only, and refuse_dxf_only_options reports
    // the first: `--layout A --scale 1:50` on a plot script names --scale.
    add_placement_options(plot, options);
    add_plot_style_options(plot, options);
    add_layout_option(plot, options);
}

// Run after the parse, on rules that take more than one option. --units and --origin need a true
// scale or a layout. That test comes first for --origin, so with --center but neither of these the
// user is told about --scale, and about the clash only once a scale or layout is given.
void check_plot_options(const Plot_Options& options) {
    if (options.output && options.port)
        throw Usage_Error("--output and --port name two different destinations");
    // Accepted when --preview is given as well, so a printer stream can still be written under a
    // .png name.
    if (options.output && has_extension(*options.output, ".png") && !options.preview)
        throw Usage_Error("--output " + *options.output +
                          " would get the printer stream, not a picture; --preview " +
                          *options.output + " writes a PNG picture of the page");
    if (options.preview_dpi && !options.preview)
        throw Usage_Error("--preview-dpi goes with --preview PNG");
    // A layout plots at its own scale.
    for (const std::string& option : options.dxf_only)
        if ((option == "--units" || option == "--origin") && !options.placement.scale &&
            !options.layout)
            throw Usage_Error(option + " goes with --scale 1:N; a drawing without it is fitted "
                                       "to the printable area");
        else if (option == "--origin" && options.placement.center)
            throw Usage_Error("--origin and --center place the drawing two different ways");
}

// dxf_only holds only what was typed, so the defaults in the placement never cause a refusal. One
// option is named at a time, the first on the list.
void refuse_dxf_only_options(const Plot_Options& options, const std::string& drawing) {
    if (!options.dxf_only.empty())
        throw Usage_Error(options.dxf_only.front() +
                          " is for DXF drawings, not for the plot script " + drawing);
}
