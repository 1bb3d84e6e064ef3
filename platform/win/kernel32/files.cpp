#include <windows.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "file_handles.h"
#include "posix_error.h"

namespace {

// Access picks the open mode, the disposition picks creation and truncation; with neither GENERIC
// bit the mode stays O_RDONLY. GENERIC_READ | GENERIC_WRITE with CREATE_NEW gives O_RDWR | O_CREAT
// | O_EXCL plus O_CLOEXEC. No value means a combination the caller must refuse.
std::optional<int> open_flags(DWORD access, DWORD disposition) {
    const bool reads = access & GENERIC_READ;
    const bool writes = access & GENERIC_WRITE;
    int flags = O_CLOEXEC | (writes ? (reads ? O_RDWR : O_WRONLY) : O_RDONLY);
    switch (disposition) {
    case CREATE_NEW:
        return flags | O_CREAT | O_EXCL;
    case CREATE_ALWAYS:
        return flags | O_CREAT | O_TRUNC;
    case OPEN_EXISTING:
        return flags;
    case OPEN_ALWAYS:
        return flags | O_CREAT;
    case TRUNCATE_EXISTING:
        if (!writes)
            return std::nullopt;
        return flags | O_TRUNC;
    default:
        return std::nullopt;
    }
}

// What the opened descriptor is; a regular file when it cannot be told, as the open succeeded.
mode_t file_kind(int fd) {
    struct stat info;
    return fstat(fd, &info) == 0 ? info.st_mode & S_IFMT : S_IFREG;
}

// A file that is only read is meant to be a file on disk: a FIFO would hold the reader until
// some writer comes, a device may never end. Written ones may be devices (/dev/full, /dev/null).
bool is_refused_kind(mode_t kind, DWORD access) {
    if (kind == S_IFIFO || kind == S_IFSOCK)
        return true;
    return !(access & GENERIC_WRITE) && kind != S_IFREG;
}

// The position a move names, or nothing (with the error set) when it would lie before the
// start of the file or beyond what the caller can be told.
std::optional<std::int64_t> seek_target(int fd, std::int64_t distance, DWORD method,
                                        bool has_high_part) {
    // The base is where the move starts from; a negative one marks a failed call, with errno still
    // holding the reason.
    std::int64_t base = 0;
    if (method == FILE_CURRENT) {
        base = lseek(fd, 0, SEEK_CUR);
    } else if (method == FILE_END) {
        struct stat info;
        base = fstat(fd, &info) == 0 ? info.st_size : -1;
    } else if (method != FILE_BEGIN) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    if (base < 0) {
        fail_with_errno();
        return std::nullopt;
    }
    // With a base of 100, a distance of -30 gives 70, while -130 gives -30 and is refused as a
    // negative seek. The sum is checked because signed overflow would be undefined.
    std::int64_t target = 0;
    if (__builtin_add_overflow(base, distance, &target)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return std::nullopt;
    }
    if (!has_high_part && target > std::int64_t{0xFFFFFFFF}) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    return target;
}

// The rename itself is in the directory: it lasts once the directory is on the device. A file
// system that cannot sync a directory (EINVAL) keeps its renames in its own way.
bool sync_directory_of(const std::string& path) {
    // The directory of "a/b" is "a", of "/b" is "/", and of "b" is ".".
    const auto slash = path.find_last_of('/');
    const std::string directory =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail_with_errno(directory);
    const bool synced = fsync(fd) == 0 || errno == EINVAL;
    // errno is turned into the last error before close can change it.
    if (!synced)
        fail_with_errno(directory);
    close(fd);
    return synced;
}

} // namespace

HANDLE CreateFileW(LPCWSTR path, DWORD desired_access, DWORD /*share*/, LPVOID /*security*/,
                   DWORD disposition, DWORD flags, HANDLE /*template_file*/) {
    const std::string posix = Platform_Posix_Path(path);
    const auto open_mode = open_flags(desired_access, disposition);
    if (posix.empty() || !open_mode) {
        SetLastError(posix.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    const bool existed = access(posix.c_str(), F_OK) == 0;
    // Without blocking, so that what the path names is known before anything waits on it: the
    // kind is read from the descriptor, since the path may be replaced between a look and the
    // open.
    const int fd = open(posix.c_str(), *open_mode | O_NONBLOCK, 0666);
    if (fd < 0) {
        fail_with_errno(posix);
        return INVALID_HANDLE_VALUE;
    }
    const mode_t kind = file_kind(fd);
    // Windows opens a directory only with backup semantics, which nothing here asks for; a pipe
    // or socket in the file system is no file it would open either.
    if (kind == S_IFDIR || is_refused_kind(kind, desired_access)) {
        close(fd);
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if ((flags & FILE_FLAG_DELETE_ON_CLOSE) && unlink(posix.c_str()) != 0) {
        fail_with_errno(posix);
        close(fd);
        return INVALID_HANDLE_VALUE;
    }
    const bool may_create = disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS;
    SetLastError(may_create && existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return add_file_handle(fd);
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD count, LPDWORD read_count, LPVOID overlapped) {
    if (read_count)
        *read_count = 0;
    const int fd = file_descriptor(file);
    if (fd < 0)
        return FALSE;
    if (overlapped || (!buffer && count)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* out = static_cast<BYTE*>(buffer);
    DWORD total = 0;
    // One read may return less than asked, so the loop goes on until count is met or the file
    // ends. With count 10 and 6 bytes left, the first read gives 6, the next 0, and the call
    // succeeds with 6 in *read_count.
    while (total < count) {
        const ssize_t n = read(fd, out + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            if (read_count)
                *read_count = total;
            return fail_with_errno();
        }
        if (n == 0)
            break;
        total += static_cast<DWORD>(n);
    }
    if (read_count)
        *read_count = total;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD count, LPDWORD written, LPVOID overlapped) {
    if (written)
        *written = 0;
    const int fd = file_descriptor(file);
    if (fd < 0)
        return FALSE;
    if (overlapped || (!buffer && count)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const auto* in = static_cast<const BYTE*>(buffer);
    DWORD total = 0;
    // A short write is carried on from where it stopped: if 4 of 10 bytes are taken, the next
    // write starts at in + 4 with 6 to go. An interrupted write is tried again.
    while (total < count) {
        const ssize_t n = write(fd, in + total, count - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (written)
                *written = total;
            if (n < 0)
                return fail_with_errno();
            // A write that takes nothing without saying why is a full device.
            SetLastError(ERROR_DISK_FULL);
            return FALSE;
        }
        total += static_cast<DWORD>(n);
    }
    if (written)
        *written = total;
    return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distance_high, DWORD method) {
    const int fd = file_descriptor(file);
    if (fd < 0)
        return INVALID_SET_FILE_POINTER;
    std::int64_t move = distance;
    if (distance_high) {
        // The low half must be widened as unsigned, or its sign would overwrite the high half.
        // High 1 with distance -1 gives 0x1FFFFFFFF; high -1 with distance -10 gives -10.
        const std::uint64_t high = static_cast<std::uint32_t>(*distance_high);
        move = static_cast<std::int64_t>(high << 32 | static_cast<std::uint32_t>(distance));
    }
    const auto target = seek_target(fd, move, method, distance_high != nullptr);
    if (!target)
        return INVALID_SET_FILE_POINTER;
    if (lseek(fd, *target, SEEK_SET) < 0) {
        fail_with_errno();
        return INVALID_SET_FILE_POINTER;
    }
    if (distance_high)
        *distance_high = static_cast<LONG>(*target >> 32);
    // A position whose low half is INVALID_SET_FILE_POINTER is told from a failure by this.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(*target);
}

DWORD GetFileSize(HANDLE file, LPDWORD size_high) {
    const int fd = file_descriptor(file);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        // A bad handle has already set its own error; only a failed fstat is read from errno.
        if (fd >= 0)
            fail_with_errno();
        return INVALID_FILE_SIZE;
    }
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (size_high)
        *size_high = static_cast<DWORD>(size >> 32);
    // The cleared error tells a size whose low half equals INVALID_FILE_SIZE from a failure. A 5
    // GiB file, 0x140000000, gives high 1 and low 0x40000000.
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(size);
}

DWORD GetFileType(HANDLE file) {
    const int fd = file_descriptor(file);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        if (fd >= 0)
            fail_with_errno();
        return FILE_TYPE_UNKNOWN;
    }
    SetLastError(ERROR_SUCCESS);
    if (S_ISREG(info.st_mode))
        return FILE_TYPE_DISK;
    if (S_ISCHR(info.st_mode))
        return FILE_TYPE_CHAR;
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode))
        return FILE_TYPE_PIPE;
    return FILE_TYPE_UNKNOWN;
}

BOOL CloseHandle(HANDLE handle) {
    // The handle goes first: once close frees the descriptor number, another open may get it, and
    // a handle still in the table would reach that file.
    const int fd = remove_file_handle(handle);
    if (fd < 0)
        return FALSE;
    // The descriptor is gone whatever close reports (EINTR included), as the handle is.
    close(fd);
    return TRUE;
}

BOOL DeleteFileW(LPCWSTR path) {
    const std::string posix = Platform_Posix_Path(path);
    if (posix.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return unlink(posix.c_str()) == 0 || fail_with_errno(posix);
}

BOOL FlushFileBuffers(HANDLE file) {
    const int fd = file_descriptor(file);
    if (fd < 0)
        return FALSE;
    return fsync(fd) == 0 || fail_with_errno();
}

BOOL MoveFileExW(LPCWSTR existing, LPCWSTR target, DWORD flags) {
    const std::string from = Platform_Posix_Path(existing);
    const std::string to = Platform_Posix_Path(target);
    if (flags & ~DWORD{MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH}) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (from.empty() || to.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // RENAME_NOREPLACE makes the kernel test for the target and rename in one step, so a file that
    // appears in between is not overwritten.
    const unsigned replace = (flags & MOVEFILE_REPLACE_EXISTING) ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), replace) != 0) {
        // windows_error would give ERROR_FILE_EXISTS for this errno; a move reports
        // ERROR_ALREADY_EXISTS instead.
        if (errno == EEXIST) {
            SetLastError(ERROR_ALREADY_EXISTS);
            return FALSE;
        }
        // Which of the two paths is missing decides between file and path not found.
        return fail_with_errno(access(from.c_str(), F_OK) == 0 ? to : from);
    }
    if ((flags & MOVEFILE_WRITE_THROUGH) && !sync_directory_of(to))
        return FALSE;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
