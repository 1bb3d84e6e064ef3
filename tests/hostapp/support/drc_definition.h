// A standard plotter definition whose capabilities come from one of the driver's capability
// files, as the caps loader would fill them, with an empty configuration and meta capabilities
// holding a model: what the plot configuration file is applied to.
#pragma once

#include <heidi/plotter_definition.h>

#include <string>

#include "cli/capability_notes.h"

// `language` names the resources folder: "fr" or "ko".
HT_Smart_Pointer<HT_Plotter_Definition> make_drc_definition(const std::string& language);

// What the host reads of the same capability file itself.
Capability_Notes drc_notes(const std::string& language);
