// Loads a driver plug-in the way the host does: LoadLibrary, then only the module's exported
// symbols, looked up by their mangled names.
#pragma once

#include <heidi/class_factory.h>
#include <heidi/device_data.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The language folders beside the plug-in that hold its resource module, in name order.
std::vector<std::string> plugin_languages(const std::filesystem::path& plugin);

class Loaded_Plugin {
public:
    // Throws Wrong_Input_Error when the path names no regular file, when the module is built for
    // the other host interface (before it is loaded), or when it does not start because its
    // resource module is not in the host language's folder (naming the folder and the languages
    // it has); std::runtime_error when it does not load otherwise or lacks an entry point.
    explicit Loaded_Plugin(const std::string& path);
    ~Loaded_Plugin();
    Loaded_Plugin(const Loaded_Plugin&) = delete;
    Loaded_Plugin& operator=(const Loaded_Plugin&) = delete;

    // A new class factory of the plug-in, constructed through its exported constructor into
    // storage of the host base class's size (the plug-in's class adds no data).
    std::unique_ptr<HT_Plotter_Class_Factory> create_class_factory() const;

    // A new device object of the plug-in (HD_Create_Plotter_Device); the caller owns it.
    std::unique_ptr<HT_Plotter_Device_Data> create_device() const;

    const std::string& path() const { return m_path; }

private:
    FARPROC entry(const char* mangled_name) const;

    std::string m_path;
    HMODULE m_module = nullptr;
};
