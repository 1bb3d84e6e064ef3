// hdiplot plays the CAD program's plot subsystem: it loads a driver plug-in the way the host does
// and drives it.
#include <heidi/error.h>
#include <heidi/hcreg.h>

#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include "info_command.h"
#include "plugin_loader.h"
#include "report_printer.h"

namespace {

constexpr char Usage[] =
    "usage: hdiplot [--language fr-FR|ko-KR] info PLUGIN\n"
    "\n"
    "  info PLUGIN   load the plug-in (a .hdi file) and print the plotter definition it\n"
    "                builds: meta capabilities, media sources and sizes, resolutions\n"
    "\n"
    "  --language    the host's language folder (default: $HEIDI_LANGUAGE, else fr-FR)\n"
    "  --help        this text\n";

// Gives exit status 2 for a wrong command line, while main returns 1 when loading or running the
// plug-in fails.
int usage_error(const std::string& message) {
    std::cerr << "hdiplot: " << message << "\n\n" << Usage;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::size_t next = 0;
    // Options are taken only in front of the command; the first word without two dashes ends the
    // loop.
    while (next < args.size() && args[next].rfind("--", 0) == 0) {
        if (args[next] == "--help") {
            std::cout << Usage;
            return 0;
        }
        // This also ensures that a word follows, which the next statement reads as the language.
        if (args[next] != "--language" || next + 1 == args.size())
            return usage_error("unknown or incomplete option " + args[next]);
        Host_Set_Language(win_text::utf8_to_utf16(args[next + 1]).c_str());
        next += 2;
    }
    if (next == args.size())
        return usage_error("no command given");
    const std::string command = args[next++];
    if (command != "info")
        return usage_error("unknown command " + command);
    // The index already stands past the command, so the difference is the number of words after
    // it.
    if (args.size() - next != 1)
        return usage_error("info takes exactly one plug-in path");

    // The language and the user interface are both set before the plug-in is loaded.
    Platform_Select_UI(Platform_UI_Kind::terminal);
    try {
        Loaded_Plugin plugin(args[next]);
        // This inner handler runs while the plug-in object still exists, so the report is printed
        // before the plug-in goes; in the outer handler it is already destroyed.
        try {
            run_info_command(plugin, std::cout);
        } catch (const HT_Exception& report) {
            print_error_report(std::cerr, report);
            return 1;
        }
    } catch (const std::exception& failure) {
        std::cerr << "hdiplot: " << failure.what() << '\n';
        return 1;
    }
    return 0;
}
