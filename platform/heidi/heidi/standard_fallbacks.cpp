#include <heidi/standard_fallbacks.h>

#include <heidi/device_data.h>
#include <heidi/line_pixels.h>
#include <heidi/pixel_image_drawing.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr DWORD Black = 0xFF000000;
constexpr DWORD White = 0xFFFFFFFF;

// The window of the device's current options, both edges included, as devices take points.
HT_Int_Rectangle window_of(const HT_Plotter_Device_Data& device) {
    const HT_Int_Size size = device.get_current_renderer_options().get_window_size();
    return HT_Int_Rectangle{0, 0, size.width, size.height};
}

// A polygon fill works in scan coordinates: s counts the scan lines (rows, or columns when
// scanning along columns), t runs along a line.
struct Scan_Point {
    std::int64_t s;
    std::int64_t t;
};

class Span_Lines {
public:
    Span_Lines(bool along_rows, const HT_Int_Rectangle& window)
        : m_along_rows(along_rows), m_s_low(along_rows ? window.bottom : window.left),
          m_s_high(along_rows ? window.top : window.right),
          m_t_low(along_rows ? window.left : window.bottom),
          m_t_high(along_rows ? window.right : window.top) {
        if (m_s_high >= m_s_low)
            m_lines.resize(static_cast<std::size_t>(m_s_high - m_s_low + 1));
    }

    Scan_Point to_scan(const HT_DCI_Point& p) const {
        return m_along_rows ? Scan_Point{p.y, p.x} : Scan_Point{p.x, p.y};
    }
    std::int64_t s_low() const { return m_s_low; }
    std::int64_t s_high() const { return m_s_high; }

    void add(std::int64_t s, std::int64_t first, std::int64_t last) {
        if (s < m_s_low || s > m_s_high)
            return;
        first = std::max(first, m_t_low);
        last = std::min(last, m_t_high);
        if (first <= last)
            m_lines[static_cast<std::size_t>(s - m_s_low)].emplace_back(first, last);
    }

    // Every covered pixel once, line by line.
    template <typename Emit> void emit(Emit&& dot) {
        for (std::size_t line = 0; line < m_lines.size(); ++line) {
            auto& spans = m_lines[line];
            std::sort(spans.begin(), spans.end());
            std::int64_t next = std::numeric_limits<std::int64_t>::min();
            const std::int64_t s = m_s_low + static_cast<std::int64_t>(line);
            for (const auto& [first, last] : spans)
                for (std::int64_t t = std::max(first, next); t <= last; ++t) {
                    dot(m_along_rows ? t : s, m_along_rows ? s : t);
                    next = t + 1;
                }
        }
    }

private:
    bool m_along_rows;
    std::int64_t m_s_low, m_s_high, m_t_low, m_t_high;
    std::vector<std::vector<std::pair<std::int64_t, std::int64_t>>> m_lines;
};

struct Crossing {
    long double t;
    int direction;
    bool operator<(const Crossing& other) const { return t < other.t; }
};

void add_interior(Span_Lines& lines, const std::vector<Scan_Point>& points, int fill_rule) {
    std::int64_t low = points[0].s, high = points[0].s;
    for (const Scan_Point& p : points) {
        low = std::min(low, p.s);
        high = std::max(high, p.s);
    }
    low = std::max(low, lines.s_low());
    high = std::min(high, lines.s_high());
    std::vector<Crossing> crossings;
    for (std::int64_t s = low; s <= high; ++s) {
        crossings.clear();
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Scan_Point& a = points[i];
            const Scan_Point& b = points[(i + 1) % points.size()];
            if (a.s == s && b.s == s)
                lines.add(s, std::min(a.t, b.t), std::max(a.t, b.t));
            if (a.s == s)
                lines.add(s, a.t, a.t);
            if ((a.s <= s && s < b.s) || (b.s <= s && s < a.s)) {
                const long double t = a.t + static_cast<long double>(s - a.s) * (b.t - a.t) /
                                                static_cast<long double>(b.s - a.s);
                crossings.push_back(Crossing{t, b.s > a.s ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end());
        int winding = 0;
        for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
            winding =
                fill_rule == HT_Fill_Nonzero ? winding + crossings[i].direction : (winding + 1) % 2;
            if (winding == 0)
                continue;
            const long double from = std::ceil(crossings[i].t - 1e-9L);
            const long double to = std::floor(crossings[i + 1].t + 1e-9L);
            if (from <= to)
                lines.add(s, static_cast<std::int64_t>(from), static_cast<std::int64_t>(to));
        }
    }
}

void add_outline(Span_Lines& lines, const HT_DCI_Point* points, int count, int pen_width,
                 const HT_Int_Rectangle& window) {
    const LONG pen = std::max(pen_width, 1);
    const LONG before = (pen - 1) / 2;
    const HT_Int_Rectangle reach{window.left - pen, window.bottom - pen, window.right + pen,
                                 window.top + pen};
    for (int i = 0; i < count; ++i) {
        const HT_DCI_Point& a = points[i];
        const HT_DCI_Point& b = points[(i + 1) % count];
        for (const HT_Int_Point& p :
             HT_Line_Pixels(HT_Int_Point{a.x, a.y}, HT_Int_Point{b.x, b.y}, reach)) {
            const Scan_Point centre = lines.to_scan(HT_DCI_Point{p.x, p.y, 0});
            for (LONG k = 0; k < pen; ++k)
                lines.add(centre.s - before + k, centre.t - before, centre.t - before + pen - 1);
        }
    }
}

void dot_at(HT_Plotter_Device_Data* device, HT_Dot_Routine dot, const HT_Rendition& rendition,
            std::int64_t x, std::int64_t y, LONG z, const DWORD* color) {
    dot(device, rendition, HT_DCI_Point{static_cast<LONG>(x), static_cast<LONG>(y), z}, color);
}

} // namespace

void HD_Standard_Draw_DCI_Polytriangle(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition, int count,
                                       const HT_DCI_Point* points) {
    for (int k = 0; k + 2 < count; ++k) {
        const HT_DCI_Point* t = points + k;
        const auto [min_x, max_x] = std::minmax({t[0].x, t[1].x, t[2].x});
        const auto [min_y, max_y] = std::minmax({t[0].y, t[1].y, t[2].y});
        const bool wider = std::int64_t{max_x} - min_x > std::int64_t{max_y} - min_y;
        HD_Fill_2DI_Polygon(device, rendition, 3, t, HT_Fill_Nonzero, 1, wider, false);
    }
}

void HD_Fill_2DI_Polygon(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                         const HT_DCI_Point* points, int fill_rule, int pen_width, bool along_rows,
                         bool outline_only) {
    const HT_Dot_Routine dot = device->get_routine<HT_Action_Draw_DCI_Dot>();
    if (!dot || count < 1)
        return;
    const HT_Int_Rectangle window = window_of(*device);
    Span_Lines lines(along_rows, window);
    if (outline_only) {
        add_outline(lines, points, count, pen_width, window);
    } else {
        std::vector<Scan_Point> scan;
        for (int i = 0; i < count; ++i)
            scan.push_back(lines.to_scan(points[i]));
        add_interior(lines, scan, fill_rule);
    }
    lines.emit([&](std::int64_t x, std::int64_t y) {
        dot_at(device, dot, rendition, x, y, points[0].z, nullptr);
    });
}

void HD_Standard_Draw_DCI_Image(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                                const HT_DCI_Point& point, HT_Shared_Image& image) {
    if (const HT_Pixel_Image* pixels = image.get_pixels())
        HT_Draw_Pixel_Image(*device, rendition, *pixels, HT_Int_Point{point.x, point.y});
}

void HD_Standard_Draw_DCI_Bitonal_Image(HT_Plotter_Device_Data* device,
                                        const HT_Rendition& rendition, const HT_Int_Point& p1,
                                        const HT_Int_Point& p2, LONG stride, const BYTE* bits,
                                        int bitonal_format) {
    const HT_Dot_Routine dot = device->get_routine<HT_Action_Draw_DCI_Dot>();
    if (!dot || !bits)
        return;
    const std::int64_t left = std::min(p1.x, p2.x);
    const std::int64_t top = std::max(p1.y, p2.y);
    const std::int64_t width = std::llabs(std::int64_t{p1.x} - p2.x) + 1;
    const std::int64_t rows = std::llabs(std::int64_t{p1.y} - p2.y) + 1;
    const std::int64_t row_bytes = stride > 0 ? stride : (width + 7) / 8;
    const HT_Int_Rectangle window = window_of(*device);
    const std::int64_t first_row = std::max<std::int64_t>(0, top - window.top);
    const std::int64_t last_row = std::min(rows - 1, top - window.bottom);
    const std::int64_t first_column = std::max<std::int64_t>(0, window.left - left);
    const std::int64_t last_column = std::min(width - 1, window.right - left);
    for (std::int64_t row = first_row; row <= last_row; ++row) {
        const BYTE* source = bits + row * row_bytes;
        for (std::int64_t column = first_column; column <= last_column; ++column) {
            const bool set = source[column / 8] & (0x80 >> (column % 8));
            const bool light = bitonal_format == HT_Bitonal_Light_On_Dark ? set : !set;
            dot_at(device, dot, rendition, left + column, top - row, 0, light ? &White : &Black);
        }
    }
}
