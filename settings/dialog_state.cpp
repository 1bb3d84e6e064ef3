/*
 * Holds the dialog's shared state and builds its palette for 256-colour displays. The builder
 * starts from a copy of the system palette and lays the host's colour cube and a grey ramp over
 * the middle of it. The finished palette is then turned into a GDI object kept in Dialog_Palette.
 */
#include "dialog_state.h"

#include <heidi/color_cube.h>
#include <heidi/palette.h>

#include <memory>
#include <vector>

bool Settings_Saved = false;
CPalette* Dialog_Palette = nullptr;

namespace {

constexpr int Palette_Size = 256;
constexpr int Cube_First_Entry = 10;
constexpr int Cube_Levels = 6;
// The cube and the grey ramp take the entries from 10 up to 235 together.
constexpr int Cube_And_Ramp_Entries = 236;

std::vector<PALETTEENTRY> system_entries() {
    std::vector<PALETTEENTRY> entries(Palette_Size);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    GetSystemPaletteEntries(screen.GetSafeHdc(), 0, Palette_Size, entries.data());
    return entries;
}

// The host builds the cube; the grey ramp follows it.
HT_Palette cube_and_ramp(int& last_entry) {
    HT_Palette palette;
    const HT_Color_Cube cube(HT_Int_RGB(Cube_Levels, Cube_Levels, Cube_Levels), 1.0f,
                             Cube_First_Entry);
    palette.install(cube);
    const int cube_entries = cube.get_color_count();
    // With the 216 colours of a 6 x 6 x 6 cube, 20 greys remain, in entries 226 to 245. Their
    // levels run from 0 through 13 (255 / 19) up to 255.
    const int steps = Cube_And_Ramp_Entries - cube_entries;
    const int first_grey = Cube_First_Entry + cube_entries;
    for (int i = 0; i < steps; ++i) {
        const DWORD grey = static_cast<DWORD>(i * 255 / (steps - 1));
        palette.set_entry(first_grey + i, 0xFF000000u | grey << 16 | grey << 8 | grey);
    }
    last_entry = first_grey + steps - 1;
    return palette;
}

} // namespace

void create_dialog_palette() {
    if (Dialog_Palette)
        return;
    {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        if (screen.GetDeviceCaps(SIZEPALETTE) != Palette_Size)
            return;
    }
    std::vector<PALETTEENTRY> entries = system_entries();
    int last_entry = 0;
    const HT_Palette host = cube_and_ramp(last_entry);
    // Entries below 10 and above last_entry keep the system's own colours.
    for (int i = Cube_First_Entry; i <= last_entry; ++i) {
        const DWORD colour = host.get_entry(i);
        entries[i] = {static_cast<BYTE>(colour >> 16), static_cast<BYTE>(colour >> 8),
                      static_cast<BYTE>(colour), PC_NOCOLLAPSE};
    }
    // LOGPALETTE already contains one entry, so room for 255 more is added.
    std::vector<unsigned char> storage(sizeof(LOGPALETTE) +
                                       (Palette_Size - 1) * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = Palette_Size;
    std::copy(entries.begin(), entries.end(), logical->palPalEntry);
    auto palette = std::make_unique<CPalette>();
    // The global takes ownership only once the palette exists; after a failure it stays null, and
    // the next call tries again.
    if (palette->CreatePalette(logical))
        Dialog_Palette = palette.release();
}
