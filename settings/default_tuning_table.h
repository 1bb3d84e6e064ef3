// The built-in tuning values of every media: the defaults of the settings file and of the paper
// configuration's reset.
#pragma once

#include "tuning_entry.h"
#include "tuning_slots.h"

#include <array>

struct Default_Tuning_Row {
    Tuning_Entry entry;
    // 1 where the paper configuration shows a single density (the colour photo papers).
    LONG single_density = 0;
};

// Blocks of 20 rows: colour at 300 dpi, colour at 600 dpi, monochrome at 300 dpi, monochrome at
// 600 dpi. Within a block, the `mk` media come first (12 colour or 8 monochrome), then the `pk`
// media, whose rows are all zero.
constexpr int Default_Tuning_Row_Count = 80;
extern const std::array<Default_Tuning_Row, Default_Tuning_Row_Count> Default_Tuning_Table;

constexpr int No_Tuning_Row = -1;

// The row of a media index in the cartridge configuration (0 is `mk`), colour output and
// resolution: the 600 dpi block at a horizontal resolution of 600, the 300 dpi block at any
// other. No_Tuning_Row when the index lies outside its block.
int tuning_row(LONG media_index, float horizontal_resolution, LONG cartrige_opt, bool color_output);

// The row of the built-in values of a slot of the settings file.
int tuning_row_of_slot(const Tuning_Slot& slot);
