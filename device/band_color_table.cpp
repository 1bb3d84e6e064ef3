/*
 * Unpacks each palette entry into red, green and blue, in that order, in the shared
 * Band_Color_Table.
 */
#include "band_color_table.h"

#include "draw/grey_level.h"
#include "module_state.h"

void fill_band_color_table(const HT_Palette& palette, bool grey) {
    for (int i = 0; i < HT_Palette::Entry_Count; ++i) {
        const DWORD colour = palette.get_entry(i);
        int rgb[3] = {static_cast<int>((colour >> 16) & 0xFF),
                      static_cast<int>((colour >> 8) & 0xFF), static_cast<int>(colour & 0xFF)};
        // An entry with equal components, such as 128, 128, 128, keeps its exact value without
        // passing through grey_level.
        if (grey && !(rgb[0] == rgb[1] && rgb[1] == rgb[2]))
            rgb[0] = rgb[1] = rgb[2] = grey_level(rgb[0], rgb[1], rgb[2]);
        for (int c = 0; c < 3; ++c)
            Band_Color_Table[i][c] = rgb[c];
    }
}
