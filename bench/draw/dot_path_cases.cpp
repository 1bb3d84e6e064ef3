#include <heidi/standard_fallbacks.h>

#include <algorithm>
#include <vector>

#include "draw/pending_dots.h"
#include "draw/rasterdraw.h"
#include "draw_cases.h"
#include "page_measures.h"
#include "plain_page.h"

namespace {

constexpr int Block_Size = 4;
constexpr LONG Triangle_Size = 256;

// The floor's page and the dots stored into it.
struct Floor_Target {
    Plain_Page* page = nullptr;
    std::int64_t last_column = 0;
    std::int64_t last_row = 0;
    std::uint64_t calls = 0;
};
Floor_Target floor_target;

// What the cheapest dot action could do: the 4 x 4 block of the renderer point (x, y) stored into
// a page of plain memory, one pixel left of and two above the dot, pulled inside the page, a row
// of the block at a time (pixel by pixel, the floor was slower than the plug-in's dot).
template <int Bits>
void floor_dot(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point& point,
               const DWORD*) {
    Floor_Target& floor = floor_target;
    ++floor.calls;
    const std::int64_t row = floor.last_row - point.y;
    const std::int64_t left =
        std::clamp<std::int64_t>(point.x - 1, 0, floor.last_column - (Block_Size - 1));
    const std::int64_t top =
        std::clamp<std::int64_t>(row - 2, 0, floor.last_row - (Block_Size - 1));
    for (int j = 0; j < Block_Size; ++j)
        floor.page->store_run<Bits, Block_Size>(left, top + j, Bits == 32 ? 0x00FFFFFFu : 1u);
}

HT_Dot_Routine floor_routine(int bits) {
    switch (bits) {
    case 1:
        return floor_dot<1>;
    case 8:
        return floor_dot<8>;
    default:
        return floor_dot<32>;
    }
}

struct Area {
    LONG lowest;
    LONG top;
    LONG right;
    std::uint64_t dots() const {
        return static_cast<std::uint64_t>(top - lowest + 1) * static_cast<std::uint64_t>(right + 1);
    }
};

// The dots of the area in the order the host fills it: along rows (renderer rows from `lowest` up
// to `top`, columns 0 to `right`), or column by column, as it fills a shape taller than wide.
template <class Visit> void each_dot(const Area& area, bool by_columns, Visit visit) {
    if (by_columns) {
        for (LONG x = 0; x <= area.right; ++x)
            for (LONG y = area.lowest; y <= area.top; ++y)
                visit(HT_DCI_Point{x, y, 0});
        return;
    }
    for (LONG y = area.lowest; y <= area.top; ++y)
        for (LONG x = 0; x <= area.right; ++x)
            visit(HT_DCI_Point{x, y, 0});
}

// Seconds per call of the floor over the area, its dots in the given order.
double floor_seconds_per_call(const Sheet& sheet, const Area& area, bool by_columns) {
    const int bits = page_bits(sheet.color_system);
    Plain_Page page(bits, std::int64_t{area.right} + 1, std::int64_t{area.top} + 1);
    if (!page.exists())
        return 0;
    floor_target = Floor_Target{&page, area.right, area.top, 0};
    const HT_Rendition rendition = drawing_rendition();
    HT_Dot_Routine volatile routine = floor_routine(bits);
    const HT_Dot_Routine dot = routine;
    const Bench_Clock::time_point start = Bench_Clock::now();
    each_dot(area, by_columns, [&](const HT_DCI_Point& p) { dot(nullptr, rendition, p, nullptr); });
    const double seconds = secondsSince(start);
    volatile std::uint32_t sink = page.checksum();
    (void)sink;
    return seconds / static_cast<double>(floor_target.calls);
}

// The host's fill of the area as triangle strips, as the fill benchmark cuts it, with the floor's
// block store as the dot action of the device: what the host's loop adds to each dot. `calls` is
// set to the dots the host made.
double host_fill_seconds(const Sheet& sheet, const Area& area, std::uint64_t& calls) {
    const int bits = page_bits(sheet.color_system);
    Plain_Page page(bits, std::int64_t{area.right} + 1, std::int64_t{area.top} + 1);
    Draw_Device device(sheet);
    if (!page.exists() || !device.has_page())
        return 0;
    floor_target = Floor_Target{&page, area.right, area.top, 0};
    HT_Plotter_Device_Data* const floor = &device.driver();
    floor->set_action<HT_Action_Draw_DCI_Dot>(floor, floor_routine(bits));
    const HT_Rendition rendition = drawing_rendition();
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (LONG bottom = area.lowest; bottom <= area.top; bottom += Triangle_Size) {
        const LONG top = std::min(bottom + Triangle_Size - 1, area.top);
        for (LONG x = 0; x < area.right; x += Triangle_Size) {
            const LONG x1 = std::min(x + Triangle_Size, area.right);
            // The two triangles of the cell, as a strip of four points.
            const HT_DCI_Point strip[] = {
                {x, bottom, 0}, {x, top, 0}, {x1, bottom, 0}, {x1, top, 0}};
            HD_Fill_2DI_Polygon(floor, rendition, 3, strip, HT_Fill_Nonzero, 1, true, false);
            HD_Fill_2DI_Polygon(floor, rendition, 3, strip + 1, HT_Fill_Nonzero, 1, true, false);
        }
    }
    const double seconds = secondsSince(start);
    calls = floor_target.calls;
    volatile std::uint32_t sink = page.checksum();
    (void)sink;
    return seconds;
}

// The plug-in's joins of the area's blocks, each block offered as the dot action offers it and
// the pending rectangles taken whenever a block does not join, as the page takes them; the area
// filled along rows or along columns.
double joins_seconds(const Area& area, bool by_columns, std::uint64_t& rectangles) {
    const int width = area.right + 1, height = area.top + 1;
    Pending_Dots pending;
    pending.reset(width, height);
    const Bench_Clock::time_point start = Bench_Clock::now();
    const auto join = [&](const HT_DCI_Point& p) {
        const int row = area.top - p.y;
        const Pending_Dots::Block block{std::clamp(p.x - 1, 0, width - Block_Size),
                                        std::clamp(row - 2, 0, height - Block_Size), Block_Size, 1};
        if (pending.add(block))
            return;
        rectangles += pending.rectangles().size();
        pending.forget();
        pending.add(block);
    };
    each_dot(area, by_columns, join);
    rectangles += pending.rectangles().size();
    return secondsSince(start);
}

double query_seconds(std::uint64_t calls) {
    HT_Std_Plot_Status status;
    HT_Plot_Status* volatile reached = &status;
    HT_Plot_Status* const plot_status = reached;
    int cancelled = 0;
    const Bench_Clock::time_point start = Bench_Clock::now();
    for (std::uint64_t i = 0; i < calls; ++i)
        cancelled |= plot_status->query(HT_Plot_Status::Query_Cancelled);
    const double seconds = secondsSince(start);
    volatile int sink = cancelled;
    (void)sink;
    return seconds;
}

} // namespace

Case_Figures run_dot_path_case(const Sheet& sheet, Dot_Path_Part part, int fill_percent) {
    Case_Figures f{};
    Area area{};
    const bool by_columns =
        part == Dot_Path_Part::Column_Joins || part == Dot_Path_Part::Column_Dot;
    {
        Draw_Device device(sheet);
        if (!device.has_page())
            return f;
        f.created = true;
        const LONG top = device.window_height();
        const LONG rows = std::max<LONG>((top + 1) * fill_percent / 100, 1);
        area = Area{top + 1 - rows, top, device.window_width()};
        f.work = area.dots();
        if (part == Dot_Path_Part::Dot || part == Dot_Path_Part::Column_Dot) {
            const HT_Dot_Routine dot = device.driver().get_routine<HT_Action_Draw_DCI_Dot>();
            const HT_Rendition rendition = drawing_rendition();
            HT_Plotter_Device_Data* const target = &device.driver();
            const Bench_Clock::time_point start = Bench_Clock::now();
            each_dot(area, by_columns,
                     [&](const HT_DCI_Point& p) { dot(target, rendition, p, nullptr); });
            // The last dots are on the page only once something reaches the image.
            (void)device.driver().m_raster.image();
            f.action_seconds = secondsSince(start);
        }
        f.peak_mb = peakResidentMB();
    }
    std::uint64_t rectangles = 0;
    switch (part) {
    case Dot_Path_Part::Query:
        f.action_seconds = query_seconds(f.work);
        break;
    case Dot_Path_Part::Joins:
    case Dot_Path_Part::Column_Joins:
        f.action_seconds = joins_seconds(area, by_columns, rectangles);
        break;
    case Dot_Path_Part::Host_Fill:
        f.action_seconds = host_fill_seconds(sheet, area, f.work);
        break;
    case Dot_Path_Part::Dot:
    case Dot_Path_Part::Column_Dot:
        break;
    }
    volatile std::uint64_t sink = rectangles;
    (void)sink;
    f.baseline_seconds =
        floor_seconds_per_call(sheet, area, by_columns) * static_cast<double>(f.work);
    return f;
}
