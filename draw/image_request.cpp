/*
 * Prepares the record with which the driver asks a supplier for the pixels of a shared image. The
 * constructor writes the values common to all colour systems, then one of the ask functions
 * overrides the pixel format, index colours, palette and chunk height for the system in use.
 * set_clip is a separate, later step for images with a clip region. The record points into the
 * plan's own vectors, so the plan must live as long as the record is in use.
 */
#include "image_request.h"

#include <heidi/res_color_mem_entry.h>

#include <cmath>
#include <cstring>
#include <new>

#include "drawing_action.h"
#include "image_stamp.h"
#include "module/error_report.h"

namespace {

constexpr DWORD White = 0xFFFFFFFF;
constexpr DWORD Black = 0xFF000000;

enum Pixel_Kind : LONG { One_Bit = 0, Palette_Index = 1, True_Colour = 3 };

// The index takes the first two bytes; the upper two keep the colour written before.
void set_index(HT_Request_Color& color, WORD index) {
    // Index 254 sets the bytes to 254 and 0 on this little-endian platform; the third colour byte
    // is left alone.
    std::memcpy(color.rgb, &index, sizeof index);
}

HT_Request_Color rgb_color(DWORD red, DWORD green, DWORD blue) {
    HT_Request_Color color{};
    color.rgb[0] = static_cast<BYTE>(red);
    color.rgb[1] = static_cast<BYTE>(green);
    color.rgb[2] = static_cast<BYTE>(blue);
    return color;
}

// Rows as the supplier lays them out: whole 32-bit words of packed bits, or of bytes.
std::int64_t one_bit_row_bytes(std::int64_t width) {
    // A width of 32 gives 4 bytes and a width of 33 gives 8.
    return ((width + 31) / 8) & ~std::int64_t{3};
}
std::int64_t byte_row_bytes(std::int64_t width) {
    // A width of 4 gives 4 bytes and a width of 5 gives 8.
    return ((8 * width + 31) / 8) & ~std::int64_t{3};
}

std::int64_t rows_per_chunk(std::int64_t row_bytes) {
    // A row of 1000 bytes gives 524 rows. The test avoids a division by zero for an empty width,
    // and a row larger than a chunk gives 0, which the caller has to raise to one.
    return row_bytes > 0 ? Chunk_Bytes / row_bytes : 0;
}

bool black(DWORD back_color) {
    // The top byte is no part of the colour and is masked off.
    return (back_color & 0xFFFFFF) == 0;
}

// Half away from zero, as the configuration rounds the printable area.
LONG nearest(float v) {
    return saturated(v >= 0 ? std::trunc(double{v} + 0.5) : std::trunc(double{v} - 0.499999));
}

} // namespace

Image_Request_Plan::Image_Request_Plan(RASTER_Driver& raster, const HT_Rendition& rendition,
                                       const HT_Image_Supplier& supplier, std::int64_t width)
    : m_width(width) {
    // Must run before the ask functions, because set_index replaces just the first two bytes of
    // the colours written here.
    fill_common(raster, supplier);
    switch (raster.m_color_system) {
    case HT_Res_Color_Mem_Entry::Indexed_Color:
        ask_indexed(raster, rendition);
        break;
    case HT_Res_Color_Mem_Entry::True_Color:
        ask_true_color();
        break;
    case HT_Res_Color_Mem_Entry::Bitonal:
        ask_bitonal(raster, supplier, rendition);
        break;
    default:
        raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization,
                                                Rasterdraw_Locations::Draw_Dci_Ism_Image,
                                                Msg_Invalid_Color_System);
    }
    // Taken after the palette is complete, since growing the vector may move its storage. For true
    // colour the palette is empty.
    m_record.palette = m_palette.data();
}

void Image_Request_Plan::fill_common(RASTER_Driver& raster, const HT_Image_Supplier& supplier) {
    m_record.pass_value = supplier.pass_value;
    m_record.pass_value_16 = supplier.pass_value_16;
    // Red is in the lowest byte of the back colour, unlike the palette entries below, whose first
    // byte comes from bits 16 to 23.
    const DWORD back = raster.m_back_color;
    m_record.background = rgb_color(back & 0xFF, (back >> 8) & 0xFF, (back >> 16) & 0xFF);
    m_record.transparent_key =
        rgb_color(Transparent_Key[0], Transparent_Key[1], Transparent_Key[2]);
    m_record.foreground =
        rgb_color(supplier.foreground[0], supplier.foreground[1], supplier.foreground[2]);
    // Indexed requests and bitonal requests with one value per byte advance the counter again
    // later and replace this stamp.
    m_record.stamp = static_cast<DWORD>(advance_image_stamp(raster));
    m_record.scale = 1.0;
    for (int i = 0; i < 9; ++i)
        m_record.transform[i] = supplier.transform[i];
}

void Image_Request_Plan::ask_indexed(RASTER_Driver& raster, const HT_Rendition& rendition) {
    m_record.pixel_kind = Palette_Index;
    m_record.bits_per_pixel = 8;
    // These overwrite the colours from fill_common with palette indices, which is how the three
    // fields are read for this pixel kind.
    set_index(m_record.background, 0);
    set_index(m_record.transparent_key, 254);
    set_index(m_record.foreground, rendition.get_color_index());
    m_palette.clear();
    for (int i = 0; i < HT_Palette::Entry_Count; ++i) {
        const DWORD entry = raster.m_palette.get_entry(i);
        m_palette.insert(m_palette.end(),
                         {static_cast<BYTE>(entry >> 16), static_cast<BYTE>(entry >> 8),
                          static_cast<BYTE>(entry)});
    }
    m_chunk_rows = rows_per_chunk(byte_row_bytes(m_width));
    // The counter moves a second time, so the record carries the later of two values.
    m_record.stamp = static_cast<DWORD>(advance_image_stamp(raster));
}

void Image_Request_Plan::ask_true_color() {
    m_record.pixel_kind = True_Colour;
    m_record.bits_per_pixel = 32;
    // Four-byte pixels already fill whole 32-bit words, so the row needs no padding.
    m_chunk_rows = rows_per_chunk(4 * m_width);
}

// Raw rows serve only a clipped opaque image on a light background; everything else comes as
// one value per byte, so that the driver can leave the pixels the supplier marks as outside.
void Image_Request_Plan::ask_bitonal(RASTER_Driver& raster, const HT_Image_Supplier& supplier,
                                     const HT_Rendition& rendition) {
    const bool light = !black(raster.m_back_color);
    // Index 0 is the key on both paths below, so no visible pixel of the byte format may use it.
    set_index(m_record.transparent_key, 0);
    if (light && supplier.transparent == 0 && rendition.get_clip_region()) {
        m_record.pixel_kind = One_Bit;
        m_record.bits_per_pixel = 1;
        set_index(m_record.background, 0);
        set_index(m_record.foreground, 1);
        set_palette({White, Black});
        m_chunk_rows = rows_per_chunk(one_bit_row_bytes(m_width));
        return;
    }
    // Two bits are enough for the values 0 to 2, but each one arrives in its own byte, hence
    // byte_row_bytes for the chunk height.
    m_record.pixel_kind = Palette_Index;
    m_record.bits_per_pixel = 2;
    // Palette entry 1 is black and entry 2 is white. On a light background the foreground is
    // therefore 1, and on black the two change places; 0 stays free as the key.
    set_index(m_record.background, light ? 2 : 1);
    set_index(m_record.foreground, light ? 1 : 2);
    set_palette({White, Black, White, White});
    m_chunk_rows = rows_per_chunk(byte_row_bytes(m_width));
    m_record.stamp = static_cast<DWORD>(advance_image_stamp(raster));
}

void Image_Request_Plan::set_palette(std::initializer_list<DWORD> colors) {
    m_palette.clear();
    // Three bytes per colour; the top byte is dropped, so Black, 0xFF000000, is stored as 0, 0, 0.
    for (DWORD color : colors)
        m_palette.insert(m_palette.end(),
                         {static_cast<BYTE>(color >> 16), static_cast<BYTE>(color >> 8),
                          static_cast<BYTE>(color)});
}

// Points are appended to the list, so this is for one call per plan.
void Image_Request_Plan::set_clip(const HT_Contour_Set_Data& clip) {
    const std::vector<HT_DC_Point>& points = clip.get_points();
    try {
        // Reserving two values per point up front keeps the allocation inside the try block; the
        // push_back calls below then need no new memory.
        m_clip_points.reserve(points.size() * 2);
    } catch (const std::bad_alloc&) {
        raise_report_with_text<HT_Error>(Rasterdraw_Source, Msg_Memory_Allocation,
                                         Rasterdraw_Locations::Draw_Dci_Ism_Image,
                                         Msg_Memory_Allocation);
    }
    for (const HT_DC_Point& point : points) {
        m_clip_points.push_back(nearest(point.x));
        m_clip_points.push_back(nearest(point.y));
    }
    // The address is taken once the list is full, and it must not grow afterwards. Without a clip
    // region the field stays null from the record's initialisation.
    m_record.clip_points = m_clip_points.data();
    m_record.clip_value_1 = clip.get_clip_value_1();
    m_record.clip_value_2 = clip.get_clip_value_2();
}
