/*
 * Translates POSIX error numbers into Windows codes, sometimes several to one, with
 * ERROR_GEN_FAILURE for the rest; ENOENT alone also looks at the path, to see whether its folder
 * exists.
 */
#include "posix_error.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

bool directory_exists(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// For "/data/a.txt", an existing "/data" gives ERROR_FILE_NOT_FOUND and a missing one
// ERROR_PATH_NOT_FOUND. Without a slash, or with no path at all, the answer is
// ERROR_FILE_NOT_FOUND.
DWORD missing_entry_error(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ERROR_FILE_NOT_FOUND;
    const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
    return directory_exists(parent) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

} // namespace

DWORD windows_error(int posix_error, const std::string& path) {
    switch (posix_error) {
    case ENOENT:
        return missing_entry_error(path);
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return ERROR_DISK_FULL;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_GEN_FAILURE;
    }
}

bool fail_with_errno(const std::string& path) {
    // errno is passed by value, so the stat behind ENOENT cannot change the case chosen.
    SetLastError(windows_error(errno, path));
    return false;
}
