#include "color_substitution.h"

#include "band_color_table.h"
#include "module_state.h"
#include "raster.h"

namespace {

constexpr int Table_Size = 256;
constexpr LONG No_Index = -1;

DWORD rgb_value(const RGB_Bytes& colour) {
    return DWORD{colour[0]} << 16 | DWORD{colour[1]} << 8 | colour[2];
}

bool table_holds(int entry, const RGB_Bytes& colour) {
    return Band_Color_Table[entry][0] == colour[0] && Band_Color_Table[entry][1] == colour[1] &&
           Band_Color_Table[entry][2] == colour[2];
}

LONG first_table_entry(const RGB_Bytes& colour) {
    for (int i = 0; i < Table_Size; ++i)
        if (table_holds(i, colour))
            return i;
    return No_Index;
}

LONG first_palette_index(const HT_Palette& palette, const RGB_Bytes& colour) {
    for (int i = 0; i < Table_Size; ++i)
        if ((palette.get_entry(i) & 0xFFFFFF) == rgb_value(colour))
            return i;
    return No_Index;
}

// Entry 1 stands in when no table entry is pure black, the same value the reset sets.
void find_black_index(RASTER_Driver& raster) {
    static constexpr RGB_Bytes Black = {0, 0, 0};
    const LONG black = first_table_entry(Black);
    raster.m_black_index = black == No_Index ? 1 : black;
}

// If the source colour is palette index 7 and table entry 3 holds the print colour, the pair is 7
// and 3. If no entry holds it, entry 7 is overwritten with the print colour and the pair is 7 and
// 7.
void find_substitution(RASTER_Driver& raster, int k) {
    const LONG source = first_palette_index(raster.m_palette, raster.m_compare_color[k]);
    if (source == No_Index)
        return;
    raster.m_compare_index[k] = source;
    raster.m_swap_index[k] = first_table_entry(raster.m_swap_color[k]);
    if (raster.m_swap_index[k] == No_Index) {
        for (int c = 0; c < 3; ++c)
            Band_Color_Table[source][c] = raster.m_swap_color[k][c];
        raster.m_swap_index[k] = source;
    }
}

} // namespace

void reset_conversion_indices(RASTER_Driver& raster) {
    // A source colour absent from the palette leaves its slot untouched later, so without this
    // reset the indices of the previous picture would remain.
    for (int k = 0; k < 3; ++k)
        raster.m_compare_index[k] = raster.m_swap_index[k] = No_Index;
    raster.m_black_index = 1;
}

// Every entry starts from the palette, those of a rule's source colour too: what the previous
// picture's substitution wrote into them must not reach this one, so that every picture of one
// configuration prints the same.
void build_band_color_table(const RASTER_Driver& raster, bool grey) {
    fill_band_color_table(raster.m_palette, grey);
}

void find_conversion_indices(RASTER_Driver& raster) {
    if (!raster.m_change_color)
        return;
    if (raster.m_draw_to_black) {
        find_black_index(raster);
        return;
    }
    // Slot order counts: a print colour written into the table for slot 0 can be found there by
    // slots 1 and 2.
    for (int k = 0; k < 3; ++k)
        if (raster.m_convert_color[k])
            find_substitution(raster, k);
}
