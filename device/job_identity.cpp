/*
 * Fills the job record with the user, document, computer, driver and system texts. Each text built
 * here is converted to UTF-8, cut to its limit and copied into its own storage; the record then
 * receives addresses and lengths, so the storage has to be filled first.
 */
#include <algorithm>
#include <cstring>
#include <string>

#include "module_state.h"
#include "raster.h"
#include "render_records.h"

namespace {

constexpr DWORD User_Name_Room = 63;
constexpr int User_Name_Limit = 48;
constexpr DWORD Computer_Name_Room = 16;
constexpr int Computer_Name_Limit = 32;
constexpr int Identity_Limit = 40;
constexpr char Driver_Identity[] = "ORVAN HDI 1.00";

using Name_Query = BOOL (*)(LPWSTR, LPDWORD);

// The system's name in code page 1252, cut to `limit` bytes; empty when it does not fit its room.
std::string system_name(Name_Query query, DWORD room, int limit) {
    // The extra element is for the terminating zero: a room of 63 asks for 64.
    std::u16string name(room + 1, u'\0');
    DWORD size = room + 1;
    if (!query(name.data(), &size))
        return {};
    std::string text(name.size(), '\0');
    if (WideCharToMultiByte(1252, 0, name.c_str(), -1, text.data(), static_cast<int>(text.size()),
                            nullptr, nullptr) == 0)
        return {};
    // A user name of 60 characters is cut to 48 bytes; a computer name has at most 16 and stays
    // below its limit of 32.
    text.resize(std::min<std::size_t>(std::strlen(text.c_str()), limit));
    return text;
}

// "WinNT." with the version for the NT versions 4 to 6; empty when the version is unknown.
std::string system_text() {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExW(&info))
        return {};
    std::string text = "WinNT.";
    // Version 6.1 gives "WinNT.6.1"; a version outside the range leaves the bare "WinNT.".
    if (info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 4 &&
        info.dwMajorVersion <= 6)
        text += std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion);
    return text;
}

// The text is not copied, so the storage must stay in place and unchanged while the record is in
// use.
Identity_Text identity_text(const char* storage) {
    return {record_address(storage), static_cast<LONG>(std::strlen(storage))};
}

} // namespace

void RASTER_Driver::fill_job_identity(Job_Identity* record) {
    const auto store = [this](const std::string& text, int limit,
                              char(&storage)[Identity_Text_Size]) {
        to_utf8(text.c_str());
        // Characters beyond ASCII grow in UTF-8, so a text already within its limit may need a
        // second cut. The buffer is shared, hence the copy before the next text.
        truncate_utf8(Utf8_Buffer, static_cast<LONG>(std::strlen(Utf8_Buffer)), limit);
        std::strcpy(storage, Utf8_Buffer);
    };
    store(system_name(GetUserNameW, User_Name_Room, User_Name_Limit), User_Name_Limit,
          Identity_User_Name);
    store(system_name(GetComputerNameW, Computer_Name_Room, Computer_Name_Limit),
          Computer_Name_Limit, Identity_Computer_Name);
    store(Driver_Identity, Identity_Limit, Identity_Driver_Identity);
    store(system_text(), Identity_Limit, Identity_System_Text);

    *record = Job_Identity{};
    record->header = 6;
    record->user_name = identity_text(Identity_User_Name);
    // This text is taken as it stands, so it must be set before the call.
    record->document_name = identity_text(Job_Document_Name);
    record->computer_name = identity_text(Identity_Computer_Name);
    record->driver_identity = identity_text(Identity_Driver_Identity);
    record->system_text = identity_text(Identity_System_Text);
}
