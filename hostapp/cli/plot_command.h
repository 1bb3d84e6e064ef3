// `hdiplot plot`: one plot with a plot configuration file, through the plot subsystem's whole
// sequence: definition and capabilities, the configuration, the shoebox, the device, one picture
// drawn from a plot script.
#pragma once

#include <iosfwd>

#include "cli/plot_options.h"

// The exit status: 0 plotted, 1 the plot failed or was cancelled by --cancel-after, 2 the input
// was wrong (arguments, configuration file, drawing) and nothing was plotted, 128 plus the
// signal's number for a plot that SIGINT (130), SIGTERM (143) or SIGHUP (129) cancelled.
// Messages go to `err`, the summary of a finished plot to `out`. With `--layout list` nothing is
// plotted: the drawing's layouts go to `out`.
int run_plot_command(const Plot_Options& options, std::ostream& out, std::ostream& err);
