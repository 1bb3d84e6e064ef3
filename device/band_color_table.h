// Band_Color_Table from a palette: the printed colour of every index.
#pragma once

#include <heidi/palette.h>

#include <span>

// Each entry the palette's colour; with `grey`, every colour that is not a grey becomes its grey
// level. Entries whose palette colour (0x00RRGGBB) is one of `kept` keep what they hold.
void fill_band_color_table(const HT_Palette& palette, bool grey, std::span<const DWORD> kept = {});
