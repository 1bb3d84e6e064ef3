/*
 * Gives the name of the user the process runs as, in UTF-16, with a simulated name taking the
 * account's place while one is set.
 */
#include <win/text_conversion.h>
#include <windows.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

std::optional<std::u16string> Simulated_Name;

std::u16string account_name() {
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return win_text::utf8_to_utf16(entry->pw_name);
    const char* user = std::getenv("USER");
    return win_text::utf8_to_utf16(user ? user : "");
}

} // namespace

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
    // A null buffer passes when the size is 0: a name needs at least 1, so such a size query ends
    // in the too-small branch before anything is copied.
    if (!size || (*size > 0 && !buffer)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string name = Simulated_Name ? *Simulated_Name : account_name();
    // The terminator counts: "alice" needs 6, so a size of 5 is refused and set to 6.
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (needed > *size) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = u'\0';
    *size = needed;
    return TRUE;
}

void Platform_Set_User_Name(LPCWSTR name) {
    if (name)
        Simulated_Name = name;
    else
        Simulated_Name.reset();
}
