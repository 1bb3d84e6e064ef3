// The DLL entries modules register during their static initialisation, and running them as
// Windows runs DllMain.
#pragma once

#include "module_registry.h"

// Runs the module's entries with DLL_PROCESS_ATTACH in registration order. When one refuses,
// those that had accepted are detached again (in reverse) and the result is false.
bool attach_module(Module_Record& record);
// Runs the entries with DLL_PROCESS_DETACH, last registered first.
void detach_module(Module_Record& record);
// Drops the registrations of a module about to be unmapped.
void forget_dll_entries(const link_map* map);
