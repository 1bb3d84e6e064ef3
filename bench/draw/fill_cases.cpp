/*
 * Times the device's polytriangle routine filling the top part of the window, then a loop that
 * stores as many pixels in a plain page. The area is cut into horizontal bands, and each band is
 * drawn with one call as a zigzag strip. The size of the filled area outlives the device, because
 * the baseline runs only after the device and its page are gone.
 */
#include <algorithm>
#include <vector>

#include "draw_cases.h"
#include "page_measures.h"
#include "plain_page.h"

namespace {

// Triangles as the renderer cuts a large filled area: bands of strips, each triangle this many
// pixels wide and high.
constexpr LONG Triangle_Size = 256;

// The strip of the band from row `bottom` to row `top` (renderer rows), zigzagging from column 0
// to column `right`.
std::vector<HT_DCI_Point> band_strip(LONG bottom, LONG top, LONG right) {
    // Each step adds a bottom and a top point. With right = 600 the columns are 0, 256, 512 and
    // 600, which makes eight points. Limiting the step to `right` makes the last column exact, and
    // the loop relies on that to end.
    std::vector<HT_DCI_Point> points;
    for (LONG x = 0;; x = std::min(x + Triangle_Size, right)) {
        points.push_back({x, bottom, 0});
        points.push_back({x, top, 0});
        if (x == right)
            break;
    }
    return points;
}

template <int Bits> double store_every_pixel(std::int64_t width, std::int64_t height) {
    Plain_Page page(Bits, width, height);
    if (!page.exists())
        return 0;
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (std::int64_t y = 0; y < height; ++y)
        for (std::int64_t x = 0; x < width; ++x)
            page.store<Bits>(x, y, Bits == 32 ? 0x00FFFFFFu : 1u);
    // The clock stops before the checksum, which is there only to make the stores count as used.
    const double seconds = secondsSince(start);
    volatile std::uint32_t sink = page.checksum();
    (void)sink;
    return seconds;
}

double baseline(int bits, std::int64_t width, std::int64_t height) {
    switch (bits) {
    case 1:
        return store_every_pixel<1>(width, height);
    case 8:
        return store_every_pixel<8>(width, height);
    default:
        return store_every_pixel<32>(width, height);
    }
}

} // namespace

Case_Figures run_fill_case(const Sheet& sheet, int fill_percent) {
    Case_Figures f{};
    std::int64_t width = 0, height = 0;
    {
        Draw_Device device(sheet);
        if (!device.has_page())
            return f;
        f.created = true;
        const LONG right = device.window_width(), top = device.window_height();
        width = std::int64_t{right} + 1;
        // With 100 rows and 10 percent this gives 10 rows. A tiny page could round down to none,
        // so at least one row is filled.
        height = std::max<std::int64_t>((std::int64_t{top} + 1) * fill_percent / 100, 1);
        f.work = static_cast<std::uint64_t>(width * height);
        const HT_Polytriangle_Routine fill =
            device.driver().get_routine<HT_Action_Draw_DCI_Polytriangle>();
        const HT_Rendition rendition = drawing_rendition();
        const Bench_Clock::time_point start = Bench_Clock::now();
        // High renderer rows are at the top of the page: with top = 99 and 10 rows, the fill
        // starts at row 90 and ends at 99.
        const LONG lowest = static_cast<LONG>(top + 1 - height);
        // A band includes both its end rows, so it stops at bottom + 255 and the next starts one
        // row higher, with no row drawn by two bands. The last band is cut off at `top`.
        for (LONG bottom = lowest; bottom <= top; bottom += Triangle_Size) {
            const std::vector<HT_DCI_Point> strip =
                band_strip(bottom, std::min(bottom + Triangle_Size - 1, top), right);
            fill(&device.driver(), rendition, static_cast<int>(strip.size()), strip.data());
        }
        f.action_seconds = secondsSince(start);
        f.peak_mb = peakResidentMB();
    }
    f.baseline_seconds = baseline(page_bits(sheet.color_system), width, height);
    return f;
}
