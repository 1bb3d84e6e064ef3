/*
 * Writes one row of supplier pixels to the page, choosing the path by bits per pixel. One-bit rows
 * go straight to the page, two-bit rows are written pixel by pixel, and indexed and true-colour
 * rows can leave out transparent pixels when the writer is keyed. True-colour rows are first
 * converted in a scratch row that is kept for later rows, so the source is never changed.
 */
#include "block_rows.h"

#include <cstring>
#include <new>

#include "module/error_report.h"

#include "image_request.h"
#include "pixel_rectangle.h"
#include "true_color.h"

namespace {

constexpr BYTE Index_Key = 254;
constexpr std::uint32_t True_Color_Key =
    Transparent_Key[0] | Transparent_Key[1] << 8 | Transparent_Key[2] << 16;

enum Two_Bit_Value : BYTE { Leave = 0, Set = 1 };

bool opaque_index(BYTE index) {
    return index != Index_Key;
}

bool opaque_pixel(std::uint32_t pixel) {
    // A pixel is transparent when its top byte is 0 or its colour equals the key. The test runs on
    // pixels that have already been through swap_white_black.
    return (pixel >> 24) != 0 && (pixel & Page_Colour_Bits) != True_Color_Key;
}

// Every run of pixels that `opaque` keeps, in one row write each.
template <typename Pixel, typename Opaque>
void write_opaque_runs(Raster_Buffer& page, std::int64_t first, std::int64_t row,
                       const Pixel* pixels, std::int64_t count, Opaque&& opaque) {
    // Transparent pixels are skipped, then the opaque ones after them are gathered. With first =
    // 10 and pixels clear, opaque, opaque, clear, opaque, the writes are two pixels at column 11
    // and one at column 14.
    std::int64_t j = 0;
    while (j < count) {
        while (j < count && !opaque(pixels[j]))
            ++j;
        const std::int64_t start = j;
        while (j < count && opaque(pixels[j]))
            ++j;
        if (j > start)
            page.write_row(first + start, row, j - start, pixels + start);
    }
}

} // namespace

void Block_Row_Writer::make_scratch_row() {
    try {
        // The extra element keeps the vector from being empty even for a page of width 0, so
        // empty() means that the row has not been made yet.
        m_scratch.resize(static_cast<std::size_t>(m_page.width()) + 1);
    } catch (const std::bad_alloc&) {
        raise_report_with_text<HT_Error>(Rasterdraw_Source, Msg_Memory_Allocation,
                                         Rasterdraw_Locations::Draw_Dci_Ism_Image,
                                         Msg_Memory_Allocation);
    }
}

bool Block_Row_Writer::write(int bits_per_pixel, const Block_Row_Target& target,
                             const BYTE* source) {
    switch (bits_per_pixel) {
    case 1:
        m_page.write_row(target.column, target.row, target.width, source);
        return true;
    case 2:
        write_two_bit(target, source);
        return true;
    case 8:
        write_index(target, source);
        return true;
    case 32:
        write_true_color(target, source);
        return true;
    default:
        return false;
    }
}

// One value per byte: 1 black, 2 and 3 white, 0 leaves the page as it is.
void Block_Row_Writer::write_two_bit(const Block_Row_Target& target, const BYTE* source) {
    // The span gives the first page column, the number of source pixels skipped before it and the
    // count to write; source has one byte per pixel here.
    const Column_Span span = page_columns(m_page, target.column, target.width);
    for (std::int64_t j = 0; j < span.count; ++j) {
        const BYTE value = source[span.skipped + j];
        if (value != Leave)
            m_page.write_bit(span.first + j, target.row, value == Set);
    }
}

void Block_Row_Writer::write_index(const Block_Row_Target& target, const BYTE* source) {
    if (!m_keyed) {
        m_page.write_row(target.column, target.row, target.width, source);
        return;
    }
    const Column_Span span = page_columns(m_page, target.column, target.width);
    write_opaque_runs(m_page, span.first, target.row, source + span.skipped, span.count,
                      opaque_index);
}

void Block_Row_Writer::write_true_color(const Block_Row_Target& target, const BYTE* source) {
    const Column_Span span = page_columns(m_page, target.column, target.width);
    // A row with nothing on the page returns before any scratch memory is requested.
    if (span.count == 0)
        return;
    if (m_scratch.empty())
        make_scratch_row();
    std::uint32_t* scratch = m_scratch.data();
    // Skipped pixels are 4 bytes each, so skipping 3 starts at byte 12. The copy relies on
    // span.count fitting the scratch row.
    std::memcpy(scratch, source + span.skipped * 4, static_cast<std::size_t>(span.count) * 4);
    for (std::int64_t j = 0; j < span.count; ++j)
        scratch[j] = swap_white_black(scratch[j]);
    if (m_keyed)
        write_opaque_runs(m_page, span.first, target.row, scratch, span.count, opaque_pixel);
    else
        m_page.write_row(span.first, target.row, span.count, scratch);
}
