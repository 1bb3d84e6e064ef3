// A plot configuration file applied to a plug-in's plotter definition, as the host does when it
// plots with a saved configuration: the definition's configuration first gets the host's
// defaults for a new configuration, then every value the file gives, each checked against the
// definition's capabilities.
#pragma once

#include <heidi/plotter_definition.h>

#include "cli/capability_notes.h"
#include "cli/plot_configuration_file.h"

// Throws Plot_Configuration_Error naming the line of a value the capabilities do not offer: also
// a custom item they do not know (with the nearest names they know), of another kind, or of a
// value outside what the notes of the capability file say it takes.
void apply_plot_configuration(const Plot_Configuration_File& file, const Capability_Notes& notes,
                              HT_Plotter_Definition& definition);

// Dots per inch of the configuration's selected resolution / colour / memory entry; 0 when it
// selects none.
double selected_resolution(const HT_Plotter_Definition& definition);

// How a configuration file names a custom item's kind: "long", "bool" or "text".
const char* custom_kind_name(HT_Custom_Data::Kind kind);

// Whether the selected entry prints black and white only.
bool selected_page_is_bitonal(const HT_Plotter_Definition& definition);
