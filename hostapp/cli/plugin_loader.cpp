#include "cli/plugin_loader.h"

#include <new>
#include <stdexcept>

#include <win/text_conversion.h>

namespace {

// HT_RASTER_Plotter_Class_Factory::HT_RASTER_Plotter_Class_Factory(), complete object.
constexpr char Factory_Constructor[] = "_ZN31HT_RASTER_Plotter_Class_FactoryC1Ev";

using Constructor = void (*)(void* storage);

constexpr char Device_Entry[] = "HD_Create_Plotter_Device";

using Device_Creator = HT_Plotter_Device_Data* (*)();

} // namespace

Loaded_Plugin::Loaded_Plugin(const std::string& path) : m_path(path) {
    m_module = LoadLibraryW(win_text::utf8_to_utf16(path).c_str());
    if (!m_module)
        throw std::runtime_error("cannot load plug-in " + path + " (error " +
                                 std::to_string(GetLastError()) + ")");
}

Loaded_Plugin::~Loaded_Plugin() {
    FreeLibrary(m_module);
}

FARPROC Loaded_Plugin::entry(const char* mangled_name) const {
    FARPROC address = GetProcAddress(m_module, mangled_name);
    if (!address)
        throw std::runtime_error("plug-in " + m_path + " does not export " + mangled_name);
    return address;
}

std::unique_ptr<HT_Plotter_Class_Factory> Loaded_Plugin::create_class_factory() const {
    auto construct = reinterpret_cast<Constructor>(entry(Factory_Constructor));
    void* storage = ::operator new(sizeof(HT_Std_Plotter_Class_Factory));
    try {
        construct(storage);
    } catch (...) {
        ::operator delete(storage);
        throw;
    }
    return std::unique_ptr<HT_Plotter_Class_Factory>(
        static_cast<HT_Std_Plotter_Class_Factory*>(storage));
}

std::unique_ptr<HT_Plotter_Device_Data> Loaded_Plugin::create_device() const {
    auto create = reinterpret_cast<Device_Creator>(entry(Device_Entry));
    std::unique_ptr<HT_Plotter_Device_Data> device(create());
    if (!device)
        throw std::runtime_error("plug-in " + m_path + " created no plotter device");
    return device;
}
