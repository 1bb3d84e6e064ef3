#include <win/text_conversion.h>
#include <windows.h>

#include <filesystem>
#include <string>

std::u16string Platform_Full_Path(LPCWSTR path) {
    std::string posix = Platform_Posix_Path(path);
    if (posix.empty())
        return {};
    if (posix.front() != '/') {
        std::error_code error;
        const std::filesystem::path directory = std::filesystem::current_path(error);
        if (error)
            return {};
        posix = directory.string() + "/" + posix;
    }
    // Windows works on the names alone: ".", ".." and doubled separators go, links stay.
    return win_text::utf8_to_utf16(std::filesystem::path(posix).lexically_normal().string());
}

DWORD GetFullPathNameW(LPCWSTR path, DWORD size, LPWSTR buffer, LPWSTR* file_part) {
    if (!path || !*path || (size > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string full = Platform_Full_Path(path);
    if (full.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return 0;
    }
    if (full.size() >= size)
        return static_cast<DWORD>(full.size() + 1);
    full.copy(buffer, full.size());
    buffer[full.size()] = u'\0';
    if (file_part) {
        const std::size_t name = full.find_last_of(u'/') + 1;
        *file_part = name < full.size() ? buffer + name : nullptr;
    }
    return static_cast<DWORD>(full.size());
}
