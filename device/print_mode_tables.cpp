/*
 * Holds the print mode tables and the rules that choose a row and the tuning codes for a device.
 * The cartridge and colour output choose the table, then paper kind and resolution choose the row,
 * two rows to a kind. Values that come from settings are checked against the table size and fall
 * back to the first choice, so a lookup gives a usable row even for an unknown paper kind.
 */
#include "print_mode_tables.h"

#include <cstddef>

#include "raster.h"

namespace {

constexpr LONG Speed_Resolution = 300;
constexpr LONG Quality_Resolution = 600;

// The columns that vary; column 1 is always 7 and columns 4 and 5 the row's resolution.
struct Mode_Values {
    LONG media_code;
    LONG color_mode;
    LONG column3;
    LONG column6;
    LONG column7;
    // fill_job_settings adds the option for both sides to these bits.
    LONG print_options;
    // Only 1 makes fill_page_settings take correction_code; with 2 the code of the selected mode
    // stays.
    LONG fixed_correction;
    LONG correction_code;
};

// A function cannot return a bare array, so the rows are wrapped in a structure.
template <std::size_t N> struct Mode_Table { Print_Mode_Row rows[N]; };

// Even rows get 300 and odd rows 600 dots per inch, so the values must come in pairs, 300 first.
// The size is given by hand at each table: too few rows would still compile and leave zero rows at
// the end, while too many are rejected.
template <std::size_t N> constexpr Mode_Table<N> mode_table(const Mode_Values (&values)[N]) {
    Mode_Table<N> table{};
    for (std::size_t i = 0; i < N; ++i) {
        const Mode_Values& v = values[i];
        const LONG resolution = i % 2 == 0 ? Speed_Resolution : Quality_Resolution;
        // The order here must match Mode_Column, through which the rows are read.
        const LONG row[Mode_Column_Count] = {
            v.media_code,     7,         v.color_mode, v.column3,       resolution,
            resolution,       v.column6, v.column7,    v.print_options, v.fixed_correction,
            v.correction_code};
        for (int c = 0; c < Mode_Column_Count; ++c)
            table.rows[i][c] = row[c];
    }
    return table;
}

// Twelve paper kinds, 0 to 11. Kind 1 at 600 dots per inch is row 3, with media code 332 and
// correction code 14.
constexpr auto Mk_Color_Rows = mode_table<24>({
    {1, 101, 101, 600, 600, 0, 2, 12},     {1, 101, 101, 1200, 1200, 1, 2, 12},
    {332, 101, 101, 600, 600, 0, 1, 14},   {332, 101, 101, 1200, 1200, 1, 1, 14},
    {330, 101, 101, 600, 1200, 0, 2, 12},  {330, 101, 101, 1200, 1200, 1, 2, 12},
    {334, 101, 101, 600, 600, 0, 1, 14},   {334, 101, 101, 1200, 1200, 1, 1, 14},
    {318, 101, 101, 1200, 600, 1, 2, 12},  {318, 101, 101, 1200, 1200, 1, 2, 12},
    {306, 101, 101, 1200, 1200, 1, 2, 12}, {306, 101, 101, 1200, 1200, 3, 2, 12},
    {333, 101, 101, 600, 1200, 0, 1, 14},  {333, 101, 101, 1200, 1200, 1, 1, 14},
    {394, 101, 101, 600, 1200, 0, 1, 14},  {394, 101, 101, 1200, 1200, 1, 1, 14},
    {363, 101, 101, 2400, 1200, 1, 2, 12}, {363, 101, 101, 2400, 1200, 1, 2, 12},
    {364, 101, 101, 2400, 1200, 1, 2, 12}, {364, 101, 101, 2400, 1200, 1, 2, 12},
    {281, 101, 101, 2400, 1200, 1, 2, 12}, {281, 101, 101, 2400, 1200, 1, 2, 12},
    {275, 101, 101, 2400, 1200, 1, 2, 12}, {275, 101, 101, 2400, 1200, 1, 2, 12},
});

// Kinds 0 to 7 have the same media codes as in the colour table; kinds 8 to 11 have no rows here
// and print as kind 0.
constexpr auto Mk_Monochrome_Rows = mode_table<16>({
    {1, 0, 0, 600, 600, 0, 2, 13},
    {1, 0, 0, 1200, 1200, 1, 2, 13},
    {332, 0, 0, 600, 600, 0, 1, 14},
    {332, 0, 0, 1200, 1200, 1, 1, 14},
    {330, 0, 0, 600, 1200, 0, 2, 13},
    {330, 0, 0, 1200, 1200, 1, 2, 13},
    {334, 0, 0, 600, 600, 0, 1, 14},
    {334, 0, 0, 1200, 1200, 1, 1, 14},
    {318, 0, 0, 1200, 600, 1, 1, 13},
    {318, 0, 0, 1200, 1200, 1, 1, 13},
    {306, 0, 0, 1200, 1200, 1, 1, 13},
    {306, 0, 0, 1200, 1200, 3, 1, 13},
    {333, 0, 0, 600, 1200, 0, 1, 14},
    {333, 0, 0, 1200, 1200, 1, 1, 14},
    {394, 0, 0, 600, 1200, 0, 1, 14},
    {394, 0, 0, 1200, 1200, 1, 1, 14},
});

// Only paper kind 0 exists for this cartridge, so the row is just the resolution flag.
constexpr auto Pk_Color_Rows = mode_table<2>({
    {365, 1, 1, 600, 1200, 1, 2, 12},
    {365, 1, 1, 1200, 1200, 1, 2, 12},
});

constexpr auto Pk_Monochrome_Rows = mode_table<2>({
    {281, 0, 0, 600, 1200, 1, 2, 13},
    {281, 0, 0, 600, 1200, 1, 2, 13},
});

// The result points into the table, which must therefore have static storage.
template <std::size_t N> constexpr Print_Mode_Rows rows_of(const Mode_Table<N>& table) {
    return {table.rows, static_cast<int>(N)};
}

constexpr LONG Gamma_Table[] = {180, 220};

// By monochrome output, then ColorCorrectMode.
constexpr LONG Color_Correct_Table[2][2] = {{0, 12}, {90, 13}};

// By resolution (20 entries from 600 dots per inch on), then the mk paper kinds 0 to 11 and the
// pk paper kinds from 12.
constexpr int Density_Split_Entries = 40;
constexpr int Density_Split_Quality_Offset = 20;
constexpr int Density_Split_Pk_Offset = 12;
// Set for mk paper kinds 8 to 11 at both resolutions, and for no pk kind.
constexpr bool Density_Split_Table[Density_Split_Entries] = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0,
};

template <std::size_t N> LONG entry_or_first(const LONG (&table)[N], LONG index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? table[index] : table[0];
}

LONG selected_paper_kind(const RASTER_Driver& device) {
    return device.m_cartrige_opt != 0 ? device.m_paper_kind_pk : device.m_paper_kind_mk;
}

} // namespace

// Indexed by Print_Mode_Kind, so the order must match it.
const Print_Mode_Rows Print_Mode_Table[Print_Mode_Kinds] = {
    rows_of(Mk_Color_Rows),
    rows_of(Mk_Monochrome_Rows),
    rows_of(Pk_Color_Rows),
    rows_of(Pk_Monochrome_Rows),
};

const Print_Mode_Row& print_mode_row(Print_Mode_Kind table, std::int64_t row) {
    const Print_Mode_Rows& rows = Print_Mode_Table[table];
    // The lowest bit is the resolution flag, so the fallback keeps it: row 25 of a 24-row table
    // becomes row 1.
    if (row < 0 || row >= rows.count)
        row &= 1;
    return rows.rows[row];
}

Print_Mode_Kind print_mode_kind(const RASTER_Driver& device) {
    const bool color = device.m_color_output != 0;
    if (device.m_cartrige_opt != 0)
        return color ? Pk_Color : Pk_Monochrome;
    return color ? Mk_Color : Mk_Monochrome;
}

LONG print_paper_kind(const RASTER_Driver& device) {
    const LONG kind = selected_paper_kind(device);
    // Computed in 64 bits, so a wild paper kind from the settings cannot overflow. Kind 9 in
    // monochrome at 600 dots per inch gives 1 + 18 = 19, beyond the 16 rows, and becomes kind 0.
    const std::int64_t row = resolution_flag(device) + 2 * std::int64_t{kind};
    return row >= 0 && row < Print_Mode_Table[print_mode_kind(device)].count ? kind : 0;
}

LONG resolution_flag(const RASTER_Driver& device) {
    return device.m_resolution == Speed_Resolution ? 0 : 1;
}

LONG gamma_code(LONG gamma_mode) {
    return entry_or_first(Gamma_Table, gamma_mode);
}

LONG color_correct_code(bool color_output, LONG color_correct_mode) {
    return entry_or_first(Color_Correct_Table[color_output ? 0 : 1], color_correct_mode);
}

bool density_split(const RASTER_Driver& device) {
    // The checked kind keeps the index within the table from below. mk colour kind 9 at 600 dots
    // per inch gives 20 + 9 = 29, which is set.
    const LONG kind = print_paper_kind(device);
    const int entry =
        (device.m_resolution == Quality_Resolution ? Density_Split_Quality_Offset : 0) +
        (device.m_cartrige_opt != 0 ? kind + Density_Split_Pk_Offset : kind);
    return entry < Density_Split_Entries && Density_Split_Table[entry];
}
