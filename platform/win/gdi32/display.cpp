/*
 * Simulates the display's colour mode with one process-wide flag, and lists the system palette
 * when that flag is on.
 */
#include <win/gdi_surface.h>

#include "gdi_objects.h"

namespace {

bool Has_Palette = false;

} // namespace

void Platform_Set_Display_Palette(bool has_palette) {
    Has_Palette = has_palette;
}

bool display_has_palette() {
    return Has_Palette;
}

UINT GetSystemPaletteEntries(HDC dc, UINT first, UINT count, PALETTEENTRY* entries) {
    if (!device_context(dc) || !Has_Palette || first >= 256)
        return 0;
    PALETTEENTRY statics[20];
    GetPaletteEntries(default_palette(), 0, 20, statics);
    const UINT copied = count < 256 - first ? count : 256 - first;
    for (UINT i = 0; i < copied && entries; ++i) {
        const UINT index = first + i;
        // The static colours sit at both ends of the 256 entries: index 9 reads statics[9], 246
        // reads statics[10] and 255 reads statics[19]. Entries between them are black.
        entries[i] = index < 10     ? statics[index]
                     : index >= 246 ? statics[index - 236]
                                    : PALETTEENTRY{0, 0, 0, 0};
    }
    return copied;
}
