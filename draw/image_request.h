// The request record of a shared image, as the driver fills it once per image: what it asks the
// supplier for in its colour system, the palette the supplier maps into, and how many rows one
// chunk holds.
#pragma once

#include <heidi/rendition.h>
#include <heidi/shared_image.h>

#include <cstdint>
#include <vector>

#include "device/raster.h"

// Delivered pixel data of one chunk at most.
constexpr std::int64_t Chunk_Bytes = 0x80000;

// The colour the driver asks true-colour suppliers to mark transparent pixels with.
constexpr BYTE Transparent_Key[3] = {42, 78, 87};

class Image_Request_Plan {
public:
    // Raises for a colour system the page has no format for.
    Image_Request_Plan(RASTER_Driver& raster, const HT_Rendition& rendition,
                       const HT_Image_Supplier& supplier, std::int64_t width);
    Image_Request_Plan(const Image_Request_Plan&) = delete;
    Image_Request_Plan& operator=(const Image_Request_Plan&) = delete;

    HT_Image_Request& record() { return m_record; }
    // 0 when not even one row fits into a chunk.
    std::int64_t chunk_rows() const { return m_chunk_rows; }
    // The clip region's points as whole pixels for the supplier; the record keeps their
    // address. Raises when the list cannot be made.
    void set_clip(const HT_Contour_Set_Data& clip);

private:
    void fill_common(RASTER_Driver& raster, const HT_Image_Supplier& supplier);
    void ask_indexed(RASTER_Driver& raster, const HT_Rendition& rendition);
    void ask_true_color();
    void ask_bitonal(RASTER_Driver& raster, const HT_Image_Supplier& supplier,
                     const HT_Rendition& rendition);
    void set_palette(std::initializer_list<DWORD> colors);

    HT_Image_Request m_record{};
    std::int64_t m_width;
    std::int64_t m_chunk_rows = 0;
    std::vector<BYTE> m_palette;
    std::vector<LONG> m_clip_points;
};
