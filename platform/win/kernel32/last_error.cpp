/*
 * Keeps the last error code separately for each thread, starting at ERROR_SUCCESS.
 */
#include <windows.h>

namespace {

thread_local DWORD Last_Error = ERROR_SUCCESS;

} // namespace

DWORD GetLastError() {
    return Last_Error;
}

void SetLastError(DWORD code) {
    Last_Error = code;
}
