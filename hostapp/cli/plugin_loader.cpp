/*
 * Loads a plug-in module and makes its objects through exported symbols alone. The constructor
 * checks the host interface, loads the module and, when that fails, works out the message; a
 * missing resource module gets its own, with the languages that would work. The two create methods
 * resolve their symbol through entry(), which throws when it is absent, and hand the new object to
 * the caller. The module is unloaded with the Loaded_Plugin, so what it created must be gone by
 * then.
 */
#include "cli/plugin_loader.h"

#include <heidi/hcreg.h>

#include <algorithm>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include <win/text_conversion.h>

#include "cli/host_interface.h"
#include "input/regular_file.h"

namespace {

// HT_RASTER_Plotter_Class_Factory::HT_RASTER_Plotter_Class_Factory(), complete object.
constexpr char Factory_Constructor[] = "_ZN31HT_RASTER_Plotter_Class_FactoryC1Ev";

using Constructor = void (*)(void* storage);

constexpr char Device_Entry[] = "HD_Create_Plotter_Device";

using Device_Creator = HT_Plotter_Device_Data* (*)();

// A module starts by loading its resource module "<name>Res.dll" from the host language's folder
// beside it, else from its own folder, and refuses to start without one.
std::string resource_module_of(const std::filesystem::path& plugin) {
    return plugin.stem().string() + "Res.dll";
}

bool is_file(const std::filesystem::path& path) {
    // The error code overload keeps a path that cannot be examined from throwing: it counts as no
    // file.
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

// Why the module did not start, when the reason is that its resource module is not where the
// host's language puts it; empty otherwise.
std::string missing_resources(const std::string& path) {
    // Made absolute first, since a bare file name has an empty parent path and the folders below
    // are built from it.
    const std::filesystem::path plugin = std::filesystem::absolute(path).lexically_normal();
    const std::string language = win_text::utf16_to_utf8(GetLanguage());
    const std::filesystem::path folder = plugin.parent_path() / language;
    const std::string resources = resource_module_of(plugin);
    if (is_file(folder / resources) || is_file(plugin.parent_path() / resources))
        return "";
    std::string reason = path + ": the plug-in did not start: its resource module " + resources +
                         " is not in " + folder.string() + "/ (the folder of the host language " +
                         language + ") nor beside it";
    // Folders "de" and "en" give "; pass --language de or --language en"; with no language found,
    // nothing is added.
    const std::vector<std::string> languages = plugin_languages(plugin);
    for (std::size_t i = 0; i < languages.size(); ++i)
        reason += (i == 0 ? "; pass " : " or ") + ("--language " + languages[i]);
    return reason;
}

} // namespace

std::vector<std::string> plugin_languages(const std::filesystem::path& plugin) {
    std::vector<std::string> languages;
    std::error_code error;
    // A folder that cannot be opened yields the end iterator and so an empty list. The sort below
    // is needed because directory order is unspecified.
    for (const auto& entry : std::filesystem::directory_iterator(plugin.parent_path(), error))
        if (is_file(entry.path() / resource_module_of(plugin)))
            languages.push_back(entry.path().filename().string());
    std::sort(languages.begin(), languages.end());
    return languages;
}

Loaded_Plugin::Loaded_Plugin(const std::string& path) : m_path(path) {
    require_same_host_interface(path);
    m_module = LoadLibraryW(win_text::utf8_to_utf16(path).c_str());
    if (m_module)
        return;
    // Read at once, before another call can replace the thread's last error.
    const DWORD error = GetLastError();
    if (error == ERROR_DLL_INIT_FAILED)
        if (const std::string reason = missing_resources(path); !reason.empty())
            throw Wrong_Input_Error(reason);
    throw std::runtime_error(path + ": the plug-in did not load: " +
                             (error == ERROR_DLL_INIT_FAILED
                                  ? std::string("its start-up failed")
                                  : std::string("it is no loadable module, or a library it "
                                                "needs is missing")));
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
    // The exported constructor needs raw storage, as a new expression would run the host class's
    // constructor instead. If it throws, no object exists, so only the storage is released.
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
    // Owned from the moment it is returned; the null test follows.
    std::unique_ptr<HT_Plotter_Device_Data> device(create());
    if (!device)
        throw std::runtime_error("plug-in " + m_path + " created no plotter device");
    return device;
}
