/*
 * Reports the POSIX process id of the calling process as a DWORD.
 */
#include <windows.h>

#include <unistd.h>

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}
