// `hdiplot info PLUGIN`: what the plot configuration system learns of a driver.
#pragma once

#include <iosfwd>

class Loaded_Plugin;

// Prints the definition the plug-in builds from its capability file. Error reports leave as
// HT_Exception; they point into the plug-in, so the caller keeps it loaded until it has
// reported them.
void run_info_command(const Loaded_Plugin& plugin, std::ostream& out);
