/*
 * Turns message ids and system error codes into modal error boxes; a failed save has its code
 * mapped to a reason first, which is then formatted into the message with the path.
 */
#include "settings_message.h"

#include "module/error_report.h"
#include "settings_file.h"

#include <afxwin.h>

namespace {

void show_error_text(HWND owner, const WCHAR* text) {
    const std::u16string caption = load_driver_string(Msg_Custom_Properties_Error);
    MessageBoxW(owner, text, caption.c_str(), MB_OK | MB_ICONERROR);
}

CString reason_of(DWORD error) {
    CString reason;
    switch (error) {
    case ERROR_DISK_FULL:
        reason = load_driver_string(Msg_Reason_Disk_Full).c_str();
        break;
    case ERROR_ACCESS_DENIED:
        reason = load_driver_string(Msg_Reason_Access_Denied).c_str();
        break;
    // An empty settings path ends here too, since the save reports it with this code.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        reason = load_driver_string(Msg_Reason_No_Folder).c_str();
        break;
    // Left when another program still holds the settings lock after the two-second wait.
    case ERROR_LOCK_VIOLATION:
        reason = load_driver_string(Msg_Reason_Busy).c_str();
        break;
    default:
        reason.Format(load_driver_string(Msg_Reason_System_Error).c_str(), static_cast<int>(error));
    }
    return reason;
}

} // namespace

void show_settings_error(HWND owner, UINT message_id) {
    show_error_text(owner, load_driver_string(message_id).c_str());
}

void show_settings_not_saved(HWND owner, const std::u16string& path, DWORD error) {
    CString text;
    // The loaded string must take two wide strings, path then reason; an empty path shows the bare
    // file name.
    text.Format(load_driver_string(Msg_Settings_Not_Saved).c_str(),
                path.empty() ? Settings_File_Name : path.c_str(),
                static_cast<LPCWSTR>(reason_of(error)));
    show_error_text(owner, text);
}
