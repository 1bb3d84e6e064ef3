#include "image_conversion.h"

#include <algorithm>
#include <numeric>

#include "device/raster.h"
#include "true_color.h"

namespace {

constexpr std::uint32_t Page_Black = Page_Colour_Bits;

std::uint32_t rgb_bits(const RGB_Bytes& colour) {
    return colour[0] | std::uint32_t{colour[1]} << 8 | std::uint32_t{colour[2]} << 16;
}

std::array<BYTE, 256> index_map_of(const RASTER_Driver& raster) {
    std::array<BYTE, 256> map;
    if (raster.m_draw_to_black) {
        // The background index stays paper.
        map.fill(static_cast<BYTE>(raster.m_black_index));
        map[0] = 0;
        return map;
    }
    std::iota(map.begin(), map.end(), 0);
    // The last rule first, so that the first rule of a source index has the last word.
    for (int k = 2; k >= 0; --k)
        if (raster.m_compare_index[k] >= 0 && raster.m_compare_index[k] < 256 &&
            raster.m_swap_index[k] >= 0 && raster.m_swap_index[k] < 256)
            map[static_cast<std::size_t>(raster.m_compare_index[k])] =
                static_cast<BYTE>(raster.m_swap_index[k]);
    return map;
}

void add_page_rules(const RASTER_Driver& raster, Image_Conversion& conversion) {
    for (int k = 0; k < 3; ++k) {
        if (!raster.m_convert_color[k])
            continue;
        const std::uint32_t source = swap_white_black(rgb_bits(raster.m_compare_color[k]));
        const std::uint32_t print = rgb_bits(raster.m_swap_color[k]);
        const auto first = conversion.page_source.begin();
        // A later rule of the same colour is never reached.
        if (std::find(first, first + conversion.rule_count, source) !=
            first + conversion.rule_count)
            continue;
        conversion.page_source[conversion.rule_count] = source;
        conversion.page_print[conversion.rule_count] = print == 0 ? Page_Black : print;
        ++conversion.rule_count;
    }
}

} // namespace

Image_Conversion image_conversion_of(const RASTER_Driver& raster) {
    Image_Conversion conversion;
    conversion.on = raster.m_change_color != 0;
    if (!conversion.on)
        return conversion;
    conversion.index_map = index_map_of(raster);
    conversion.to_black = raster.m_draw_to_black != 0;
    if (!conversion.to_black)
        add_page_rules(raster, conversion);
    return conversion;
}

void convert_index8_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                        BYTE* target) {
    for (std::int64_t i = 0; i < count; ++i)
        target[i] = conversion.index_map[source[i]];
}

void convert_page_row(const Image_Conversion& conversion, std::uint32_t* row, std::int64_t count) {
    if (conversion.to_black) {
        for (std::int64_t i = 0; i < count; ++i)
            row[i] |= Page_Black;
        return;
    }
    const int rules = conversion.rule_count;
    for (std::int64_t i = 0; i < count; ++i) {
        const std::uint32_t colour = row[i] & Page_Colour_Bits;
        for (int k = 0; k < rules; ++k) {
            if (colour == conversion.page_source[k]) {
                row[i] = (row[i] & ~Page_Colour_Bits) | conversion.page_print[k];
                break;
            }
        }
    }
}
