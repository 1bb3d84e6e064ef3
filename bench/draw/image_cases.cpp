#include <heidi/res_color_mem_entry.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "draw_cases.h"
#include "page_measures.h"
#include "plain_page.h"

namespace {

// The renderer hands a large image over in bands of this many rows.
constexpr LONG Band_Rows = 64;

struct Source_Band {
    LONG stride;
    std::vector<BYTE> bytes;
};

// Rows of random pixels in the source format of the colour system's image action: 4-byte host
// colours, palette indices or packed bits, each row a multiple of 4 bytes.
Source_Band source_band(int bits, std::int64_t width) {
    const LONG stride = static_cast<LONG>((width * bits + 31) / 32 * 4);
    Source_Band band{stride, std::vector<BYTE>(static_cast<std::size_t>(stride) * Band_Rows)};
    std::mt19937 random(7);
    for (BYTE& b : band.bytes)
        b = static_cast<BYTE>(random());
    return band;
}

// One call per band, from the top of the page down.
void draw_bands(RASTER_Driver& driver, const Source_Band& band) {
    const HT_Rendition rendition = drawing_rendition();
    const LONG right = driver.m_window_width, top = driver.m_window_height;
    const HT_Pixel_Image_Routine rgb32 = driver.get_routine<HT_Action_Draw_DCI_RGB32_Image>();
    const HT_Pixel_Image_Routine index8 = driver.get_routine<HT_Action_Draw_DCI_Index8_Image>();
    const HT_Bitonal_Image_Routine bitonal = driver.get_routine<HT_Action_Draw_DCI_Bitonal_Image>();
    const int format = driver.get_current_renderer_options().get_bitonal_format();
    for (LONG first = top; first >= 0; first -= Band_Rows) {
        const HT_Int_Point p1{0, first};
        const HT_Int_Point p2{right, std::max<LONG>(first - Band_Rows + 1, 0)};
        if (rgb32)
            rgb32(&driver, rendition, p1, p2, band.stride, band.bytes.data());
        else if (index8)
            index8(&driver, rendition, p1, p2, band.stride, band.bytes.data());
        else if (bitonal)
            bitonal(&driver, rendition, p1, p2, band.stride, band.bytes.data(), format);
    }
}

double copy_bands(int bits, std::int64_t width, std::int64_t height, const Source_Band& band) {
    Plain_Page page(bits, width, height);
    if (!page.exists())
        return 0;
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (std::int64_t y = 0; y < height; ++y)
        std::memcpy(page.row(y), band.bytes.data() + (y % Band_Rows) * band.stride,
                    page.row_bytes());
    const double seconds = secondsSince(start);
    volatile std::uint32_t sink = page.checksum();
    (void)sink;
    return seconds;
}

struct Drawn_Page {
    std::int64_t width = 0;
    std::int64_t height = 0;
    Source_Band band;
};

// The whole page through the image action, timed into `f`.
Drawn_Page draw_page(const Sheet& sheet, Case_Figures& f) {
    Drawn_Page page;
    Draw_Device device(sheet);
    if (!device.has_page())
        return page;
    f.created = true;
    page.width = device.window_width() + 1;
    page.height = device.window_height() + 1;
    page.band = source_band(page_bits(sheet.color_system), page.width);
    f.work = static_cast<std::uint64_t>(page.band.stride) * static_cast<std::uint64_t>(page.height);
    const Bench_Clock::time_point start = Bench_Clock::now();
    draw_bands(device.driver(), page.band);
    f.action_seconds = secondsSince(start);
    f.peak_mb = peakResidentMB();
    return page;
}

} // namespace

Case_Figures run_image_case(const Sheet& sheet) {
    Case_Figures f{};
    const Drawn_Page page = draw_page(sheet, f);
    if (f.created)
        f.baseline_seconds =
            copy_bands(page_bits(sheet.color_system), page.width, page.height, page.band);
    return f;
}

// Both pages are drawn twice, alternately, and the second drawing of each is measured, so that
// neither gains from memory the other already brought in.
Case_Figures run_conversion_case(const Sheet& sheet) {
    Sheet substituted = sheet;
    substituted.substitutes = true;
    Case_Figures f{}, plain{};
    for (int round = 0; round < 2; ++round) {
        f = Case_Figures{};
        plain = Case_Figures{};
        draw_page(sheet, plain);
        draw_page(substituted, f);
    }
    f.created = f.created && plain.created;
    f.baseline_seconds = plain.action_seconds;
    return f;
}
