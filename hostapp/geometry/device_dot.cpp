#include "geometry/device_dot.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>

namespace {

// Above this the device draws its 4 x 4 dot.
constexpr double Single_Dot_Dpi = 400;

} // namespace

Device_Dot device_dot(double dpi) {
    return dpi > Single_Dot_Dpi ? Device_Dot{1, 2} : Device_Dot{};
}

double stroke_widening(const Device_Dot& dot, const HT_DCI_Point& from, const HT_DCI_Point& to) {
    // Two 32-bit coordinates lie less than 2^32 apart: the distances fit 32 unsigned bits, whose
    // division is far cheaper than the 64-bit one on this 32-bit build.
    const auto dx = static_cast<std::uint32_t>(std::llabs(std::int64_t{to.x} - from.x));
    const auto dy = static_cast<std::uint32_t>(std::llabs(std::int64_t{to.y} - from.y));
    const double length = std::hypot(static_cast<double>(dx), static_cast<double>(dy));
    if (!(length > 0))
        return 1 + dot.low + dot.high;
    const double across_x = static_cast<double>(dx) / length;
    const double across_y = static_cast<double>(dy) / length;
    const double edges = static_cast<double>(std::gcd(dx, dy)) / length;
    return edges + (dot.low + dot.high) * (across_x + across_y);
}
