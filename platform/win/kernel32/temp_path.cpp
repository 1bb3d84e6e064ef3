#include <win/text_conversion.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>

// The POSIX temporary directory stands for the user's: TMPDIR when it is set, else /tmp.
DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    const char* variable = std::getenv("TMPDIR");
    std::string directory = variable && *variable ? variable : "/tmp";
    if (directory.back() != '/')
        directory += '/';
    const std::u16string path = win_text::utf8_to_utf16(directory);
    if (path.size() >= size || !buffer) {
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(path.size() + 1);
    }
    std::copy(path.begin(), path.end() + 1, buffer);
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}
