/*
 * Answers which module a name or an address belongs to and what file it came from. Names go
 * through dlopen without loading anything, addresses through the link map that covers them; both
 * end in a registry record, created if the module had none. The loader lock is held while records
 * are in use.
 */
#include <windows.h>

#include <win/text_conversion.h>

#include <dlfcn.h>

#include "module_registry.h"

namespace {

Module_Record* module_named(LPCWSTR name) {
    if (!name)
        return &executable_module();
    const std::string posix = Platform_Posix_Path(name);
    void* dl_handle = posix.empty() ? nullptr : dlopen(posix.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!dl_handle)
        return nullptr;
    // The reference from dlopen is kept until the record exists, which holds one of its own.
    const link_map* map = map_of_handle(dl_handle);
    Module_Record* record = map ? &mapped_module(map) : nullptr;
    dlclose(dl_handle);
    return record;
}

Module_Record* module_at(const void* address) {
    const link_map* map = map_of_address(address);
    return map ? &mapped_module(map) : nullptr;
}

} // namespace

DWORD GetModuleFileNameW(HMODULE module, LPWSTR buffer, DWORD size) {
    std::lock_guard lock(loader_lock());
    Module_Record* record = module_record(module);
    if (!record)
        return 0;
    if (!buffer && size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string path = win_text::utf8_to_utf16(record->path);
    // The null needs room as well. For "/a/bc", 5 characters, size 6 fits and returns 5; size 5
    // stores "/a/b" and returns 5 with ERROR_INSUFFICIENT_BUFFER.
    if (path.size() < size) {
        path.copy(buffer, path.size());
        buffer[path.size()] = u'\0';
        return static_cast<DWORD>(path.size());
    }
    if (size > 0) {
        path.copy(buffer, size - 1);
        buffer[size - 1] = u'\0';
    }
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
}

HMODULE GetModuleHandleW(LPCWSTR name) {
    std::lock_guard lock(loader_lock());
    Module_Record* record = module_named(name);
    if (!record) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return module_handle(*record);
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR name_or_address, HMODULE* module) {
    if (!module) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard lock(loader_lock());
    Module_Record* record = (flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)
                                ? module_at(name_or_address)
                                : module_named(name_or_address);
    *module = record ? module_handle(*record) : nullptr;
    if (!record) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    // The caller now owes a FreeLibrary for this handle; pinned modules are not counted.
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT) && !record->pinned)
        ++record->load_count;
    return TRUE;
}
