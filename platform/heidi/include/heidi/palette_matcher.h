// Maps true colours to the nearest entry of a device palette, the way the renderer colours an
// indexed page. Only entries the device has written take part; ties go to the lower index.
#pragma once

#include <heidi/palette.h>

#include <windows.h>

#include <unordered_map>
#include <vector>

class HT_Palette_Matcher {
public:
    explicit HT_Palette_Matcher(const HT_Palette& palette);

    // The index whose colour is nearest to `color` (0xAARRGGBB, alpha ignored) in the sum of
    // squared channel differences; 0 when the palette holds no entry.
    BYTE nearest(DWORD color);

private:
    // An entry that takes part, its three channels from the low byte up.
    struct Entry {
        BYTE index;
        int c0, c1, c2;
    };

    std::vector<Entry> m_entries; // in index order, so that ties go to the lower index
    std::unordered_map<DWORD, BYTE> m_known;
};
