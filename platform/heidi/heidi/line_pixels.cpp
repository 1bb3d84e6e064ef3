#include <heidi/line_pixels.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Minor-axis offset q(k) = floor((2 k m + n) / 2n) of the line, stepped along k with the error
// term e = 2 k m + n - 2 n q kept in 0 .. 2n - 1. The start is found without overflow: the
// estimate may be one off for very long lines, and the exact error (small, so correct modulo
// 2^64) puts it right.
class Minor_Steps {
public:
    Minor_Steps(std::int64_t k, std::int64_t m, std::int64_t n) : m_m(m), m_n(n) {
        const long double estimate = std::floor((2.0L * k * m + n) / (2.0L * n));
        m_q = static_cast<std::int64_t>(estimate);
        const std::uint64_t exact =
            2 * static_cast<std::uint64_t>(k) * static_cast<std::uint64_t>(m) +
            static_cast<std::uint64_t>(n) -
            2 * static_cast<std::uint64_t>(n) * static_cast<std::uint64_t>(m_q);
        m_e = static_cast<std::int64_t>(exact);
        while (m_e < 0) {
            --m_q;
            m_e += 2 * n;
        }
        while (m_e >= 2 * n) {
            ++m_q;
            m_e -= 2 * n;
        }
    }
    std::int64_t offset() const { return m_q; }
    void step() {
        m_e += 2 * m_m;
        while (m_e >= 2 * m_n) {
            ++m_q;
            m_e -= 2 * m_n;
        }
    }

private:
    std::int64_t m_m;
    std::int64_t m_n;
    std::int64_t m_q = 0;
    std::int64_t m_e = 0;
};

bool inside(std::int64_t x, std::int64_t y, const HT_Int_Rectangle& bounds) {
    return x >= bounds.left && x <= bounds.right && y >= bounds.bottom && y <= bounds.top;
}

} // namespace

std::vector<HT_Int_Point> HT_Line_Pixels(const HT_Int_Point& from, const HT_Int_Point& to,
                                         const HT_Int_Rectangle& bounds) {
    std::vector<HT_Int_Point> pixels;
    const std::int64_t dx = std::int64_t{to.x} - from.x;
    const std::int64_t dy = std::int64_t{to.y} - from.y;
    const bool x_major = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t major_from = x_major ? from.x : from.y;
    const std::int64_t minor_from = x_major ? from.y : from.x;
    const std::int64_t major_delta = x_major ? dx : dy;
    const std::int64_t minor_delta = x_major ? dy : dx;
    const std::int64_t n = std::llabs(major_delta);
    if (n == 0) {
        if (inside(from.x, from.y, bounds))
            pixels.push_back(from);
        return pixels;
    }
    const std::int64_t major_step = major_delta > 0 ? 1 : -1;
    const std::int64_t minor_sign = minor_delta < 0 ? -1 : 1;
    const std::int64_t low = x_major ? bounds.left : bounds.bottom;
    const std::int64_t high = x_major ? bounds.right : bounds.top;
    std::int64_t first = major_step > 0 ? low - major_from : major_from - high;
    std::int64_t last = major_step > 0 ? high - major_from : major_from - low;
    first = std::max<std::int64_t>(first, 0);
    last = std::min(last, n);
    if (first > last)
        return pixels;
    Minor_Steps minor(first, std::llabs(minor_delta), n);
    for (std::int64_t k = first; k <= last; ++k, minor.step()) {
        const std::int64_t major = major_from + major_step * k;
        const std::int64_t other = minor_from + minor_sign * minor.offset();
        const std::int64_t x = x_major ? major : other;
        const std::int64_t y = x_major ? other : major;
        if (inside(x, y, bounds))
            pixels.push_back(HT_Int_Point{static_cast<LONG>(x), static_cast<LONG>(y)});
    }
    return pixels;
}
