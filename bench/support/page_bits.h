// Bits per pixel of the page image begin_picture creates for a colour system, which are also those
// of the source images the benchmarks draw into it.
#pragma once

#include <heidi/res_color_mem_entry.h>

inline int page_bits(LONG color_system) {
    switch (color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        return 8;
    case HT_Res_Color_Mem_Entry::True_Color:
        return 32;
    default:
        return 1;
    }
}
