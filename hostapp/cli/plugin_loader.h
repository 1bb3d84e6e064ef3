// Loads a driver plug-in the way the host does: LoadLibrary, then only the module's exported
// symbols, looked up by their mangled names.
#pragma once

#include <heidi/class_factory.h>
#include <heidi/device_data.h>

#include <memory>
#include <string>

class Loaded_Plugin {
public:
    // Throws std::runtime_error with a readable message when the module does not load or lacks
    // an entry point.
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
