// Facts about the driver's own module file, as the plotter definition reports them.
#pragma once

#include <heidi/string.h>

// The full path of the driver module; false when it is empty. Raises when no module handle or
// no buffer results.
bool driver_module_path(HT_String& path);

// The module's version translations as "4B00409" (code page and language of each entry in
// upper-case hexadecimal, entries separated by commas); false when the file has no version
// information or no translation list.
bool driver_locale(const WCHAR* module_path, HT_String& locale);
