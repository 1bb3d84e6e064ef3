// hdiplot plays the CAD program's plot subsystem: it loads a driver plug-in the way the host does
// and drives it.
#include <heidi/error.h>
#include <heidi/hcreg.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include "cli/command_line.h"
#include "cli/configure_command.h"
#include "cli/info_command.h"
#include "cli/layout_choice.h"
#include "cli/plot_command.h"
#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"
#include "cli/query_command.h"
#include "cli/report_printer.h"

namespace {

// Gives the exit status: 0 when the report was printed, 2 for wrong input, as for a wrong command
// line in main, and 1 for other failures.
int info(const std::string& path) {
    try {
        Loaded_Plugin plugin(path);
        // The inner try lies within the plug-in's lifetime, because its message needs the
        // plug-in's path and capability file.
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

// What the plot tells besides its errors; nothing with --quiet.
std::ostream& plot_messages(const Plot_Options& options) {
    // A stream without a buffer drops what is written to it. It is static because a reference to
    // it is returned.
    static std::ostream discarded(nullptr);
    return options.quiet ? discarded : std::cerr;
}

// None means that the command line makes no choice, and it is passed on as such. --quiet is tested
// first and so outweighs --progress.
std::optional<Platform_Progress_Lines> progress_lines(const Command_Line& line) {
    if (line.command != "plot")
        return std::nullopt;
    if (line.plot.quiet)
        return Platform_Progress_Lines::none;
    // Redrawing a line makes sense only on a terminal; with the error stream sent to a file or
    // pipe, the lines are logged one after another.
    if (line.plot.progress)
        return isatty(STDERR_FILENO) == 1 ? Platform_Progress_Lines::redrawn
                                          : Platform_Progress_Lines::logged;
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    Command_Line line;
    try {
        line = parse_command_line(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Command_Line_Error& wrong) {
        std::cerr << "hdiplot: " << wrong.what() << '\n' << wrong.hint() << '\n';
        return 2;
    }
    // An answer is complete in itself, so the run ends before any language, printers file or user
    // interface is set.
    if (line.answer) {
        std::cout << *line.answer;
        return 0;
    }
    // Language, printers file and user interface are set before any command runs, so that the
    // plug-in's loading already finds them.
    if (line.language)
        Host_Set_Language(win_text::utf8_to_utf16(*line.language).c_str());
    if (line.printers)
        Platform_Set_Printers_File(win_text::utf8_to_utf16(*line.printers).c_str());
    Platform_Select_UI(Platform_UI_Kind::terminal, progress_lines(line));
    // The list of a drawing's layouts is the command's output, not a message.
    if (line.command == "plot" && line.plot.layout == Layout_List)
        return run_plot_command(line.plot, std::cout, std::cerr);
    // --quiet silences only the messages; errors still go to std::cerr.
    if (line.command == "plot")
        return run_plot_command(line.plot, plot_messages(line.plot), std::cerr);
    if (line.command == "configure")
        return run_configure_command(line.configure, std::cout, std::cerr);
    if (line.command == "query")
        return run_query_command(line.plugin, line.configuration, std::cout, std::cerr);
    // Any command not matched above ends up here, so a new one needs its own test before this
    // line.
    return info(line.plugin);
}
