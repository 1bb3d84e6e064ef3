#include <windows.h>

#include <sys/file.h>

#include <cerrno>

#include "file_handles.h"
#include "posix_error.h"

BOOL LockFileEx(HANDLE file, DWORD flags, DWORD /*reserved*/, DWORD /*low*/, DWORD /*high*/,
                LPOVERLAPPED overlapped) {
    const int fd = file_descriptor(file);
    if (fd < 0)
        return FALSE;
    if (!overlapped || (flags & ~DWORD{LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const int operation = ((flags & LOCKFILE_EXCLUSIVE_LOCK) ? LOCK_EX : LOCK_SH) |
                          ((flags & LOCKFILE_FAIL_IMMEDIATELY) ? LOCK_NB : 0);
    int result = 0;
    do
        result = flock(fd, operation);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        SetLastError(ERROR_SUCCESS);
        return TRUE;
    }
    if (errno == EWOULDBLOCK) {
        SetLastError(ERROR_LOCK_VIOLATION);
        return FALSE;
    }
    return fail_with_errno();
}

BOOL UnlockFileEx(HANDLE file, DWORD /*reserved*/, DWORD /*low*/, DWORD /*high*/,
                  LPOVERLAPPED overlapped) {
    const int fd = file_descriptor(file);
    if (fd < 0)
        return FALSE;
    if (!overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return flock(fd, LOCK_UN) == 0 || fail_with_errno();
}
