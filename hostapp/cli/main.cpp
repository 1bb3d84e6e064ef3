// hdiplot plays the CAD program's plot subsystem: it loads a driver plug-in the way the host does
// and drives it.
#include <heidi/error.h>
#include <heidi/hcreg.h>

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include "cli/configure_command.h"
#include "cli/info_command.h"
#include "cli/plot_command.h"
#include "cli/plot_options.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/query_command.h"
#include "cli/report_printer.h"
#include "input/quoted_input.h"

namespace {

constexpr char Usage[] =
    "usage: hdiplot [global options] info PLUGIN\n"
    "       hdiplot [global options] plot PLUGIN CONFIG DRAWING [plot options]\n"
    "       hdiplot [global options] query PLUGIN CONFIG\n"
    "       hdiplot [global options] configure PLUGIN CONFIG [--events FILE] [--picture PNG]\n"
    "\n"
    "  info PLUGIN   load the plug-in (a .hdi file) and print the plotter definition it\n"
    "                builds: meta capabilities, media sources and sizes, resolutions\n"
    "  plot PLUGIN CONFIG DRAWING\n"
    "                plot DRAWING, a plot script or a DXF drawing (a name ending in .dxf),\n"
    "                with the plot configuration file CONFIG through the plug-in\n"
    "                (formats: examples/README.md); Ctrl-C cancels\n"
    "  query PLUGIN CONFIG\n"
    "                ask the printer of the plot configuration CONFIG for its information\n"
    "                block through the plug-in, and print it (hex and text) or which step\n"
    "                found nothing\n"
    "  configure PLUGIN CONFIG\n"
    "                open the plug-in's custom properties dialog on the plot\n"
    "                configuration file CONFIG, the user's events played from the script\n"
    "                FILE (format: platform/win/README.md); on OK the custom items the\n"
    "                dialog changed are written into CONFIG. --picture draws the dialog as\n"
    "                the user last saw it into PNG. Exit status 0 on OK, 1 cancelled\n"
    "\n"
    "global options:\n"
    "  --language    the host's language folder (default: $HEIDI_LANGUAGE, else fr-FR)\n"
    "  --printers FILE  the installed printers of the simulated system (format:\n"
    "                platform/win/README.md); without it no printer is installed\n"
    "  --help        this text\n"
    "\n"
    "An option takes its value as the next word or after '=' (--output=FILE).\n"
    "\n"
    "plot options:\n"
    "  --output FILE          plot to this file instead of the configuration's destination\n"
    "  --port NAME            plot to this port instead of any plot file\n"
    "  --port-map NAME=DEST   send the port NAME to DEST: file:PATH or tcp:A.B.C.D:PORT\n"
    "                         (may be repeated; an unmapped port IP_A.B.C.D goes to\n"
    "                         tcp:A.B.C.D:9100)\n"
    "  --copies N             print N copies (1 to 999); a plot file gets one\n"
    "  --cancel-after N       cancel the plot at its cancel query N + 1 (for tests)\n"
    "  --count-cancel-queries count the plot's cancel queries and print their number\n"
    "                         (for tests; also with --cancel-after)\n"
    "\n"
    "DXF drawing options (without --scale the drawing's extents are fitted into the\n"
    "printable area, centred, its aspect kept):\n"
    "  --scale 1:N            true scale: one drawing unit is 1/N of a unit on paper\n"
    "                         (N above 0, decimals allowed)\n"
    "  --units mm|in          with --scale: what a drawing unit is (default mm)\n"
    "  --origin CORNER        with --scale: where the drawing's (0, 0) goes: lower-left\n"
    "                         (default), lower-right, upper-left or upper-right of the\n"
    "                         printable area\n"
    "  --rotate 90            turn the drawing a quarter turn counter-clockwise first\n"
    "  --font FILE            draw every text with this TrueType or OpenType font instead\n"
    "                         of its style's\n"
    "A DXF plot's summary says what it skipped: the entities of kinds hdiplot does not\n"
    "draw, counted by kind.\n"
    "\n"
    "exit status: 0 plotted (query: the printer answered), 1 the plot failed or was\n"
    "cancelled (query: no printer information), 2 wrong arguments, plot configuration,\n"
    "plot script or DXF drawing (nothing plotted)\n";

int usage_error(const std::string& message) {
    std::cerr << "hdiplot: " << message << "\n\n" << Usage;
    return 2;
}

int plot(const std::vector<std::string>& args) {
    Plot_Options options;
    try {
        options = parse_plot_options(args);
    } catch (const Usage_Error& wrong) {
        return usage_error(wrong.what());
    }
    return run_plot_command(options, std::cout, std::cerr);
}

int configure(const std::vector<std::string>& args) {
    Configure_Options options;
    try {
        options = parse_configure_options(args);
    } catch (const Usage_Error& wrong) {
        return usage_error(wrong.what());
    }
    return run_configure_command(options, std::cout, std::cerr);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t next = 0;
    while (next < args.size() && args[next].rfind("--", 0) == 0) {
        if (args[next] == "--help") {
            std::cout << Usage;
            return 0;
        }
        // A global option takes its value as the next word or after '='.
        const std::size_t equals = args[next].find('=');
        const std::string name = args[next].substr(0, equals);
        const bool joined = equals != std::string::npos;
        if ((name != "--language" && name != "--printers") || (!joined && next + 1 == args.size()))
            return usage_error("unknown or incomplete option " + quoted_input(args[next]));
        const std::u16string value =
            win_text::utf8_to_utf16(joined ? args[next].substr(equals + 1) : args[next + 1]);
        if (name == "--language")
            Host_Set_Language(value.c_str());
        else
            Platform_Set_Printers_File(value.c_str());
        next += joined ? 1 : 2;
    }
    if (next == args.size())
        return usage_error("no command given");
    Platform_Select_UI(Platform_UI_Kind::terminal);
    const std::string command = args[next++];
    const std::vector<std::string> rest(args.begin() + static_cast<long>(next), args.end());
    if (command == "plot")
        return plot(rest);
    if (command == "configure")
        return configure(rest);
    if (command == "query") {
        if (rest.size() != 2)
            return usage_error("query takes a plug-in path and a plot configuration");
        return run_query_command(rest[0], rest[1], std::cout, std::cerr);
    }
    if (command != "info")
        return usage_error("unknown command " + quoted_input(command));
    if (args.size() - next != 1)
        return usage_error("info takes exactly one plug-in path");

    try {
        Loaded_Plugin plugin(args[next]);
        try {
            run_info_command(plugin, std::cout);
        } catch (const HT_Exception& report) {
            print_error_report(std::cerr, report);
            std::cerr << "hdiplot: the plug-in " << plugin.path()
                      << " could not build its plotter definition from its capability file "
                      << capability_file_of(plugin) << '\n';
            return 1;
        }
    } catch (const Wrong_Input_Error& wrong) {
        std::cerr << "hdiplot: " << wrong.what() << '\n';
        return 2;
    } catch (const std::exception& failure) {
        std::cerr << "hdiplot: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
