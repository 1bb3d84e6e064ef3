// The printer's information block as the plug-in asks for it: the device's set_plotter_definition
// queries the printer of the definition's configuration, and one blank page, plotted to a file of
// its own, shows what the render module was given with the page settings.
#pragma once

#include <vector>

#include "cli/plugin_definition.h"
#include "cli/plugin_loader.h"

// The 256 bytes of the block, or nothing when the plug-in had no printer information. Throws the
// plug-in's HT_Exception when the blank page fails, std::runtime_error when the device refuses
// the configuration.
std::vector<unsigned char> ask_printer_information(const Loaded_Plugin& plugin,
                                                   const Plugin_Definition& loaded);
