// The pixels a polygon fill covers, found scan line by scan line: rows, or columns when a fill
// scans along columns. Each scan line's pixels come out as runs, so that the fill hands every
// covered pixel to the device once, in scan order, with no per-pixel test.
#pragma once

#include <heidi/geometry.h>

#include <cstdint>
#include <vector>

// Pixels t = first ... last of scan line s.
struct HT_Scan_Run {
    std::int64_t s;
    std::int64_t first;
    std::int64_t last;
};

class HT_Polygon_Scan {
public:
    // Only what lies inside the window (both edges included) is kept.
    HT_Polygon_Scan(bool along_rows, const HT_Int_Rectangle& window);

    // Every pixel whose centre lies inside the polygon or on its outline, by the fill rule.
    void add_interior(const HT_DCI_Point* points, int count, int fill_rule);
    // The edges of the closed outline, drawn with a square pen `pen_width` pixels wide.
    void add_outline(const HT_DCI_Point* points, int count, int pen_width);

    // Hands over what was added, without overlaps: scan lines in increasing order, the runs of a
    // line from low t to high t.
    std::vector<HT_Scan_Run> take_runs();
    // The device point of scan position (s, t) inside the window.
    HT_Int_Point device_point(std::int64_t s, std::int64_t t) const {
        const LONG along = static_cast<LONG>(t), across = static_cast<LONG>(s);
        return m_along_rows ? HT_Int_Point{along, across} : HT_Int_Point{across, along};
    }

private:
    struct Scan_Point {
        std::int64_t s;
        std::int64_t t;
    };

    Scan_Point to_scan(const HT_DCI_Point& p) const;
    void add(std::int64_t s, std::int64_t first, std::int64_t last);

    bool m_along_rows;
    HT_Int_Rectangle m_window;
    std::int64_t m_s_low, m_s_high, m_t_low, m_t_high;
    std::vector<HT_Scan_Run> m_runs;
};
