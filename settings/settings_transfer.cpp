#include "settings_transfer.h"

#include "module/error_report.h"
#include "settings_file.h"
#include "settings_message.h"
#include "settings_text.h"
#include "tuning_slots.h"

#include <afxdlgs.h>

#include <string>

namespace {

// Both dialogs start at the root of the system drive, as the user expects from other programs.
constexpr WCHAR Initial_Folder[] = u"c:\\";
constexpr WCHAR Settings_Extension[] = u"px_";

std::size_t name_start(const std::u16string& path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? 0 : separator + 1;
}

// One file or folder has many names ("x/./y", "x//y", a bare name in the current directory):
// they are compared by their full paths. A path without one stays as it is.
std::u16string full_path(const std::u16string& path) {
    if (path.empty())
        return path;
    std::u16string full(Settings_Path_Limit + 1, u'\0');
    const DWORD length =
        GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size())
        return path;
    full.resize(length);
    return full;
}

bool same_path(const std::u16string& one, const std::u16string& other) {
    return lstrcmpiW(full_path(one).c_str(), full_path(other).c_str()) == 0;
}

HWND window_of(CWnd* owner) {
    return owner ? owner->GetSafeHwnd() : nullptr;
}

// Runs a file dialog of the settings file's filter with the title of the resource module;
// the chosen path, or empty when the user cancelled.
std::u16string choose_file(CWnd* owner, bool open, LPCWSTR file_name, DWORD flags, UINT title_id) {
    CString filter;
    filter.Format(load_driver_string(Msg_Settings_File_Filter).c_str(), Settings_File_Name);
    CFileDialog dialog(open, Settings_Extension, file_name, flags | OFN_HIDEREADONLY, filter,
                       owner);
    const std::u16string title = load_driver_string(title_id);
    dialog.m_ofn.lpstrInitialDir = Initial_Folder;
    dialog.m_ofn.lpstrTitle = title.c_str();
    if (dialog.DoModal() != IDOK)
        return {};
    return static_cast<LPCWSTR>(dialog.GetPathName());
}

// The refusal of a chosen file, or 0 with its text when it may be imported.
UINT check_import(const std::u16string& path, std::string& text) {
    const std::u16string& settings_path = Advanced_Settings.file_path;
    if (!settings_path.empty() && same_path(path, settings_path))
        return Msg_Import_Settings_File_Itself;
    if (lstrcmpiW(path.c_str() + name_start(path), Settings_File_Name) != 0)
        return Msg_Import_Wrong_File_Name;
    std::optional<std::string> read = read_settings_text(path.c_str());
    if (!read)
        return Msg_Import_Unreadable;
    if (!validate_settings_text(*read))
        return Msg_Import_Invalid;
    text = std::move(*read);
    return 0;
}

} // namespace

bool import_settings_file(CWnd* owner) {
    const std::u16string path =
        choose_file(owner, TRUE, u"*.px_", OFN_FILEMUSTEXIST, Msg_Import_Title);
    if (path.empty())
        return false;
    std::string text;
    if (const UINT refusal = check_import(path, text)) {
        show_settings_error(window_of(owner), refusal);
        return false;
    }
    // The file's bytes, already checked, replace the settings file in one step; a copy of the
    // file itself could take in a change made after the check. A failed replacement is not
    // told: the slots hold the import all the same, and OK writes them.
    if (write_settings_file(Advanced_Settings.file_path, text))
        adopt_settings_text(std::move(text));
    else
        fill_tuning_slots(text);
    return true;
}

void export_settings_file(CWnd* owner, bool saved) {
    if (!saved) {
        show_settings_error(window_of(owner), Msg_Export_Before_Ok);
        return;
    }
    const std::u16string path =
        choose_file(owner, FALSE, Settings_File_Name, OFN_OVERWRITEPROMPT, Msg_Export_Title);
    if (path.empty())
        return;
    const std::u16string folder = path.substr(0, name_start(path));
    if (same_path(folder, Advanced_Settings.temp_directory)) {
        show_settings_error(window_of(owner), Msg_Export_To_Temporary_Directory);
        return;
    }
    // As with a copy that fails, an export that cannot be written is not told.
    if (const auto text = read_settings_text(Advanced_Settings.file_path.c_str()))
        write_settings_file(folder + Settings_File_Name, *text);
}
