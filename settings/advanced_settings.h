// The dialog side's module-wide state: the store of every media's tuning values, backed by the
// settings file, and what the custom properties dialog shares with the paper configuration.
// Used only on the dialog's thread.
#pragma once

#include "tuning_entry.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

// The store holds a tuning slot per paper and print mode, in the order paper01 speed, paper01
// quality, paper02 speed, ... paper20 quality.
constexpr int Tuning_Slot_Count = 40;
constexpr std::size_t Tuning_Slot_Limit = 8191;
// The temporary directory and the settings file path, in characters.
constexpr std::size_t Settings_Path_Limit = 1023;

struct Advanced_Settings_Store {
    // As the system reports it, ending with a separator; empty when it reports none within the
    // limit, and then the store has no file.
    std::u16string temp_directory;
    std::u16string file_path;
    // What the file held when it was last read or written.
    std::string file_text;
    // For each paper and mode, the text between the paper's tags in that mode's section.
    std::array<std::string, Tuning_Slot_Count> slots;
    // The slots as the file held them when last read or written: a slot that still reads the
    // same was not changed here.
    std::array<std::string, Tuning_Slot_Count> file_slots;
};

extern Advanced_Settings_Store Advanced_Settings;

// The values of the media and mode selected in the dialog.
extern Tuning_Entry Current_Tuning;
// The row of Default_Tuning_Table for the selected media, mode, colour output and cartridge
// configuration (No_Tuning_Row when there is none).
extern int Tuning_Row;
// The dialog's colour output flag.
extern bool Color_Output;
