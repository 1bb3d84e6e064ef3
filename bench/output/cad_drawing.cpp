#include "cad_drawing.h"

#include <heidi/rendition.h>
#include <heidi/res_color_mem_entry.h>

#include <algorithm>
#include <random>

#include "page_bits.h"
#include "page_measures.h"

namespace {

// The renderer hands images over in bands of this many rows.
constexpr LONG Band_Rows = 64;

// Most lines of a plan print black.
constexpr DWORD Pen_Colours[] = {0xFF000000, 0xFF000000, 0xFF000000, 0xFFFF0000,
                                 0xFF0000FF, 0xFF00CC00, 0xFF0099CC, 0xFF666666};
constexpr std::size_t Pen_Count = std::size(Pen_Colours);

// The palette index the renderer would pass for a pen on an indexed page: the colour's own
// entry of the device palette.
DWORD palette_index(const HT_Palette& palette, DWORD colour) {
    for (int i = 1; i < HT_Palette::Entry_Count; ++i)
        if ((palette.get_entry(i) & 0xFFFFFFu) == (colour & 0xFFFFFFu))
            return static_cast<DWORD>(i);
    return 1;
}

DWORD pen_value(const RASTER_Driver& device, std::uint32_t pen) {
    const DWORD colour = Pen_Colours[pen % Pen_Count];
    return device.m_color_system == HT_Res_Color_Mem_Entry::Indexed_Color
               ? palette_index(device.m_palette, colour)
               : colour;
}

HT_Rendition pen_rendition(const RASTER_Driver& device, std::uint32_t pen) {
    HT_Rendition rendition;
    rendition.set_color(Pen_Colours[pen % Pen_Count]);
    rendition.set_color_index(
        static_cast<BYTE>(palette_index(device.m_palette, rendition.get_color())));
    return rendition;
}

// Lines of up to a twelfth of the window's width in each direction from a random start.
std::uint64_t draw_lines(RASTER_Driver& device, int lines) {
    std::mt19937 random(42);
    const LONG right = device.m_window_width, top = device.m_window_height;
    const int reach = std::max<int>(right / 12, 1);
    std::uniform_int_distribution<int> column(0, right), row(0, top), offset(-reach, reach);
    const HT_Dot_Routine dot = device.get_routine<HT_Action_Draw_DCI_Dot>();
    const HT_Rendition rendition;
    std::uint64_t dots = 0;
    for (int i = 0; i < lines; ++i) {
        const int x0 = column(random), y0 = row(random);
        const int x1 = std::clamp(x0 + offset(random), 0, static_cast<int>(right));
        const int y1 = std::clamp(y0 + offset(random), 0, static_cast<int>(top));
        const DWORD colour = pen_value(device, static_cast<std::uint32_t>(random()));
        dots += drawLine(x0, y0, x1, y1, colour, [&](int x, int y, std::uint32_t value) {
            const DWORD given = value;
            dot(&device, rendition, HT_DCI_Point{x, y, 0}, &given);
        });
    }
    return dots;
}

// A filled rectangle as the renderer cuts one: a zigzag strip of triangles about as wide as
// the rectangle is high.
std::vector<HT_DCI_Point> rectangle_strip(LONG left, LONG bottom, LONG width, LONG height) {
    std::vector<HT_DCI_Point> points;
    const LONG right = left + width, top = bottom + height;
    for (LONG x = left;; x = std::min(x + std::max<LONG>(height, 1), right)) {
        points.push_back({x, bottom, 0});
        points.push_back({x, top, 0});
        if (x == right)
            break;
    }
    return points;
}

// Areas of 1/100 to 1/25 of the window's width and 1/400 to 1/80 of its height: together about
// a twentieth of a page with a few hundred of them.
void draw_strips(RASTER_Driver& device, int strips) {
    std::mt19937 random(7);
    const LONG right = device.m_window_width, top = device.m_window_height;
    std::uniform_int_distribution<LONG> width(std::max<LONG>(right / 100, 1),
                                              std::max<LONG>(right / 25, 1));
    std::uniform_int_distribution<LONG> height(std::max<LONG>(top / 400, 1),
                                               std::max<LONG>(top / 80, 1));
    const HT_Polytriangle_Routine fill = device.get_routine<HT_Action_Draw_DCI_Polytriangle>();
    for (int i = 0; i < strips; ++i) {
        const LONG w = width(random), h = height(random);
        const LONG left = std::uniform_int_distribution<LONG>(0, right - w)(random);
        const LONG bottom = std::uniform_int_distribution<LONG>(0, top - h)(random);
        const std::vector<HT_DCI_Point> strip = rectangle_strip(left, bottom, w, h);
        fill(&device, pen_rendition(device, static_cast<std::uint32_t>(random())),
             static_cast<int>(strip.size()), strip.data());
    }
}

// A scanned or photographic picture: a gradient across the image with noise on it, in the
// source format of the colour system's image action (4-byte host colours, palette indices of
// the colour cube, or packed bits dithered from the gradient), each row a multiple of 4 bytes.
Cad_Drawing::Image picture(int bits, LONG left, LONG top, LONG width, LONG height,
                           std::mt19937& random) {
    const LONG stride = static_cast<LONG>((std::int64_t{width} * bits + 31) / 32 * 4);
    Cad_Drawing::Image image{
        left,   top,    width,
        height, stride, std::vector<BYTE>(static_cast<std::size_t>(stride) * Band_Rows)};
    std::uniform_int_distribution<int> noise(0, 31);
    for (LONG row = 0; row < Band_Rows; ++row) {
        BYTE* out = image.band.data() + static_cast<std::size_t>(row) * stride;
        for (LONG x = 0; x < width; ++x) {
            const int level = static_cast<int>(std::int64_t{x} * 223 / width) + noise(random);
            if (bits == 32) {
                const DWORD colour = 0xFF000000u | static_cast<DWORD>(level) << 16 |
                                     static_cast<DWORD>(row * 3) << 8 |
                                     static_cast<DWORD>(255 - level);
                std::copy_n(reinterpret_cast<const BYTE*>(&colour), 4, out + 4 * x);
            } else if (bits == 8) {
                out[x] = static_cast<BYTE>(1 + level * 215 / 254);
            } else if (level < noise(random) * 8) {
                out[x / 8] |= static_cast<BYTE>(0x80u >> (x % 8));
            }
        }
    }
    return image;
}

// One call per band, from the top of the image down.
void draw_image(RASTER_Driver& device, const Cad_Drawing::Image& image) {
    const HT_Rendition rendition;
    const HT_Pixel_Image_Routine rgb32 = device.get_routine<HT_Action_Draw_DCI_RGB32_Image>();
    const HT_Pixel_Image_Routine index8 = device.get_routine<HT_Action_Draw_DCI_Index8_Image>();
    const HT_Bitonal_Image_Routine bitonal = device.get_routine<HT_Action_Draw_DCI_Bitonal_Image>();
    const int format = device.get_current_renderer_options().get_bitonal_format();
    const LONG right = image.left + image.width - 1;
    const LONG bottom = image.top - image.height + 1;
    for (LONG first = image.top; first >= bottom; first -= Band_Rows) {
        const HT_Int_Point p1{image.left, first};
        const HT_Int_Point p2{right, std::max<LONG>(first - Band_Rows + 1, bottom)};
        if (rgb32)
            rgb32(&device, rendition, p1, p2, image.stride, image.band.data());
        else if (index8)
            index8(&device, rendition, p1, p2, image.stride, image.band.data());
        else if (bitonal)
            bitonal(&device, rendition, p1, p2, image.stride, image.band.data(), format);
    }
}

} // namespace

Cad_Drawing::Cad_Drawing(const RASTER_Driver& device, const Drawing_Plan& plan) : m_plan(plan) {
    const LONG width = device.m_window_width + 1, height = device.m_window_height + 1;
    const int bits = page_bits(device.m_color_system);
    std::mt19937 random(1994);
    // A site photograph in the upper left and a scanned detail in the lower right.
    m_images.push_back(
        picture(bits, width / 20, height - height / 20, width / 4, height / 6, random));
    m_images.push_back(picture(bits, width - width / 4, height / 5, width / 5, height / 8, random));
}

std::uint64_t Cad_Drawing::draw(RASTER_Driver& device) const {
    for (const Image& image : m_images)
        draw_image(device, image);
    draw_strips(device, m_plan.strips);
    return draw_lines(device, m_plan.lines);
}
