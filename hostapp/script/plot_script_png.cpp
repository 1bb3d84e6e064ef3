/*
 * Reads PNG files through libpng's simplified interface, which works in two steps. Opening a file
 * reads its header, which is enough to measure it; finish then decodes it into the requested
 * format. Colours and indices come from libpng directly, while bitonal pictures are decoded in
 * full colour first and reduced to bits here.
 */
#include "script/plot_script_png.h"

#include <png.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class Png_Reader {
public:
    explicit Png_Reader(const std::filesystem::path& path) {
        m_image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&m_image, path.c_str()))
            fail();
    }
    // Releases what libpng still holds when only the header was read; after a completed read there
    // is nothing left to free.
    ~Png_Reader() { png_image_free(&m_image); }
    Png_Reader(const Png_Reader&) = delete;
    Png_Reader& operator=(const Png_Reader&) = delete;

    LONG width() const { return static_cast<LONG>(m_image.width); }
    LONG height() const { return static_cast<LONG>(m_image.height); }

    void finish(png_uint_32 format, std::vector<BYTE>& pixels, std::vector<BYTE>* colormap) {
        // Has to be set first: both size macros below compute from it. A colormap is passed
        // exactly when the format has the colormap flag.
        m_image.format = format;
        pixels.resize(PNG_IMAGE_SIZE(m_image));
        if (colormap)
            colormap->resize(PNG_IMAGE_COLORMAP_SIZE(m_image));
        if (!png_image_finish_read(&m_image, nullptr, pixels.data(), 0,
                                   colormap ? colormap->data() : nullptr))
            fail();
    }
    int colormap_entries() const { return static_cast<int>(m_image.colormap_entries); }

private:
    [[noreturn]] void fail() { throw std::runtime_error(m_image.message); }

    // Zeroed because libpng requires that of the structure before the read begins.
    png_image m_image{};
};

// The weights add up to 100, and alpha plays no part. Pure red gives 76 and is dark; pure green
// gives 150 and is light.
bool is_dark(const BYTE* bgra) {
    return (30 * bgra[2] + 59 * bgra[1] + 11 * bgra[0]) / 100 < 128;
}

} // namespace

long long png_image_pixels(const std::filesystem::path& path) {
    const Png_Reader reader(path);
    return static_cast<long long>(reader.width()) * reader.height();
}

HT_Pixel_Image read_png_image(const std::filesystem::path& path, HT_Pixel_Image::Kind kind,
                              long long max_pixels) {
    Png_Reader reader(path);
    HT_Pixel_Image image;
    image.kind = kind;
    image.width = reader.width();
    image.height = reader.height();
    if (image.width <= 0 || image.height <= 0 ||
        std::int64_t{image.width} * image.height > max_pixels)
        throw std::runtime_error("the image has more than " + std::to_string(max_pixels) +
                                 " pixels");
    switch (kind) {
    case HT_Pixel_Image::Kind::rgb32:
        reader.finish(PNG_FORMAT_BGRA, image.pixels, nullptr);
        break;
    case HT_Pixel_Image::Kind::index8: {
        std::vector<BYTE> colormap;
        reader.finish(PNG_FORMAT_BGRA | PNG_FORMAT_FLAG_COLORMAP, image.pixels, &colormap);
        for (int entry = 0; entry < reader.colormap_entries(); ++entry) {
            const BYTE* c = &colormap[static_cast<std::size_t>(entry) * 4];
            // Built by shifts, so the value is 0xAARRGGBB regardless of the machine's byte order.
            image.colors.push_back(DWORD{c[0]} | DWORD{c[1]} << 8 | DWORD{c[2]} << 16 |
                                   DWORD{c[3]} << 24);
        }
        break;
    }
    case HT_Pixel_Image::Kind::bitonal: {
        std::vector<BYTE> bgra;
        reader.finish(PNG_FORMAT_BGRA, bgra, nullptr);
        const std::size_t row_bytes = static_cast<std::size_t>(image.row_bytes());
        // Starts with all bits clear, so light pixels and the padding at a row's end stay 0.
        image.pixels.assign(row_bytes * static_cast<std::size_t>(image.height), 0);
        for (LONG row = 0; row < image.height; ++row)
            for (LONG column = 0; column < image.width; ++column) {
                // The leftmost pixel is the highest bit: column 10 lands in byte 1 as 0x20.
                const std::size_t at = static_cast<std::size_t>(row) * image.width + column;
                if (is_dark(&bgra[at * 4]))
                    image.pixels[row * row_bytes + static_cast<std::size_t>(column) / 8] |=
                        static_cast<BYTE>(0x80 >> (column % 8));
            }
        image.bitonal_format = HT_Bitonal_Dark_On_Light;
        break;
    }
    }
    return image;
}
