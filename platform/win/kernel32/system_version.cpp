/*
 * Answers version queries from one process-wide record, which starts with the defaults below and
 * can be replaced as a whole by the setter. Nothing here locks the record, so set it before other
 * threads query it.
 */
#include <windows.h>

namespace {

struct System_Version {
    DWORD major = 10;
    DWORD minor = 0;
    DWORD build = 19045;
    DWORD platform_id = VER_PLATFORM_WIN32_NT;
};

System_Version Simulated_Version;

} // namespace

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    // The size must match exactly, so the larger OSVERSIONINFOEXW is refused too.
    if (!info || info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    info->dwMajorVersion = Simulated_Version.major;
    info->dwMinorVersion = Simulated_Version.minor;
    info->dwBuildNumber = Simulated_Version.build;
    info->dwPlatformId = Simulated_Version.platform_id;
    info->szCSDVersion[0] = u'\0';
    return TRUE;
}

void Platform_Set_System_Version(DWORD major, DWORD minor, DWORD build, DWORD platform_id) {
    Simulated_Version = {major, minor, build, platform_id};
}
