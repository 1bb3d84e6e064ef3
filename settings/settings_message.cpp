/*
 * Loads the message and the shared caption, then blocks in a modal box until the user answers.
 */
#include "settings_message.h"

#include "module/error_report.h"

void show_settings_error(HWND owner, UINT message_id) {
    const std::u16string text = load_driver_string(message_id);
    const std::u16string caption = load_driver_string(Msg_Custom_Properties_Error);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
}
