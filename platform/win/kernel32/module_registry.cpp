/*
 * Keeps the loader's module records and finds them by handle or by link map. The table owns the
 * records through pointers, so a record keeps its address, which is also its HMODULE, while the
 * table grows. mapped_module is the way in for modules the system mapped itself: it makes a pinned
 * record the first time one is asked about. These functions take no lock of their own, so the
 * caller must hold loader_lock.
 */
#include "module_registry.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace {

// The loader's tables are never destroyed: static destructors of modules and of the executable
// still free libraries while the process exits.
std::vector<std::unique_ptr<Module_Record>>& module_table() {
    static auto* const table = new std::vector<std::unique_ptr<Module_Record>>;
    return *table;
}

std::string executable_path() {
    std::string path(256, '\0');
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            return {};
        // readlink cuts a long path silently, so a full buffer may hold a cut one: 256 bytes
        // filled means another try with 512.
        if (static_cast<std::size_t>(n) < path.size()) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

bool is_main_program(const link_map* map) {
    return !map->l_name || !*map->l_name;
}

} // namespace

std::recursive_mutex& loader_lock() {
    static auto* const lock = new std::recursive_mutex;
    return *lock;
}

Module_Record& add_module(std::unique_ptr<Module_Record> record) {
    module_table().push_back(std::move(record));
    return *module_table().back();
}

void remove_module(Module_Record& record) {
    // This destroys the record, so the caller's reference is dead afterwards.
    std::erase_if(module_table(), [&](const auto& entry) { return entry.get() == &record; });
}

Module_Record* registered_module(HMODULE module) {
    auto& table = module_table();
    // The handle is compared, never followed, so one that was freed or made up is not read
    // through.
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const auto& entry) { return module_handle(*entry) == module; });
    return found == table.end() ? nullptr : found->get();
}

Module_Record* module_record(HMODULE module) {
    if (!module)
        return &executable_module();
    Module_Record* record = registered_module(module);
    if (!record)
        SetLastError(ERROR_MOD_NOT_FOUND);
    return record;
}

Module_Record& executable_module() {
    static const link_map* const main_map = [] {
        // The reference can be dropped at once, because the main program stays mapped and its link
        // map with it.
        void* self = dlopen(nullptr, RTLD_LAZY);
        const link_map* map = map_of_handle(self);
        dlclose(self);
        return map;
    }();
    return mapped_module(main_map);
}

const link_map* map_of_address(const void* address) {
    Dl_info info;
    link_map* map = nullptr;
    if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP))
        return nullptr;
    return map;
}

const link_map* map_of_handle(void* dl_handle) {
    link_map* map = nullptr;
    if (dlinfo(dl_handle, RTLD_DI_LINKMAP, &map) != 0)
        return nullptr;
    return map;
}

Module_Record* find_mapped_module(const link_map* map) {
    auto& table = module_table();
    // `map` must not be null, or the first data file's record would match.
    auto found = std::find_if(table.begin(), table.end(),
                              [&](const auto& entry) { return entry->map == map; });
    return found == table.end() ? nullptr : found->get();
}

Module_Record& mapped_module(const link_map* map) {
    if (Module_Record* known = find_mapped_module(map))
        return *known;
    auto record = std::make_unique<Module_Record>();
    record->map = map;
    record->pinned = true;
    if (is_main_program(map)) {
        // The dynamic linker names the main program "" (or as it was started); the kernel
        // knows its file.
        record->dl_handle = dlopen(nullptr, RTLD_LAZY);
        record->path = executable_path();
    } else {
        // RTLD_NOLOAD only adds a reference to the module already mapped; the pinned record keeps
        // it.
        record->dl_handle = dlopen(map->l_name, RTLD_LAZY | RTLD_NOLOAD);
        record->path = absolute_path(map->l_name);
    }
    return add_module(std::move(record));
}

std::string absolute_path(const std::string& path) {
    if (path.empty() || path.front() == '/')
        return path;
    std::string directory(256, '\0');
    while (!getcwd(directory.data(), directory.size())) {
        // ERANGE means the buffer is too small; on another error the path stays relative.
        if (errno != ERANGE)
            return path;
        directory.resize(directory.size() * 2);
    }
    directory.resize(directory.find('\0'));
    return directory + "/" + path;
}

const Resource_Table& module_resources(Module_Record& record) {
    // The table must not be replaced later, since resource handles point into it.
    if (!record.resources)
        record.resources.emplace(Resource_Table::read(record.path));
    return *record.resources;
}
