// The ten tuning values of one media in one print mode, in the order the settings file writes
// them; each field's name is also its element name in the file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

struct Tuning_Entry {
    LONG gamma = 0;
    LONG bothway = 0;
    LONG inkdensity = 0;
    LONG inkdensity2 = 0;
    LONG feedoffset = 0;
    LONG vacuum = 0;
    LONG rolltension = 0;
    LONG paperthick = 0;
    LONG gap = 0;
    LONG pagedrying = 0;

    bool operator==(const Tuning_Entry&) const = default;
};

struct Tuning_Field {
    const char* name;
    LONG Tuning_Entry::*value;
};

constexpr int Tuning_Field_Count = 10;
extern const Tuning_Field Tuning_Fields[Tuning_Field_Count];

// The entry line of a paper: the ten elements in field order, on one line, nothing between them.
std::string format_tuning_entry(const Tuning_Entry& entry);

// Reads the elements of a slot into the entry in field order, each value as the decimal number
// its text begins with (after white space; no digits read as 0). At the first missing element it
// stops: that field and the later ones keep their values. True when all ten were found.
bool parse_tuning_entry(std::string_view slot, Tuning_Entry& entry);
