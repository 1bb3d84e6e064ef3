/*
 * Answers the computer's name: the simulated name while one is set, otherwise the host's own,
 * asked for anew at each call.
 */
#include <win/text_conversion.h>
#include <windows.h>

#include <climits>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

std::optional<std::u16string> Simulated_Name;

std::u16string host_name() {
    char name[HOST_NAME_MAX + 1] = {};
    // Leaving out the last byte keeps its zero in place, since gethostname need not terminate a
    // name it cuts short.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return win_text::utf8_to_utf16(name);
}

} // namespace

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
    if (!size || (*size > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string name = Simulated_Name ? *Simulated_Name : host_name();
    // Equality fails too, because the terminator needs room: a name of 5 characters needs a size
    // of 6.
    if (name.size() >= *size) {
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = u'\0';
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

void Platform_Set_Computer_Name(LPCWSTR name) {
    if (name)
        Simulated_Name = name;
    else
        Simulated_Name.reset();
}
