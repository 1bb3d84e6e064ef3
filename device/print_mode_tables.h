// How the printer prints each paper kind, by cartridge configuration, colour output and
// resolution, and the codes that go with the tuning values.
#pragma once

#include <windows.h>

#include <cstdint>

class RASTER_Driver;

enum Mode_Column {
    Media_Code_Column = 0,
    Mode_Column1 = 1,
    Color_Mode_Column = 2,
    Mode_Column3 = 3,
    Horizontal_Resolution_Column = 4,
    Vertical_Resolution_Column = 5,
    Mode_Column6 = 6,
    Mode_Column7 = 7,
    Print_Options_Column = 8,
    // 1 where the paper kind has a fixed colour-correction code, held in the next column.
    Fixed_Correction_Column = 9,
    Correction_Code_Column = 10,
    Mode_Column_Count = 11
};

using Print_Mode_Row = LONG[Mode_Column_Count];

enum Print_Mode_Kind { Mk_Color, Mk_Monochrome, Pk_Color, Pk_Monochrome, Print_Mode_Kinds };

// One row per paper kind and resolution: row 2 x paper kind + resolution flag (0 at 300 dots per
// inch, 1 otherwise).
struct Print_Mode_Rows {
    const Print_Mode_Row* rows;
    int count;
};

extern const Print_Mode_Rows Print_Mode_Table[Print_Mode_Kinds];

// The row of a table; a row the table does not have reads as paper kind 0 at the same resolution
// flag.
const Print_Mode_Row& print_mode_row(Print_Mode_Kind table, std::int64_t row);

// The table a device's job is printed with: mk or pk by its cartridge, colour or monochrome by its
// colour output.
Print_Mode_Kind print_mode_kind(const RASTER_Driver& device);
// The paper kind of the device's cartridge when its table has it, else paper kind 0.
LONG print_paper_kind(const RASTER_Driver& device);
LONG resolution_flag(const RASTER_Driver& device);

// Selected GammaMode 0 and 1: gamma 1.8 and 2.2; other values read as 0.
LONG gamma_code(LONG gamma_mode);
// By colour output and ColorCorrectMode 0 or 1; other modes read as 0.
LONG color_correct_code(bool color_output, LONG color_correct_mode);
// Whether the colour inks share the job's ink density (with the fourth ink) instead of taking the
// second one.
bool density_split(const RASTER_Driver& device);
