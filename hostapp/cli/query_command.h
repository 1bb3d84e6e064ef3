// `hdiplot query PLUGIN CONFIG`: the printer information query of a plot configuration, through
// the plug-in's own code path (the device's set_plotter_definition asks the printer; one blank
// page shows what the render module was given), and, when nothing came back, which step of the
// lookup found nothing in the simulated system.
#pragma once

#include <iosfwd>
#include <string>

// The exit status: 0 the printer answered, 1 no printer information, 2 wrong input.
int run_query_command(const std::string& plugin, const std::string& configuration,
                      std::ostream& out, std::ostream& err);
