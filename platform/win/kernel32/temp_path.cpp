/*
 * Finds the directory for temporary files from the environment, with a fixed fallback, and hands
 * it out through the Windows buffer protocol.
 */
#include <win/text_conversion.h>
#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

// Windows takes TMP, then TEMP; TMPDIR is where a POSIX user sets it.
std::u16string temp_directory() {
    for (const char* name : {"TMP", "TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the search goes on.
        if (value && *value) {
            std::u16string directory = win_text::utf8_to_utf16(value);
            if (directory.back() != u'/' && directory.back() != u'\\')
                directory += u'/';
            return directory;
        }
    }
    return u"/tmp/";
}

} // namespace

DWORD GetTempPathW(DWORD size, LPWSTR buffer) {
    if (size > 0 && !buffer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string directory = temp_directory();
    // "/tmp/" has 5 characters: size 5 writes nothing and returns 6, terminator included, while
    // size 6 stores it and returns 5.
    if (directory.size() >= size)
        return static_cast<DWORD>(directory.size() + 1);
    directory.copy(buffer, directory.size());
    buffer[directory.size()] = u'\0';
    return static_cast<DWORD>(directory.size());
}
