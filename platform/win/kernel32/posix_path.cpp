/*
 * Turns a Windows path into UTF-8 with forward slashes; null gives an empty string.
 */
#include <windows.h>

#include <win/text_conversion.h>

#include <algorithm>

std::string Platform_Posix_Path(LPCWSTR path) {
    if (!path)
        return {};
    std::string posix = win_text::utf16_to_utf8(path);
    std::replace(posix.begin(), posix.end(), '\\', '/');
    return posix;
}
