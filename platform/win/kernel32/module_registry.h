// The loader's table of modules. An HMODULE points to one of these records.
#pragma once

#include <windows.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "resource_table.h"

struct link_map;

struct Module_Record {
    // One dlopen reference, held for the record's life; null for a data file.
    void* dl_handle = nullptr;
    // Identifies a mapped module; null for a data file.
    const link_map* map = nullptr;
    // Absolute POSIX path of the file.
    std::string path;
    int load_count = 1;
    // Mapped by the system rather than by LoadLibraryW (the executable, its libraries): never
    // unloaded, and its load count means nothing.
    bool pinned = false;
    // Its DLL entries ran with DLL_PROCESS_ATTACH.
    bool attached = false;
    // Read from the file on first use.
    std::optional<Resource_Table> resources;
};

// Held by every operation on the table; recursive because DLL entries load and free modules.
std::recursive_mutex& loader_lock();

inline HMODULE module_handle(Module_Record& record) {
    return reinterpret_cast<HMODULE>(&record);
}

Module_Record& add_module(std::unique_ptr<Module_Record> record);
void remove_module(Module_Record& record);

// The record behind a handle the loader gave out, else null.
Module_Record* registered_module(HMODULE module);
// As registered_module, but a null handle names the executable; sets ERROR_MOD_NOT_FOUND when
// there is no record.
Module_Record* module_record(HMODULE module);
Module_Record& executable_module();

// The link map of the module that holds `address`, or null.
const link_map* map_of_address(const void* address);
const link_map* map_of_handle(void* dl_handle);
Module_Record* find_mapped_module(const link_map* map);
// The record of a mapped module, created pinned when the loader has none yet.
Module_Record& mapped_module(const link_map* map);

std::string absolute_path(const std::string& path);

const Resource_Table& module_resources(Module_Record& record);
