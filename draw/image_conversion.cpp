/*
 * Turns the driver's compare and swap settings into an Image_Conversion and applies it to image
 * rows. image_conversion_of fills the rule lists first and then flattens the index rules into a
 * 256-entry map. Index rows go through the vector loop in blocks of sixteen and finish through the
 * map, so the two must give the same result for the same pixel. True-colour rows are first brought
 * into page form and then compared with the page rules, in a loop chosen by the rule count.
 */
#include "image_conversion.h"

#include <emmintrin.h>

#include <cstring>
#include <numeric>

#include "device/raster.h"
#include "true_color.h"

namespace {

// Page form exchanges white and black, so black has all the colour bits set and can be OR-ed into
// a pixel without touching its fourth byte.
constexpr std::uint32_t Page_Black = Page_Colour_Bits;
constexpr int Vector_Bytes = 16;

// The first byte goes lowest: {255, 128, 0} gives 0x0080FF.
std::uint32_t rgb_bits(const RGB_Bytes& colour) {
    return colour[0] | std::uint32_t{colour[1]} << 8 | std::uint32_t{colour[2]} << 16;
}

// The settings are LONG. Without this test a value of -1 would be cast to BYTE as 255 and take
// over a real index.
bool is_index(LONG value) {
    return value >= 0 && value < 256;
}

void add_index_rules(const RASTER_Driver& raster, Image_Conversion& conversion) {
    for (int k = 0; k < 3; ++k)
        if (is_index(raster.m_compare_index[k]) && is_index(raster.m_swap_index[k]))
            conversion.index_rules.add(static_cast<BYTE>(raster.m_compare_index[k]),
                                       static_cast<BYTE>(raster.m_swap_index[k]));
}

void add_page_rules(const RASTER_Driver& raster, Image_Conversion& conversion) {
    for (int k = 0; k < 3; ++k) {
        if (!raster.m_convert_color[k])
            continue;
        const std::uint32_t print = rgb_bits(raster.m_swap_color[k]);
        // The source is exchanged because it is compared with pixels already in page form. A black
        // replacement becomes Page_Black, since 0 means white there.
        conversion.page_rules.add(swap_white_black(rgb_bits(raster.m_compare_color[k])),
                                  print == 0 ? Page_Black : print);
    }
}

std::array<BYTE, 256> index_map_of(const Image_Conversion& conversion) {
    std::array<BYTE, 256> map;
    if (conversion.to_black) {
        map.fill(conversion.black_index);
        // Index 0 is the background and must stay as it is, or the whole image area would print
        // black.
        map[0] = 0;
        return map;
    }
    // Indices without a rule map to themselves. Rules do not chain: with 7 to 1 and 1 to 3, a
    // pixel of 7 becomes 1, not 3.
    std::iota(map.begin(), map.end(), 0);
    const Substitution_List<BYTE>& list = conversion.index_rules;
    for (int k = 0; k < list.count; ++k)
        map[list.rules[k].source] = list.rules[k].print;
    return map;
}

// Sixteen indices at a time where the processor has SSE2 (which a 32-bit build cannot assume).
// Each rule is a compare with the source index and a blend; the sources are distinct, so no pixel
// takes two rules. Fewer than three rules are padded with the first, which changes nothing, so
// that the loop is fixed.
// Returns how many indices it converted.
__attribute__((target("sse2"))) std::int64_t
convert_index8_vectors(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                       BYTE* target) {
    const Substitution_List<BYTE>& list = conversion.index_rules;
    // Stores to the target may alias the conversion, so its values are taken into registers.
    __m128i sources[3], prints[3];
    for (int k = 0; k < 3; ++k) {
        // With no rules this reads the zeroed first entry, which goes unused: the black branch
        // ignores it and the other branch returns before its loop.
        const auto& rule = list.rules[k < list.count ? k : 0];
        sources[k] = _mm_set1_epi8(static_cast<char>(rule.source));
        prints[k] = _mm_set1_epi8(static_cast<char>(rule.print));
    }
    const __m128i zero = _mm_setzero_si128();
    const __m128i black = _mm_set1_epi8(static_cast<char>(conversion.black_index));
    const auto* in = reinterpret_cast<const __m128i*>(source);
    auto* out = reinterpret_cast<__m128i*>(target);
    // A count of 37 gives 2 vectors and a result of 32; the caller converts the last 5.
    const std::int64_t vectors = count / Vector_Bytes;
    // The compare yields 0xFF where the index is 0, and andnot clears the black index there, so 0
    // stays 0 and other indices become black.
    if (conversion.to_black) {
        for (std::int64_t i = 0; i < vectors; ++i)
            _mm_storeu_si128(
                out + i, _mm_andnot_si128(_mm_cmpeq_epi8(_mm_loadu_si128(in + i), zero), black));
        return vectors * Vector_Bytes;
    }
    // Returning 0 hands the row to the index map, which then copies it unchanged.
    if (list.count == 0)
        return 0;
    for (std::int64_t i = 0; i < vectors; ++i) {
        const __m128i v = _mm_loadu_si128(in + i);
        __m128i r = v;
        for (int k = 0; k < 3; ++k) {
            // The compare uses v and not r, so the print of one rule is never taken as the source
            // of the next, as in the index map.
            const __m128i hit = _mm_cmpeq_epi8(v, sources[k]);
            r = _mm_or_si128(_mm_and_si128(hit, prints[k]), _mm_andnot_si128(hit, r));
        }
        _mm_storeu_si128(out + i, r);
    }
    return vectors * Vector_Bytes;
}

bool has_sse2() {
    // The processor is asked once. Calling the vector function where this is false would run
    // instructions the processor lacks.
    static const bool present = __builtin_cpu_supports("sse2");
    return present;
}

template <typename Finish>
void rgb32_to_page(const BYTE* source, std::int64_t count, std::uint32_t* page_row, Finish finish) {
    for (std::int64_t i = 0; i < count; ++i) {
        DWORD color;
        // The source is a plain byte pointer that need not be aligned for a DWORD, so the pixel is
        // copied out instead of read through a cast.
        std::memcpy(&color, source + i * 4, sizeof color);
        page_row[i] = finish(page_pixel_of(color));
    }
}

// The rule count fixed at compile time, so that the comparisons of a pixel are unrolled.
template <int Rules>
void substitute_rgb32_row(const Substitution_List<std::uint32_t>& list, const BYTE* source,
                          std::int64_t count, std::uint32_t* page_row) {
    // A local copy, because stores to page_row could alias the list's own 32-bit values.
    const auto rules = list.rules;
    rgb32_to_page(source, count, page_row, [&](std::uint32_t pixel) {
        // The fourth byte takes no part in the comparison and survives the swap: with a rule from
        // 0x0000FF to 0x00FF00, 0x120000FF becomes 0x1200FF00.
        const std::uint32_t colour = pixel & Page_Colour_Bits;
        for (int k = 0; k < Rules; ++k)
            if (colour == rules[k].source)
                return (pixel & ~Page_Colour_Bits) | rules[k].print;
        return pixel;
    });
}

} // namespace

Image_Conversion image_conversion_of(const RASTER_Driver& raster) {
    Image_Conversion conversion;
    conversion.on = raster.m_change_color != 0;
    // When off, the lists are empty and index_map is all zeros, so convert_index8_row must not be
    // called with this result; convert_rgb32_row may be.
    if (!conversion.on)
        return conversion;
    conversion.to_black = raster.m_draw_to_black != 0;
    conversion.black_index = static_cast<BYTE>(raster.m_black_index);
    if (!conversion.to_black) {
        add_index_rules(raster, conversion);
        add_page_rules(raster, conversion);
    }
    // Comes last because the map is computed from to_black, black_index and the index rules.
    conversion.index_map = index_map_of(conversion);
    return conversion;
}

void convert_index8_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                        BYTE* target) {
    const std::int64_t converted =
        has_sse2() ? convert_index8_vectors(conversion, source, count, target) : 0;
    for (std::int64_t i = converted; i < count; ++i)
        target[i] = conversion.index_map[source[i]];
}

void convert_rgb32_row(const Image_Conversion& conversion, const BYTE* source, std::int64_t count,
                       std::uint32_t* page_row) {
    if (conversion.on && conversion.to_black)
        return rgb32_to_page(source, count, page_row,
                             [](std::uint32_t pixel) { return pixel | Page_Black; });
    const Substitution_List<std::uint32_t>& list = conversion.page_rules;
    // Conversion off counts as no rules; the default case still brings the pixels into page form.
    switch (conversion.on ? list.count : 0) {
    case 1:
        return substitute_rgb32_row<1>(list, source, count, page_row);
    case 2:
        return substitute_rgb32_row<2>(list, source, count, page_row);
    case 3:
        return substitute_rgb32_row<3>(list, source, count, page_row);
    default:
        return rgb32_to_page(source, count, page_row, [](std::uint32_t pixel) { return pixel; });
    }
}
