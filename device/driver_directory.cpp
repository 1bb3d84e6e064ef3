/*
 * Derives the module folder from the running executable's drive and directory, with a closing
 * backslash: C:\App\host.exe gives C:\App\drv\.
 */
#include "driver_directory.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "module_state.h"

namespace {

constexpr DWORD Executable_Path_Size = 2048;

} // namespace

void set_driver_directory() {
    WCHAR path[Executable_Path_Size] = {};
    GetModuleFileNameW(nullptr, path, Executable_Path_Size);
    WCHAR drive[_MAX_DRIVE] = {};
    WCHAR dir[_MAX_DIR] = {};
    _wsplitpath(path, drive, dir, nullptr, nullptr);
    const std::u16string directory = std::u16string(drive) + dir + u"drv\\";
    // One element is kept for the terminating zero, so a longer path is cut to fit.
    const std::size_t length = std::min<std::size_t>(directory.size(), Driver_Directory_Size - 1);
    std::copy_n(directory.begin(), length, g_driver_directory);
    g_driver_directory[length] = 0;
}
