// The settings file "orvanLW80R62K.px_" in the user's temporary directory, which backs the tuning
// slots of Advanced_Settings: one file per user and machine, read whole and rewritten whole.
#pragma once

#include "advanced_settings.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

inline constexpr WCHAR Settings_File_Name[] = u"orvanLW80R62K.px_";

// The 126 lines of the file, with the entry of every slot (indexed as Advanced_Settings.slots).
std::string format_settings_text(const std::array<Tuning_Entry, Tuning_Slot_Count>& entries);
// The file built from Default_Tuning_Table.
std::string default_settings_text();

// All the bytes of a file, or nothing when it cannot be opened or read. A file longer than a
// settings text comes back one byte beyond the limit, and anything but a file on disk (a pipe, a
// device) as an empty text, so that both fail validation.
std::optional<std::string> read_settings_text(LPCWSTR path);
// Writes the text to a new file beside the target, flushes it and renames it over the target, so
// that a failure at any point leaves the previous file whole; the settings file itself only while
// its lock is held. False, with the system's reason (GetLastError), when the text did not
// replace the file.
bool write_settings_file(const std::u16string& path, std::string_view text);

// The text the file now holds: the store takes it and its slots, which are what the next save
// compares the slots with to tell the dialog's changes.
void adopt_settings_text(std::string text);

// Fills the store when the dialog opens: from the settings file when it is valid, else from the
// defaults, which then replace the file. An invalid file is reported in a message box over the
// owner; a missing one, or a failure to write the defaults, is not.
void load_settings_file(HWND owner);
// Stores Current_Tuning in the slot of the selected media, then writes every slot to the
// settings file, holding its lock from reading it to replacing it: a slot the dialog left as it
// was read takes what the file holds now, which another program may have saved meanwhile. False,
// with the system's reason (GetLastError), when the file could not be replaced; it then keeps
// what it held.
bool save_settings_file(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                        bool color_output);
