#include "dll_entries.h"

#include <vector>

namespace {

struct Registration {
    const void* address;
    Platform_Dll_Entry entry;
};

std::vector<Registration>& registrations() {
    static auto* const list = new std::vector<Registration>; // outlives static destructors
    return *list;
}

// Registrations are resolved to their module only when used: during a module's static
// initialisation the loader does not yet know the module it is mapping.
std::vector<Platform_Dll_Entry> entries_of(const link_map* map) {
    std::vector<Platform_Dll_Entry> entries;
    for (const Registration& registration : registrations()) {
        if (map && map_of_address(registration.address) == map)
            entries.push_back(registration.entry);
    }
    return entries;
}

} // namespace

void Platform_Register_Dll_Entry(const void* address, Platform_Dll_Entry entry) {
    std::lock_guard lock(loader_lock());
    registrations().push_back({address, entry});
}

bool attach_module(Module_Record& record) {
    const HMODULE instance = module_handle(record);
    const auto entries = entries_of(record.map);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i](instance, DLL_PROCESS_ATTACH, nullptr)) {
            while (i-- > 0)
                entries[i](instance, DLL_PROCESS_DETACH, nullptr);
            return false;
        }
    }
    record.attached = true;
    return true;
}

void detach_module(Module_Record& record) {
    const HMODULE instance = module_handle(record);
    const auto entries = entries_of(record.map);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        (*entry)(instance, DLL_PROCESS_DETACH, nullptr);
    record.attached = false;
}

void forget_dll_entries(const link_map* map) {
    // A registration that no longer resolves belongs to a module unmapped behind the loader's
    // back; its address may be reused by the next module mapped.
    std::erase_if(registrations(), [&](const Registration& registration) {
        const link_map* owner = map_of_address(registration.address);
        return owner == map || !owner;
    });
}

BOOL Platform_Attach_Executable() {
    std::lock_guard lock(loader_lock());
    Module_Record& executable = executable_module();
    return executable.attached || attach_module(executable);
}

void Platform_Detach_Executable() {
    std::lock_guard lock(loader_lock());
    Module_Record& executable = executable_module();
    if (executable.attached)
        detach_module(executable);
}
