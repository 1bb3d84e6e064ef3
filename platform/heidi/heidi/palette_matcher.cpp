#include <heidi/palette_matcher.h>

#include <limits>

namespace {

int channel(DWORD color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

} // namespace

// An image on an indexed page asks for nearly every one of its pixels, so the entries that take
// part are laid out once as plain channels; a distance is at most 3 x 255^2 and fits 32 bits.
HT_Palette_Matcher::HT_Palette_Matcher(const HT_Palette& palette) {
    for (int index = 0; index < HT_Palette::Entry_Count; ++index)
        if (palette.get_use_count(index) > 0) {
            const DWORD entry = palette.get_entry(index);
            m_entries.push_back({static_cast<BYTE>(index), channel(entry, 0), channel(entry, 8),
                                 channel(entry, 16)});
        }
}

BYTE HT_Palette_Matcher::nearest(DWORD color) {
    color &= 0xFFFFFF;
    if (auto known = m_known.find(color); known != m_known.end())
        return known->second;
    const int c0 = channel(color, 0), c1 = channel(color, 8), c2 = channel(color, 16);
    BYTE best = 0;
    int best_distance = std::numeric_limits<int>::max();
    for (const Entry& e : m_entries) {
        const int d0 = c0 - e.c0, d1 = c1 - e.c1, d2 = c2 - e.c2;
        const int d = d0 * d0 + d1 * d1 + d2 * d2;
        if (d < best_distance) {
            best_distance = d;
            best = e.index;
        }
    }
    m_known.emplace(color, best);
    return best;
}
