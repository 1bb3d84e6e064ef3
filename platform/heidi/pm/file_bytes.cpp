/*
 * Reads a whole file into a string: what is no regular file is refused, the rest is opened,
 * measured against the size limit and read until the measured size or an early end. The checks
 * report through cannot_read, which throws, so the caller gets either the bytes or an error naming
 * the path.
 */
#include "file_bytes.h"

#include <heidi/pm_error.h>

#include <sys/stat.h>

namespace {

[[noreturn]] void cannot_read(const WCHAR* path, std::u16string_view why) {
    PM_Raise(PM_Msg_Cannot_Read, PM_Load_Location,
             std::u16string(path) + u": " + std::u16string(why));
}

// Owns the handle, so the file is closed even when cannot_read throws halfway. Two copies would
// close the same handle twice, hence the deleted copying.
class File_Handle {
public:
    explicit File_Handle(HANDLE handle) : m_handle(handle) {}
    File_Handle(const File_Handle&) = delete;
    File_Handle& operator=(const File_Handle&) = delete;
    ~File_Handle() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// A property file lies on disk. Anything else is refused before it is opened: opening a pipe
// for reading waits for a writer that may never come, and a device never ends.
void require_disk_file(const WCHAR* path) {
    struct stat info {};
    // A failing stat, as for a missing file, passes here; opening the file then fails and reports
    // the system error.
    if (stat(Platform_Posix_Path(path).c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        cannot_read(path, S_ISDIR(info.st_mode) ? u"the path names a folder, not a file"
                                                : u"the path names no regular file");
}

} // namespace

std::string read_file_bytes(const WCHAR* path) {
    require_disk_file(path);
    File_Handle file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        cannot_read(path, u"the file cannot be opened (system error " + PM_Decimal(GetLastError()) +
                              u")");
    DWORD high = 0;
    // INVALID_FILE_SIZE can also be the true low half of a large size, so the last error must tell
    // the two apart. Without clearing it, an older error could be taken for one of this call.
    SetLastError(ERROR_SUCCESS);
    DWORD low = GetFileSize(file.get(), &high);
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        cannot_read(path, u"the size of the file cannot be read");
    // A high half of 1 and a low half of 5 give 4294967301. The limit is checked before the buffer
    // is allocated.
    unsigned long long size = (static_cast<unsigned long long>(high) << 32) | low;
    if (size > static_cast<unsigned long long>(PM_Max_File_Size))
        cannot_read(path, u"the file holds " + PM_Decimal(static_cast<long long>(size)) +
                              u" bytes, more than the " + PM_Decimal(PM_Max_File_Size) +
                              u" a property file may have");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // One ReadFile may deliver fewer bytes than wanted, so each pass goes on from done.
    while (done < bytes.size()) {
        DWORD read = 0;
        DWORD wanted = static_cast<DWORD>(bytes.size() - done);
        if (!ReadFile(file.get(), bytes.data() + done, wanted, &read, nullptr))
            cannot_read(path, u"the file cannot be read (system error " +
                                  PM_Decimal(GetLastError()) + u")");
        if (read == 0)
            break; // the file shrank while it was read: take what is there
        done += read;
    }
    // Cuts off the zero bytes left at the end when the file turned out shorter than measured.
    bytes.resize(done);
    return bytes;
}
