// A plot configuration file applied to a plug-in's plotter definition, as the host does when it
// plots with a saved configuration: the definition's configuration first gets the host's
// defaults for a new configuration, then every value the file gives, each checked against the
// definition's capabilities.
#pragma once

#include <heidi/plotter_definition.h>

#include "cli/plot_configuration_file.h"

// Throws Plot_Configuration_Error naming the line of a value the capabilities do not offer.
void apply_plot_configuration(const Plot_Configuration_File& file,
                              HT_Plotter_Definition& definition);

// Dots per inch of the configuration's selected resolution / colour / memory entry; 0 when it
// selects none.
double selected_resolution(const HT_Plotter_Definition& definition);

// Whether the selected entry prints black and white only.
bool selected_page_is_bitonal(const HT_Plotter_Definition& definition);
