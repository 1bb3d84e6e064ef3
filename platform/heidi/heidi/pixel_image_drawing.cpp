/*
 * Draws a pixel image by cutting it to the window, converting the remaining part to the device's
 * pixel format and handing the rows to the matching device routine. The color system selects the
 * form: 0 for palette indexes, 1 for 32-bit colors, 2 for bits. Device y grows upward while image
 * rows run down from top_left, so row r lies at top_left.y - r. An inconsistent image, an empty
 * cut, a missing routine or another color system draws nothing.
 */
#include <heidi/pixel_image_drawing.h>

#include <heidi/device_data.h>
#include <heidi/palette_matcher.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The part of the image inside the window, both window edges included.
struct Visible_Part {
    std::int64_t first_column = 0;
    std::int64_t first_row = 0;
    std::int64_t columns = 0;
    std::int64_t rows = 0;
};

Visible_Part visible_part(const HT_Pixel_Image& image, const HT_Int_Point& top_left,
                          const HT_Int_Size& window) {
    Visible_Part part;
    // Columns left of x 0 are skipped: top_left.x -5 starts the part at column 5.
    part.first_column = std::max<std::int64_t>(0, -std::int64_t{top_left.x});
    // The column at x equal to the window width still counts, so a window of width 100 can show
    // 101 columns.
    const std::int64_t last_column =
        std::min<std::int64_t>(image.width - 1, std::int64_t{window.width} - top_left.x);
    // Rows above the window are skipped: top_left.y 120 with height 100 starts at row 20. The last
    // row kept is the one at y 0.
    part.first_row = std::max<std::int64_t>(0, std::int64_t{top_left.y} - window.height);
    const std::int64_t last_row = std::min<std::int64_t>(image.height - 1, top_left.y);
    // An image wholly outside the window would give a negative count, which becomes 0 and tells
    // the caller to stop.
    part.columns = std::max<std::int64_t>(0, last_column - part.first_column + 1);
    part.rows = std::max<std::int64_t>(0, last_row - part.first_row + 1);
    return part;
}

bool is_dark(DWORD color) {
    const int red = (color >> 16) & 0xFF, green = (color >> 8) & 0xFF, blue = color & 0xFF;
    // The weights add up to 100, so a gray of 127 is dark and one of 128 is light.
    return (30 * red + 59 * green + 11 * blue) / 100 < 128;
}

bool source_bit(const HT_Pixel_Image& image, std::int64_t column, std::int64_t row) {
    const BYTE byte = image.pixels[static_cast<std::size_t>(row * image.row_bytes() + column / 8)];
    return byte & (0x80 >> (column % 8));
}

void set_bit(std::vector<BYTE>& rows, std::int64_t row_bytes, std::int64_t column,
             std::int64_t row) {
    rows[static_cast<std::size_t>(row * row_bytes + column / 8)] |=
        static_cast<BYTE>(0x80 >> (column % 8));
}

// Rows of the visible part in the device's pixel format, and the stride between them.
class Converted_Rows {
public:
    Converted_Rows(const HT_Pixel_Image& image, const Visible_Part& part)
        : m_image(image), m_part(part) {}

    void as_rgb32() {
        m_stride = m_part.columns * 4;
        m_rows.resize(static_cast<std::size_t>(m_stride * m_part.rows));
        each_pixel([&](std::size_t at, DWORD color) {
            // The low byte goes first, the order in which color_at reads an rgb32 image, so such
            // pixels pass through unchanged.
            for (int byte = 0; byte < 4; ++byte)
                m_rows[at * 4 + byte] = static_cast<BYTE>(color >> (8 * byte));
        });
    }

    void as_index8(const HT_Palette& palette) {
        // One matcher serves the whole conversion, so a repeated color is searched for once.
        HT_Palette_Matcher matcher(palette);
        m_stride = m_part.columns;
        m_rows.resize(static_cast<std::size_t>(m_stride * m_part.rows));
        each_pixel([&](std::size_t at, DWORD color) { m_rows[at] = matcher.nearest(color); });
    }

    // Bits as the image has them when it is bitonal itself; otherwise dark or light pixels in
    // the device's format.
    void as_bits(int device_format) {
        // The visible part is repacked from the highest bit of each row, even when its first
        // column falls inside a source byte.
        m_stride = (m_part.columns + 7) / 8;
        // The buffer must start as zeros, since set_bit can only turn bits on.
        m_rows.assign(static_cast<std::size_t>(m_stride * m_part.rows), 0);
        for (std::int64_t row = 0; row < m_part.rows; ++row)
            for (std::int64_t column = 0; column < m_part.columns; ++column)
                if (bit_of(column, row, device_format))
                    set_bit(m_rows, m_stride, column, row);
    }

    LONG stride() const { return static_cast<LONG>(m_stride); }
    const BYTE* data() const { return m_rows.data(); }

private:
    // Visits the part row by row with a running pixel number. That number can serve as the buffer
    // position because neither the 32-bit nor the 8-bit rows have padding.
    template <typename Store> void each_pixel(Store&& store) {
        std::size_t at = 0;
        for (std::int64_t row = 0; row < m_part.rows; ++row)
            for (std::int64_t column = 0; column < m_part.columns; ++column)
                store(at++, m_image.color_at(static_cast<LONG>(m_part.first_column + column),
                                             static_cast<LONG>(m_part.first_row + row)));
    }

    bool bit_of(std::int64_t column, std::int64_t row, int device_format) const {
        const std::int64_t c = m_part.first_column + column, r = m_part.first_row + row;
        // A bitonal image keeps its raw bits; the caller passes the image's own format along to
        // say what they mean.
        if (m_image.kind == HT_Pixel_Image::Kind::bitonal)
            return source_bit(m_image, c, r);
        const bool dark = is_dark(m_image.color_at(static_cast<LONG>(c), static_cast<LONG>(r)));
        // A set bit stands for a light pixel in the light-on-dark format and for a dark one
        // otherwise.
        return device_format == HT_Bitonal_Light_On_Dark ? !dark : dark;
    }

    // Held by reference, so the image must outlive this object.
    const HT_Pixel_Image& m_image;
    Visible_Part m_part;
    std::int64_t m_stride = 0;
    std::vector<BYTE> m_rows;
};

} // namespace

void HT_Draw_Pixel_Image(HT_Plotter_Device_Data& device, const HT_Rendition& rendition,
                         const HT_Pixel_Image& image, const HT_Int_Point& top_left) {
    if (!image.is_consistent())
        return;
    const HT_Renderer_Options& options = device.get_current_renderer_options();
    const Visible_Part part = visible_part(image, top_left, options.get_window_size());
    if (part.columns == 0 || part.rows == 0)
        return;
    // p1 and p2 are the top left and bottom right pixels, both included. An image 10 wide and 50
    // high at (-5, 120), in a window 100 wide and 100 high, keeps 5 columns and 30 rows, from (0,
    // 100) to (4, 71).
    const HT_Int_Point p1{static_cast<LONG>(top_left.x + part.first_column),
                          static_cast<LONG>(top_left.y - part.first_row)};
    const HT_Int_Point p2{static_cast<LONG>(p1.x + part.columns - 1),
                          static_cast<LONG>(p1.y - part.rows + 1)};
    Converted_Rows rows(image, part);
    switch (options.get_color_system()) {
    case 0:
        // The routine is fetched before the rows are converted, so a device without it costs no
        // conversion.
        if (auto draw = device.get_routine<HT_Action_Draw_DCI_Index8_Image>()) {
            rows.as_index8(options.get_palette());
            draw(&device, rendition, p1, p2, rows.stride(), rows.data());
        }
        break;
    case 1:
        if (auto draw = device.get_routine<HT_Action_Draw_DCI_RGB32_Image>()) {
            rows.as_rgb32();
            draw(&device, rendition, p1, p2, rows.stride(), rows.data());
        }
        break;
    case 2:
        if (auto draw = device.get_routine<HT_Action_Draw_DCI_Bitonal_Image>()) {
            // This must agree with bit_of: raw bits go with the image's format, computed bits with
            // the device's.
            const int format = image.kind == HT_Pixel_Image::Kind::bitonal
                                   ? image.bitonal_format
                                   : options.get_bitonal_format();
            rows.as_bits(options.get_bitonal_format());
            draw(&device, rendition, p1, p2, rows.stride(), rows.data(), format);
        }
        break;
    default:
        break;
    }
}
