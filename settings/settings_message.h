// The custom properties' messages about the settings file: an error box with the caption they
// share, both texts from the resource module's string table.
#pragma once

#include <windows.h>

void show_settings_error(HWND owner, UINT message_id);
