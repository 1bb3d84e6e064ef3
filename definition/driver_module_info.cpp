/*
 * Finds the file this driver was loaded from and reads the version translations stored in it. The
 * plotter definition calls driver_module_path first, passes the path to driver_locale and derives
 * the capability file's path from it. Neither function keeps state between calls; results go into
 * the caller's strings.
 */
#include "driver_module_info.h"

#include <memory>
#include <new>
#include <vector>

#include "module/error_report.h"

namespace {

// The path buffer starts small and doubles; the first size is what most installations need.
constexpr DWORD First_Path_Buffer = 64;

// Any address inside this module names the module to the loader.
const char Module_Marker = 0;

} // namespace

bool driver_module_path(HT_String& path) {
    HMODULE module = nullptr;
    // The unchanged-refcount flag means the handle is only borrowed, so no FreeLibrary may be
    // paired with it.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&Module_Marker), &module) ||
        !module)
        raise_report<HT_Error>(Rasterpldef_Source, Msg_Memory_Allocation, Rasterpldef_Source.name,
                               u"procmodule");
    for (DWORD size = First_Path_Buffer;; size *= 2) {
        std::unique_ptr<WCHAR[]> buffer(new (std::nothrow) WCHAR[size]);
        if (!buffer)
            raise_report<HT_Error>(Rasterpldef_Source, Msg_Memory_Allocation,
                                   Rasterpldef_Source.name, u"buffer");
        DWORD length = GetModuleFileNameW(module, buffer.get(), size);
        // A path that is cut off returns the full buffer size, so 64 of 64 fails this test and the
        // next round tries 128. A failed call returns 0, passes the test and ends as an empty path
        // with false.
        if (length + 1 < size) {
            buffer[length] = 0;
            path.copy(buffer.get());
            return length != 0;
        }
    }
}

bool driver_locale(const WCHAR* module_path, HT_String& locale) {
    DWORD handle = 0;
    DWORD size = GetFileVersionInfoSizeW(module_path, &handle);
    if (size == 0)
        return false;
    std::vector<BYTE> block(size);
    if (!GetFileVersionInfoW(module_path, handle, size, block.data()))
        return false;
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), u"\\VarFileInfo\\Translation", &value, &length) || !value)
        return false;
    const auto* entries = static_cast<const DWORD*>(value);
    locale.copy(u"");
    for (UINT i = 0; i < length / sizeof(DWORD); ++i) {
        HT_String entry;
        // The high word is the code page and the low word the language, so 0x04B00409 prints as
        // 4B00409, without its leading zero.
        entry.Format(i == 0 ? u"%X" : u",%X", static_cast<unsigned>(entries[i]));
        locale.concatenate(entry);
    }
    return true;
}
