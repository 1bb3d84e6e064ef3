// The plot configuration system's first steps with a plug-in: its class factory, a plotter
// definition from it, and the capabilities that the plug-in's caps loader reads into it.
#pragma once

#include <heidi/class_factory.h>
#include <heidi/error.h>
#include <heidi/plotter_definition.h>
#include <heidi/smart_pointer.h>

#include <memory>

class Loaded_Plugin;

struct Plugin_Definition {
    HT_Smart_Pointer<HT_Error_Handler> handler;
    std::unique_ptr<HT_Plotter_Class_Factory> factory;
    HT_Smart_Pointer<HT_Plotter_Definition> definition;
};

// Error reports of the plug-in leave as HT_Exception; a definition or loader that is missing,
// or a load that fails, as std::runtime_error.
Plugin_Definition load_plugin_definition(const Loaded_Plugin& plugin);
