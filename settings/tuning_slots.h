// The store's tuning slots: which slot a media of the dialog uses, and moving entries between a
// slot and a Tuning_Entry.
#pragma once

#include "settings_text.h"
#include "tuning_entry.h"

#include <windows.h>

#include <optional>
#include <string_view>

struct Tuning_Slot {
    int paper; // 1 to 20
    Print_Mode mode;

    // Its place in Advanced_Settings.slots.
    int index() const { return (paper - 1) * 2 + (mode == Print_Mode::quality ? 1 : 0); }
};

// Only the `mk` cartridge configuration (0) at exactly 300 or 600 dpi has slots: colour media 0 to
// 11 are papers 1 to 12, monochrome media 0 to 7 papers 13 to 20.
std::optional<Tuning_Slot> find_tuning_slot(LONG media_index, float horizontal_resolution,
                                            LONG cartrige_opt, bool color_output);

// Replaces the text of the media's slot with the entry line; false when the media has no slot.
bool store_tuning_entry(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                        bool color_output, const Tuning_Entry& entry);
// Reads the media's slot into the entry (parse_tuning_entry); false, and the entry unchanged,
// when the media has no slot.
bool load_tuning_entry(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                       bool color_output, Tuning_Entry& entry);

// Fills every slot from a settings text with extract_slot; a slot whose paper is missing, or
// longer than a slot holds, keeps what it had.
void fill_tuning_slots(std::string_view text);
