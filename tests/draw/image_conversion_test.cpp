// The row conversions of raster images against the rules read literally, pixel by pixel, on rows
// long and short enough to take every path of the conversion (whole vectors and the rest).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "device/raster.h"
#include "draw/image_conversion.h"
#include "draw/true_color.h"

namespace {

// One set of index rules. A source of -1 marks an unused slot that matches no pixel, since pixels
// are bytes from 0 up.
struct Index_Case {
    const char* name;
    bool to_black;
    LONG black_index;
    std::array<LONG, 3> source;
    std::array<LONG, 3> print;
};

// In the third case 5 becomes 7 by the first slot, so the 9 of the second slot is not used. A 7
// becomes 5, and neither result is looked up again.
const Index_Case Index_Cases[] = {
    {"ToBlack", true, 9, {-1, -1, -1}, {-1, -1, -1}},
    {"OneRule", false, 1, {-1, 5, -1}, {-1, 7, -1}},
    {"FirstRuleOfASourceWinsAndRulesDoNotChain", false, 1, {5, 5, 7}, {7, 9, 5}},
    {"NoIndexFound", false, 1, {-1, -1, -1}, {-1, -1, -1}},
};

// The reference answer for one index. Drawing to black comes before the rules: index 0 is kept and
// every other index becomes the black index.
BYTE literal_index(const Index_Case& c, BYTE v) {
    if (c.to_black)
        return v == 0 ? 0 : static_cast<BYTE>(c.black_index);
    for (int k = 0; k < 3; ++k)
        if (c.source[k] >= 0 && c.source[k] == v)
            return static_cast<BYTE>(c.print[k]);
    return v;
}

class Index8_Conversion : public testing::TestWithParam<Index_Case> {};

TEST_P(Index8_Conversion, MatchesTheRuleOfEveryIndex) {
    const Index_Case& c = GetParam();
    RASTER_Driver raster;
    raster.m_change_color = 1;
    raster.m_draw_to_black = c.to_black;
    raster.m_black_index = c.black_index;
    for (int k = 0; k < 3; ++k) {
        raster.m_compare_index[k] = c.source[k];
        raster.m_swap_index[k] = c.print[k];
    }
    const Image_Conversion conversion = image_conversion_of(raster);
    // The fixed seed gives the same rows on each run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int count = 0; count <= 50; ++count) {
        std::vector<BYTE> row(static_cast<std::size_t>(count));
        // Values 0 to 9 take in the paper index 0 and the sources 5 and 7, so the rules match
        // often even in short rows.
        for (BYTE& v : row)
            v = static_cast<BYTE>(random() % 10);
        // One extra byte behind the row keeps 0xA5 unless the conversion writes too far. With
        // count 0 it is the whole buffer.
        std::vector<BYTE> converted(row.size() + 1, 0xA5);
        convert_index8_row(conversion, row.data(), count, converted.data());
        for (int i = 0; i < count; ++i)
            ASSERT_EQ(converted[i], literal_index(c, row[i])) << "pixel " << i << " of " << count;
        EXPECT_EQ(converted[row.size()], 0xA5) << "written past " << count;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Index8_Conversion, testing::ValuesIn(Index_Cases),
                         [](const testing::TestParamInfo<Index_Case>& info) {
                             return std::string(info.param.name);
                         });

// Host colours 0xAARRGGBB of a small set, so that rules match often.
constexpr DWORD Colours[] = {0xFF000000, 0x00FFFFFF, 0x7FFF0000, 0xFF00FF00, 0x010A141E};

// Moves red to the low byte and drops the top byte: 0x7FFF0000 gives 0x000000FF.
std::uint32_t rgb_of(DWORD host) {
    return (host >> 16 & 0xFF) | (host & 0xFF00) | (host & 0xFF) << 16;
}

// The reference answer for one pixel. The page holds black as 0xFFFFFF and white as 0, so drawing
// to black sets the three colour bytes and keeps the fourth.
std::uint32_t literal_pixel(const RASTER_Driver& raster, DWORD host) {
    std::uint32_t p = page_pixel_of(host);
    if (raster.m_draw_to_black)
        return p | 0xFFFFFF;
    for (int k = 0; k < 3; ++k) {
        if (!raster.m_convert_color[k])
            continue;
        // The source colour of a rule is exchanged before the comparison, because p already is. A
        // black print colour is written as 0xFFFFFF for the same reason.
        const RGB_Bytes& s = raster.m_compare_color[k];
        const std::uint32_t page_source = swap_white_black(s[0] | s[1] << 8 | s[2] << 16);
        if ((p & 0xFFFFFF) == page_source) {
            const RGB_Bytes& t = raster.m_swap_color[k];
            const std::uint32_t print = t[0] | t[1] << 8 | t[2] << 16;
            return (p & 0xFF000000) | (print == 0 ? 0xFFFFFF : print);
        }
    }
    return p;
}

// Stores both colours red first: 0xFF00FF00 becomes the bytes 0, 255, 0. The top byte of a host
// colour takes no part in a rule.
void set_rule(RASTER_Driver& raster, int k, DWORD source, DWORD print) {
    raster.m_convert_color[k] = 1;
    for (int c = 0; c < 3; ++c) {
        raster.m_compare_color[k][c] = static_cast<BYTE>(rgb_of(source) >> (8 * c));
        raster.m_swap_color[k][c] = static_cast<BYTE>(rgb_of(print) >> (8 * c));
    }
}

// Rules 0 and 1 share the source black, so a black pixel must come out green, not red. Rule 2
// turns white into black: page value 0 becomes 0xFFFFFF.
TEST(Rgb32_Conversion, MatchesTheRulesOfEveryPixel) {
    RASTER_Driver off, black, rules;
    black.m_change_color = black.m_draw_to_black = 1;
    rules.m_change_color = 1;
    set_rule(rules, 0, 0xFF000000, 0xFF00FF00);
    set_rule(rules, 1, 0xFF000000, 0xFFFF0000);
    set_rule(rules, 2, 0x00FFFFFF, 0xFF000000);
    for (const RASTER_Driver* raster : {&off, &black, &rules}) {
        const Image_Conversion conversion = image_conversion_of(*raster);
        std::vector<DWORD> row;
        // 7 and 5 have no common factor, so the index runs 0, 2, 4, 1, 3 and each colour occurs
        // eight times in 40 pixels.
        for (int i = 0; i < 40; ++i)
            row.push_back(Colours[i * 7 % 5]);
        std::vector<std::uint32_t> page(row.size());
        convert_rgb32_row(conversion, reinterpret_cast<const BYTE*>(row.data()),
                          static_cast<std::int64_t>(row.size()), page.data());
        for (std::size_t i = 0; i < row.size(); ++i)
            ASSERT_EQ(page[i], literal_pixel(*raster, row[i])) << "pixel " << i;
    }
}

} // namespace
