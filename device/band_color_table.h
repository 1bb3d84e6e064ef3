// Band_Color_Table from a palette: the printed colour of every index.
#pragma once

#include <heidi/palette.h>

// Each entry the palette's colour; with `grey`, every colour that is not a grey becomes its grey
// level.
void fill_band_color_table(const HT_Palette& palette, bool grey);
