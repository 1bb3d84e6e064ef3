// hdiplot's command line, read by CLI11: the command, its paths and options, and the host's
// options, which go before or after the command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/configure_command.h"
#include "cli/plot_options.h"

struct Command_Line {
    // "info", "plot", "query" or "configure".
    std::string command;
    // The host's language folder and the simulated system's printers file.
    std::optional<std::string> language;
    std::optional<std::string> printers;
    // info and query: the plug-in; query: also the plot configuration.
    std::string plugin;
    std::string configuration;
    Plot_Options plot;
    Configure_Options configure;
    // Asked for instead of a command: a help text or the version, for standard output.
    std::optional<std::string> answer;
};

// A wrong command line, said in one line, with the help that tells how it goes.
class Command_Line_Error : public Usage_Error {
public:
    Command_Line_Error(const std::string& message, const std::string& command);
    // "Try 'hdiplot plot --help'", or 'hdiplot --help' before a command is known.
    const std::string& hint() const { return m_hint; }

private:
    std::string m_hint;
};

// `args` are the words after the program's name. Throws Command_Line_Error.
Command_Line parse_command_line(const std::vector<std::string>& args);

// The program's version and the plug-in builds it comes with.
std::string version_text();
