// Texts of the driver module's own string table (its dialogs' texts), loaded through the
// module's resources, which the caller has made current.
#pragma once

#include <windows.h>

#include <string>

// Empty when the module has no such string.
std::u16string load_module_string(UINT id);
