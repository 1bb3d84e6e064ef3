#include <windows.h>

namespace {

// More than any text file of the simulated system holds; a larger one is refused rather than read
// into memory.
constexpr DWORD Largest_File = 16u << 20;

class Open_File {
public:
    explicit Open_File(HANDLE handle) : m_handle(handle) {}
    Open_File(const Open_File&) = delete;
    Open_File& operator=(const Open_File&) = delete;
    ~Open_File() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

} // namespace

std::optional<std::string> Platform_Read_File(LPCWSTR path) {
    const Open_File file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return std::nullopt;
    DWORD high = 0;
    SetLastError(ERROR_SUCCESS);
    const DWORD size = GetFileSize(file.get(), &high);
    if (size == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        return std::nullopt;
    if (high != 0 || size > Largest_File) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    DWORD read = 0;
    if (!ReadFile(file.get(), bytes.data(), size, &read, nullptr))
        return std::nullopt;
    // A file that shrank while it was read gives what it still held.
    bytes.resize(read);
    SetLastError(ERROR_SUCCESS);
    return bytes;
}
