#include <heidi/palette_matcher.h>

#include <cstdint>
#include <limits>

namespace {

int channel(DWORD color, int shift) {
    return static_cast<int>((color >> shift) & 0xFF);
}

std::int64_t distance(DWORD a, DWORD b) {
    std::int64_t sum = 0;
    for (int shift : {0, 8, 16}) {
        const std::int64_t d = channel(a, shift) - channel(b, shift);
        sum += d * d;
    }
    return sum;
}

} // namespace

HT_Palette_Matcher::HT_Palette_Matcher(const HT_Palette& palette) : m_palette(palette) {}

BYTE HT_Palette_Matcher::nearest(DWORD color) {
    color &= 0xFFFFFF;
    if (auto known = m_known.find(color); known != m_known.end())
        return known->second;
    BYTE best = 0;
    std::int64_t best_distance = std::numeric_limits<std::int64_t>::max();
    for (int index = 0; index < HT_Palette::Entry_Count; ++index) {
        if (m_palette.get_use_count(index) <= 0)
            continue;
        const std::int64_t d = distance(color, m_palette.get_entry(index));
        if (d < best_distance) {
            best_distance = d;
            best = static_cast<BYTE>(index);
        }
    }
    m_known.emplace(color, best);
    return best;
}
