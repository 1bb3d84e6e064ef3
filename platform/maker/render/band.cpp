#include "band.h"

#include "module_result.h"

namespace {

struct Rectangle {
    std::int64_t left, top, right, bottom;
    std::int64_t width() const { return right - left; }
    std::int64_t rows() const { return bottom - top; }
};

Rectangle rectangle_at(const std::int32_t* values) {
    const Rectangle r{values[0], values[1], values[2], values[3]};
    if (r.left < 0 || r.top < 0 || r.width() <= 0 || r.rows() <= 0)
        fail(Result_Unidentified);
    return r;
}

void check_arguments(const Band_Arguments& a) {
    if (!a.source || !a.buffer || !a.page || !a.zeros || a.reserved != 0)
        fail(Result_Unidentified);
    if (a.zeros[0] != 0 || a.zeros[1] != 0 || a.zeros[2] != 0)
        fail(Result_Unidentified);
}

// The last pixel read must lie inside the address space, so a huge stride cannot wrap around.
const unsigned char* first_pixel(const Rectangle& source, std::uint32_t stride,
                                 std::uint32_t address) {
    constexpr std::int64_t Address_Space = std::int64_t{1} << 32;
    if (address == 0 || stride < 4 * source.right)
        fail(Result_Unidentified);
    const std::int64_t first = address + source.top * stride + 4 * source.left;
    const std::int64_t end = address + (source.bottom - 1) * stride + 4 * source.right;
    if (end > Address_Space)
        fail(Result_Unidentified);
    return reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(first));
}

} // namespace

Band read_band(const Band_Arguments& arguments, const Page_Geometry& page, std::int32_t next_row) {
    check_arguments(arguments);
    const Rectangle source = rectangle_at(arguments.source);
    const Rectangle target = rectangle_at(arguments.page);
    if (source.width() != target.width() || source.rows() != target.rows() ||
        source.rows() > Max_Band_Rows)
        fail(Result_Unidentified);
    if (target.top != next_row)
        fail(Result_Call_Order);
    if (target.right > page.printable_width || target.bottom > page.printable_length)
        fail(Result_Unidentified);
    Band band{};
    band.left = static_cast<std::int32_t>(target.left);
    band.top = static_cast<std::int32_t>(target.top);
    band.width = static_cast<std::int32_t>(target.width());
    band.rows = static_cast<std::int32_t>(target.rows());
    band.stride = arguments.buffer[0];
    band.first_pixel = first_pixel(source, band.stride, arguments.buffer[1]);
    return band;
}
