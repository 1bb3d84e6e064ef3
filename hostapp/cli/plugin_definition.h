// The plot configuration system's first steps with a plug-in: its class factory, a plotter
// definition from it, and the capabilities that the plug-in's caps loader reads into it, with
// what the host reads of the same file itself (capability_notes.h).
#pragma once

#include <heidi/class_factory.h>
#include <heidi/error.h>
#include <heidi/plotter_definition.h>
#include <heidi/smart_pointer.h>

#include <memory>
#include <string>

#include "cli/capability_notes.h"

class Loaded_Plugin;

struct Plugin_Definition {
    HT_Smart_Pointer<HT_Error_Handler> handler;
    std::unique_ptr<HT_Plotter_Class_Factory> factory;
    HT_Smart_Pointer<HT_Plotter_Definition> definition;
    Capability_Notes notes;
};

// The file the plug-in reads its capabilities from, beside it in the host language's folder.
std::string capability_file_of(const Loaded_Plugin& plugin);

// A capability file that is missing or no regular file is refused before anything reads it, as
// Wrong_Input_Error. Error reports of the plug-in leave as HT_Exception; a definition or loader
// that is missing, or a load that fails, as std::runtime_error.
Plugin_Definition load_plugin_definition(const Loaded_Plugin& plugin);
