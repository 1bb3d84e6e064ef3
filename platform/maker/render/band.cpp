/*
 * Checks the arguments of one band and turns them into a Band that tells where it lies on the page
 * and where its pixels start. read_band goes from the plain argument checks to the two rectangles,
 * then to their agreement with each other and with the page, and last to the pixel addresses;
 * later steps rely on what earlier ones refused. A refusal leaves through fail, which throws, so a
 * returned Band has passed them all. No state is kept between calls: the caller supplies the row
 * expected next.
 */
#include "band.h"

#include "module_result.h"

#include <string>

namespace {

// The coordinates arrive as 32-bit values but are held in 64 bits, so that differences and the
// later address arithmetic cannot overflow. Right and bottom are exclusive: {0, 64, 100, 128} is
// 100 wide and has rows 64 to 127.
struct Rectangle {
    std::int64_t left, top, right, bottom;
    std::int64_t width() const { return right - left; }
    std::int64_t rows() const { return bottom - top; }
    std::string text() const {
        return "{" + std::to_string(left) + ", " + std::to_string(top) + ", " +
               std::to_string(right) + ", " + std::to_string(bottom) + "}";
    }
};

Rectangle rectangle_at(const char* what, const std::int32_t* values) {
    const Rectangle r{values[0], values[1], values[2], values[3]};
    if (r.left < 0 || r.top < 0 || r.width() <= 0 || r.rows() <= 0)
        fail(Result_Unidentified, std::string("the ") + what + " rectangle " + r.text() +
                                      " is empty or starts before column or row 0");
    return r;
}

// Must run before anything else in read_band, since the following steps read through these
// pointers without testing them again.
void check_arguments(const Band_Arguments& a) {
    if (!a.source || !a.buffer || !a.page || !a.zeros)
        fail(Result_Unidentified,
             "a null address among the source rectangle, band buffer, page rectangle and zeros");
    if (a.reserved != 0)
        fail(Result_Unidentified,
             "the fourth argument is " + std::to_string(a.reserved) + ", expected 0");
    if (a.zeros[0] != 0 || a.zeros[1] != 0 || a.zeros[2] != 0)
        fail(Result_Unidentified, "the three values of the last argument are " +
                                      std::to_string(a.zeros[0]) + ", " +
                                      std::to_string(a.zeros[1]) + ", " +
                                      std::to_string(a.zeros[2]) + ", expected zeros");
}

// The last pixel read must lie inside the address space, so a huge stride cannot wrap around.
const unsigned char* first_pixel(const Rectangle& source, std::uint32_t stride,
                                 std::uint32_t address) {
    // The end of the last row is exclusive, so it may equal 2^32 exactly.
    constexpr std::int64_t Address_Space = std::int64_t{1} << 32;
    if (address == 0)
        fail(Result_Unidentified, "the band buffer has no first row");
    // Each pixel takes four bytes and columns count from the start of the row, so a row must reach
    // to source.right and not just hold the width. The check also bounds 4 * right by a 32-bit
    // stride, which keeps the sums below within 64 bits.
    if (stride < 4 * source.right)
        fail(Result_Unidentified, "the row stride of " + std::to_string(stride) +
                                      " bytes is shorter than the " +
                                      std::to_string(4 * source.right) +
                                      " bytes of the source rectangle " + source.text());
    // With stride 400 and source {10, 2, 100, 5}, the first pixel is 2 * 400 + 4 * 10 = 840 bytes
    // after address, and the end is 4 * 400 + 4 * 100 = 2000 bytes after it.
    const std::int64_t first = address + source.top * stride + 4 * source.left;
    const std::int64_t end = address + (source.bottom - 1) * stride + 4 * source.right;
    if (end > Address_Space)
        fail(Result_Unidentified, "the band's last row, at stride " + std::to_string(stride) +
                                      ", ends beyond the address space");
    return reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(first));
}

} // namespace

Band read_band(const Band_Arguments& arguments, const Page_Geometry& page, std::int32_t next_row) {
    check_arguments(arguments);
    const Rectangle source = rectangle_at("source", arguments.source);
    const Rectangle target = rectangle_at("page", arguments.page);
    if (source.width() != target.width() || source.rows() != target.rows())
        fail(Result_Unidentified, "the source rectangle " + source.text() +
                                      " and the page rectangle " + target.text() +
                                      " differ in size");
    if (source.rows() > Max_Band_Rows)
        fail(Result_Unidentified, "a band of " + std::to_string(source.rows()) + " rows, at most " +
                                      std::to_string(Max_Band_Rows));
    // A gap, an overlap and a repeated band are all refused: with next_row 64, neither top 0 nor
    // top 65 passes.
    if (target.top != next_row)
        fail(Result_Call_Order, "the band " + target.text() + " starts at row " +
                                    std::to_string(target.top) + ", the next row is " +
                                    std::to_string(next_row));
    // Only the far edges need a test, because rectangle_at has already refused negative starts.
    if (target.right > page.printable_width || target.bottom > page.printable_length)
        fail(Result_Unidentified,
             "the band " + target.text() + " lies beyond the printable area of " +
                 std::to_string(page.printable_width) + " x " +
                 std::to_string(page.printable_length) + " dots on paper of " +
                 std::to_string(page.paper_width) + " x " + std::to_string(page.paper_length) +
                 " dots, paper size code " + std::to_string(page.paper_size_code) + ", at " +
                 std::to_string(page.x_resolution) + " dots per inch");
    Band band{};
    band.left = static_cast<std::int32_t>(target.left);
    band.top = static_cast<std::int32_t>(target.top);
    band.width = static_cast<std::int32_t>(target.width());
    band.rows = static_cast<std::int32_t>(target.rows());
    band.stride = arguments.buffer[0];
    band.first_pixel = first_pixel(source, band.stride, arguments.buffer[1]);
    return band;
}
