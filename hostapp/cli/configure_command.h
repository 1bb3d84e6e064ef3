// `hdiplot configure`: the plot configuration system's "custom properties" button. It applies a
// plot configuration file to the plug-in's definition, runs the plug-in's custom properties
// dialog (the user played by an event script) and, on OK, writes the custom items the dialog
// changed back into the file.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct Configure_Options {
    std::string plugin;
    std::string configuration;
    // The event script (platform/win/README.md); without one the dialog is closed at once.
    std::optional<std::string> events;
    // A PNG picture of the dialog as the user last saw it.
    std::optional<std::string> picture;
};

// 0: closed with OK and the file rewritten; 1: cancelled (the file unchanged) or failed;
// 2: wrong input.
int run_configure_command(const Configure_Options& options, std::ostream& out, std::ostream& err);
