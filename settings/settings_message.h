// The custom properties' messages about the settings file: an error box with the caption they
// share, both texts from the resource module's string table.
#pragma once

#include <windows.h>

#include <string>

void show_settings_error(HWND owner, UINT message_id);

// The settings were not saved into the settings file at the path: why, from the system's error.
void show_settings_not_saved(HWND owner, const std::u16string& path, DWORD error);
