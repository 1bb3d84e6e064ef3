/*
 * Times the device's dot routine on the pixels of random lines, then stores the same lines into a
 * plain page as the baseline. The device pass comes first because it supplies the page size and
 * shows whether a dot is one pixel or a 4 x 4 block. Both passes hand the same line count and page
 * size to drawRandomLines. The checksum of the plain page keeps the stores from being optimised
 * away.
 */
#include <algorithm>

#include "draw/rasterdraw.h"
#include "draw_cases.h"
#include "page_measures.h"
#include "plain_page.h"

namespace {

constexpr int Block_Size = 4;

// The block's top-left pixel, pulled inside the page as the device pulls it.
template <int Bits>
void store_block(Plain_Page& page, std::int64_t x, std::int64_t y, std::int64_t last_column,
                 std::int64_t last_row, std::uint32_t value) {
    // On a page whose last column is 9, x = 0 gives left 0, x = 5 gives 4, and x = 9 gives 6, so
    // the block covers columns 6 to 9. The page must be at least 4 pixels each way, or the upper
    // limit of the clamp falls below the lower one.
    const std::int64_t left = std::clamp<std::int64_t>(x - 1, 0, last_column - (Block_Size - 1));
    const std::int64_t top = std::clamp<std::int64_t>(y - 2, 0, last_row - (Block_Size - 1));
    for (int j = 0; j < Block_Size; ++j)
        for (int i = 0; i < Block_Size; ++i)
            page.store<Bits>(left + i, top + j, value);
}

// The pixel size is a template argument, so the choice between depths is made once, outside the
// timed loop. Returns 0 when the plain page cannot be allocated.
template <int Bits>
double store_dots(int lines, std::int64_t width, std::int64_t height, bool blocks,
                  std::uint32_t& sum) {
    Plain_Page page(Bits, width, height);
    if (!page.exists())
        return 0;
    const Bench_Clock::time_point start = Bench_Clock::now();
    drawRandomLines(lines, static_cast<int>(width), static_cast<int>(height),
                    [&](int x, int y, std::uint32_t value) {
                        // Renderer rows count up from the bottom while page rows count down from
                        // the top: with 100 rows, y = 0 lands in row 99.
                        const std::int64_t row = height - 1 - y;
                        if (blocks)
                            store_block<Bits>(page, x, row, width - 1, height - 1, value);
                        else
                            page.store<Bits>(x, row, value);
                    });
    const double seconds = secondsSince(start);
    sum += page.checksum();
    return seconds;
}

double baseline(int bits, int lines, std::int64_t width, std::int64_t height, bool blocks,
                std::uint32_t& sum) {
    switch (bits) {
    case 1:
        return store_dots<1>(lines, width, height, blocks, sum);
    case 8:
        return store_dots<8>(lines, width, height, blocks, sum);
    default:
        return store_dots<32>(lines, width, height, blocks, sum);
    }
}

} // namespace

Case_Figures run_dot_case(const Sheet& sheet, int lines) {
    Case_Figures f{};
    std::int64_t width = 0, height = 0;
    bool blocks = false;
    {
        // The inner scope destroys the device and its page before the baseline allocates a page of
        // its own; the size and the block flag are kept outside for that reason.
        Draw_Device device(sheet);
        if (!device.has_page())
            return f;
        f.created = true;
        width = device.window_width() + 1;
        height = device.window_height() + 1;
        const HT_Dot_Routine dot = device.driver().get_routine<HT_Action_Draw_DCI_Dot>();
        // The installed routine itself tells the dot size, so the baseline follows the device's
        // choice instead of repeating its resolution rule.
        blocks = dot == raster_plotter_draw_over400dpi_dci_dot;
        const HT_Rendition rendition = drawing_rendition();
        HT_Plotter_Device_Data* const target = &device.driver();
        const Bench_Clock::time_point start = Bench_Clock::now();
        f.work = drawRandomLines(lines, static_cast<int>(width), static_cast<int>(height),
                                 [&](int x, int y, std::uint32_t value) {
                                     const DWORD colour = value;
                                     dot(target, rendition, HT_DCI_Point{x, y, 0}, &colour);
                                 });
        f.action_seconds = secondsSince(start);
        f.peak_mb = peakResidentMB();
    }
    std::uint32_t sum = 0;
    f.baseline_seconds = baseline(page_bits(sheet.color_system), lines, width, height, blocks, sum);
    volatile std::uint32_t sink = sum;
    (void)sink;
    return f;
}
