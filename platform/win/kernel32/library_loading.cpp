/*
 * Loads, frees and searches modules under the loader lock. LoadLibraryW opens the file with dlopen
 * and looks its link map up in the module table: a known module gains a load count unless it is
 * pinned, a new one gets a record and is attached. LoadLibraryExW passes plain loads on and
 * otherwise makes a record that holds only resources. FreeLibrary undoes one load and, at the
 * last, detaches the module before unload drops the record and the dlopen reference.
 */
#include <windows.h>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "dll_entries.h"
#include "module_registry.h"
#include "posix_error.h"

namespace {

HMODULE fail(DWORD error) {
    SetLastError(error);
    return nullptr;
}

// The record gets neither a dlopen handle nor a link map, and no existing record is looked for:
// loading the same file twice gives two handles, freed separately.
HMODULE load_data_file(const std::string& path) {
    if (access(path.c_str(), R_OK) != 0) {
        fail_with_errno(path);
        return nullptr;
    }
    auto record = std::make_unique<Module_Record>();
    record->path = absolute_path(path);
    record->resources.emplace(Resource_Table::read(record->path));
    return module_handle(add_module(std::move(record)));
}

// A bare file name is looked for in the executable's folder first, as Windows looks in the
// application's folder; anything else goes to the system's own search.
std::string search_path(const std::string& posix) {
    if (posix.find('/') != std::string::npos)
        return posix;
    // For an executable "/opt/app/main", "x.so" becomes "/opt/app/x.so" if that exists and stays
    // "x.so" otherwise.
    const std::string& executable = executable_module().path;
    const std::string beside = executable.substr(0, executable.rfind('/') + 1) + posix;
    return access(beside.c_str(), F_OK) == 0 ? beside : posix;
}

void unload(Module_Record& record) {
    // Copied out because remove_module destroys the record. dlclose comes last since it can free
    // the link map.
    void* dl_handle = record.dl_handle;
    if (record.map)
        forget_dll_entries(record.map);
    remove_module(record);
    if (dl_handle)
        dlclose(dl_handle);
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR path) {
    const std::string posix = Platform_Posix_Path(path);
    if (posix.empty())
        return fail(ERROR_MOD_NOT_FOUND);
    std::lock_guard lock(loader_lock());
    void* dl_handle = dlopen(search_path(posix).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl_handle)
        return fail(ERROR_MOD_NOT_FOUND);
    const link_map* map = map_of_handle(dl_handle);
    if (!map) {
        dlclose(dl_handle);
        return fail(ERROR_MOD_NOT_FOUND);
    }
    // dlopen gives the same link map for a module that is already mapped, however its path was
    // written.
    if (Module_Record* known = find_mapped_module(map)) {
        dlclose(dl_handle); // the record already holds the module
        if (!known->pinned)
            ++known->load_count;
        return module_handle(*known);
    }
    auto created = std::make_unique<Module_Record>();
    created->dl_handle = dl_handle;
    created->map = map;
    created->path = absolute_path(map->l_name);
    // The record exists before the entries run: they ask for their own file name and load
    // further modules.
    Module_Record& record = add_module(std::move(created));
    if (!attach_module(record)) {
        unload(record);
        return fail(ERROR_DLL_INIT_FAILED);
    }
    return module_handle(record);
}

HMODULE LoadLibraryExW(LPCWSTR path, HANDLE file, DWORD flags) {
    if (file || (flags & ~DWORD{LOAD_LIBRARY_AS_DATAFILE}))
        return fail(ERROR_INVALID_PARAMETER);
    if (!(flags & LOAD_LIBRARY_AS_DATAFILE))
        return LoadLibraryW(path);
    const std::string posix = Platform_Posix_Path(path);
    if (posix.empty())
        return fail(ERROR_FILE_NOT_FOUND);
    std::lock_guard lock(loader_lock());
    return load_data_file(posix);
}

BOOL FreeLibrary(HMODULE module) {
    std::lock_guard lock(loader_lock());
    // Uses registered_module rather than module_record, so a null handle is refused instead of
    // meaning the executable.
    Module_Record* record = registered_module(module);
    if (!record) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // After two loads the count is 2: the first free leaves 1 and returns, the second reaches 0
    // and unloads.
    if (record->pinned || --record->load_count > 0)
        return TRUE;
    if (record->attached)
        detach_module(*record);
    unload(*record);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    std::lock_guard lock(loader_lock());
    Module_Record* record = module_record(module);
    if (!record)
        return nullptr;
    // An ordinal, a null name or a data file finds no symbol and ends in ERROR_PROC_NOT_FOUND.
    void* symbol = record->dl_handle && name && !IS_INTRESOURCE(name)
                       ? dlsym(record->dl_handle, name)
                       : nullptr;
    // dlsym also searches the module's dependencies; Windows looks at the module's own exports.
    if (!symbol || map_of_address(symbol) != record->map) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}
