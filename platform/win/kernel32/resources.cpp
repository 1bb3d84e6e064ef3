/*
 * Finds a module's resources by numeric type and id and gives out pointers to them. An HRSRC is
 * the address of a Resource_Entry in the module's table, an HGLOBAL the address of its bytes in
 * the section copy, so both last only as long as the module's record. FindResourceW reads the
 * table on first use; LoadResource and SizeofResource need it there already.
 */
#include <windows.h>

#include "module_registry.h"

namespace {

// The entry behind a handle that FindResourceW gave out for this module, else null.
const Resource_Entry* module_entry(HMODULE module, HRSRC resource) {
    Module_Record* record = module_record(module);
    const auto* entry = reinterpret_cast<const Resource_Entry*>(resource);
    // The handle is checked against the table's address range before anything reads through it.
    if (!record || !record->resources || !record->resources->holds(entry)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    return entry;
}

} // namespace

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    // Only numeric names are served; a string name or type is refused.
    if (!IS_INTRESOURCE(name) || !IS_INTRESOURCE(type)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard lock(loader_lock());
    Module_Record* record = module_record(module);
    if (!record)
        return nullptr;
    const Resource_Table& resources = module_resources(*record);
    const auto type_id = static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(type));
    const Resource_Entry* entry =
        resources.find(type_id, static_cast<std::uint32_t>(reinterpret_cast<UINT_PTR>(name)));
    if (!entry) {
        SetLastError(resources.has_type(type_id) ? ERROR_RESOURCE_NAME_NOT_FOUND
                                                 : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<Resource_Entry*>(entry));
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    std::lock_guard lock(loader_lock());
    const Resource_Entry* entry = module_entry(module, resource);
    if (!entry)
        return nullptr;
    return const_cast<BYTE*>(module_record(module)->resources->data(*entry));
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    std::lock_guard lock(loader_lock());
    const Resource_Entry* entry = module_entry(module, resource);
    // Zero means failure or an empty resource; the last error is set only for the failure.
    return entry ? entry->size : 0;
}
