/*
 * Reads the community and enterprise number for SNMP status requests from the data file of the
 * printer's driver. read_status_settings resets the module-wide Status_Query_Settings, then
 * replaces each value the file holds; Bidi_Channel builds its requests from them, so it must run
 * before an exchange.
 */
#include "status_settings.h"

#include <optional>

#include "printer_lookup.h"

Status_Settings Status_Query_Settings;

namespace {

constexpr WCHAR Section[] = u"PrinterDriverData";
constexpr DWORD Value_Size = 64;

// The value, or nothing when the data file does not hold it.
std::optional<std::u16string> data_file_value(const std::u16string& file, const WCHAR* key) {
    // A default no value can equal: a value of its own always holds fewer characters.
    constexpr WCHAR Absent[] = u"\n";
    WCHAR value[Value_Size] = {};
    GetPrivateProfileStringW(Section, key, Absent, value, Value_Size, file.c_str());
    if (std::u16string(value) == Absent)
        return std::nullopt;
    return std::u16string(value);
}

std::string community(const std::u16string& value) {
    char text[Max_Status_Community + 1] = {};
    BOOL replaced = FALSE;
    // The explicit length leaves the terminator out of the count; `replaced` reports a character
    // that code page 1252 lacks, which voids the whole value.
    const int length = WideCharToMultiByte(1252, 0, value.c_str(), static_cast<int>(value.size()),
                                           text, sizeof text - 1, nullptr, &replaced);
    if (length <= 0 || replaced || value.size() > Max_Status_Community)
        return {};
    return std::string(text, static_cast<std::size_t>(length));
}

DWORD enterprise(const std::u16string& value) {
    DWORD number = 0;
    for (const WCHAR digit : value) {
        // Testing the limit before each multiplication keeps `number` from wrapping on a long run
        // of digits; "12x" gives 0.
        if (digit < u'0' || digit > u'9' || number > Max_Status_Enterprise)
            return 0;
        number = number * 10 + static_cast<DWORD>(digit - u'0');
    }
    return number >= Min_Status_Enterprise && number <= Max_Status_Enterprise ? number : 0;
}

} // namespace

void read_status_settings(const char* printer_name) {
    Status_Query_Settings = Status_Settings{};
    const std::optional<Printer_Driver_Files> files = printer_driver_files(printer_name);
    if (!files)
        return;
    // A missing key keeps the default; a present but unusable community is stored as empty, and
    // build_status_request then refuses.
    if (const auto value = data_file_value(files->data_file, u"status_community"))
        Status_Query_Settings.status_community = community(*value);
    if (const auto value = data_file_value(files->data_file, u"status_enterprise"))
        Status_Query_Settings.status_enterprise = enterprise(*value);
}
