// Shared images: images whose rows a supplier delivers on request, a block of rows at a time,
// so that a device never needs the whole image in one buffer. The device fills a request record
// for every block, calls the supplier's request callback and gives the block back through the
// release callback. The request record's layout is fixed byte by byte; suppliers read it as
// bytes at these offsets.
#pragma once

#include <heidi/pixel_image.h>

#include <windows.h>

#include <cstddef>
#include <memory>

static_assert(sizeof(void*) == 4, "request records hold 32-bit addresses");

// A colour in a request: red, green, blue bytes for true colour, or a 16-bit palette index in
// the first two bytes.
union HT_Request_Color {
    BYTE rgb[4];
    WORD index;
};

struct HT_Image_Request {
    // x0, first row, x1, last row of the rows asked for, inclusive.
    LONG rectangle[4];
    LONG rectangle_again[4];
    DWORD pass_value;
    // 0 one bit per pixel, 1 palette indices, 3 true colour.
    LONG pixel_kind;
    LONG reserved_40;
    WORD pass_value_16;
    // 1 (packed), 2 (one value per byte: 0 leave, 1 black, 2 and 3 white), 8 or 32.
    WORD bits_per_pixel;
    HT_Request_Color background;
    HT_Request_Color transparent_key;
    HT_Request_Color foreground;
    DWORD stamp;
    // Red, green, blue per entry.
    const BYTE* palette;
    WORD reserved_68;
    double scale;
    double transform[9];
    BYTE reserved_152;
    BYTE unused_153[3];
    BYTE reserved_156[12];
    // Pairs of 32-bit x, y; null without a clip region.
    const LONG* clip_points;
    LONG clip_value_1;
    LONG clip_value_2;
    BYTE reserved_180[12];
    WORD chunk_count;
    // Counting from 1.
    WORD chunk_number;
};

static_assert(offsetof(HT_Image_Request, rectangle_again) == 16);
static_assert(offsetof(HT_Image_Request, pass_value) == 32);
static_assert(offsetof(HT_Image_Request, pixel_kind) == 36);
static_assert(offsetof(HT_Image_Request, reserved_40) == 40);
static_assert(offsetof(HT_Image_Request, pass_value_16) == 44);
static_assert(offsetof(HT_Image_Request, bits_per_pixel) == 46);
static_assert(offsetof(HT_Image_Request, background) == 48);
static_assert(offsetof(HT_Image_Request, transparent_key) == 52);
static_assert(offsetof(HT_Image_Request, foreground) == 56);
static_assert(offsetof(HT_Image_Request, stamp) == 60);
static_assert(offsetof(HT_Image_Request, palette) == 64);
static_assert(offsetof(HT_Image_Request, reserved_68) == 68);
static_assert(offsetof(HT_Image_Request, scale) == 72);
static_assert(offsetof(HT_Image_Request, transform) == 80);
static_assert(offsetof(HT_Image_Request, reserved_152) == 152);
static_assert(offsetof(HT_Image_Request, reserved_156) == 156);
static_assert(offsetof(HT_Image_Request, clip_points) == 168);
static_assert(offsetof(HT_Image_Request, clip_value_1) == 172);
static_assert(offsetof(HT_Image_Request, clip_value_2) == 176);
static_assert(offsetof(HT_Image_Request, reserved_180) == 180);
static_assert(offsetof(HT_Image_Request, chunk_count) == 192);
static_assert(offsetof(HT_Image_Request, chunk_number) == 194);
static_assert(sizeof(HT_Image_Request) == 196);

// Rows of a delivered block, the first of them the highest row asked for. Usable only when
// both status values are 0.
struct HT_Image_Block {
    const BYTE* rows = nullptr;
    LONG stride = 0;
    WORD status[2] = {0, 0};
};

using HT_Image_Request_Callback = HT_Image_Block* (*)(HT_Image_Request* request, void* user_data,
                                                      void** extra);
using HT_Image_Release_Callback = void (*)(HT_Image_Block* block, void* user_data, void* extra);

struct HT_Image_Supplier {
    // The columns and rows to draw, inclusive; row y0 is the bottom row.
    LONG x0 = 0;
    LONG y0 = 0;
    LONG x1 = -1;
    LONG y1 = -1;
    HT_Image_Request_Callback request = nullptr;
    HT_Image_Release_Callback release = nullptr;
    DWORD pass_value = 0;
    WORD pass_value_16 = 0;
    double transform[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Red, green, blue, each in the low byte.
    DWORD foreground[3] = {0, 0, 0};
    // 1: some pixels are transparent.
    BYTE transparent = 0;
    void* user_data = nullptr;
    void* extra = nullptr;
    // 1 while a block is asked for and not yet given back.
    BYTE request_outstanding = 0;
};

class HT_Shared_Image {
public:
    static constexpr int Kind_Pixels = 1;
    static constexpr int Kind_Supplied = 8;

    // The host holds the pixels itself.
    explicit HT_Shared_Image(std::shared_ptr<const HT_Pixel_Image> pixels);
    // A supplier delivers the rows; the image is as tall as the supplier's rectangle.
    explicit HT_Shared_Image(HT_Image_Supplier& supplier);

    int get_kind() const { return m_kind; }
    LONG get_height() const { return m_height; }
    // Null for a supplied image.
    const HT_Pixel_Image* get_pixels() const { return m_pixels.get(); }
    // Null for an image of pixels.
    HT_Image_Supplier* get_supplier() const { return m_supplier; }

private:
    int m_kind;
    LONG m_height;
    std::shared_ptr<const HT_Pixel_Image> m_pixels;
    HT_Image_Supplier* m_supplier = nullptr;
};
