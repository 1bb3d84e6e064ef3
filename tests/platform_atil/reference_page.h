// A plain, untiled page that tests draw into alongside an image, and the helpers that put the
// same pixels into both and read an image back.
#pragma once

#include <atil/data_model.h>
#include <atil/image.h>
#include <atil/image_context.h>
#include <atil/region_reader.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct PixelCase {
    const char* name;
    Atil::PixelType type;
    int bits;
};

inline const PixelCase Pixel_Cases[] = {
    {"bitonal", Atil::PixelType::k1Bit, 1},
    {"indexed", Atil::PixelType::k8Bit, 8},
    {"true_colour", Atil::PixelType::k32Bit, 32},
};

inline std::string pixelCaseName(const PixelCase& c) {
    return c.name;
}

class ReferencePage {
public:
    ReferencePage(int width, int height, int bits, std::uint32_t background);

    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t get(int x, int y) const;
    // Pixels outside the page are skipped, as the image does.
    void put(int x, int y, std::uint32_t value);
    void putRow(int y, int x, int count, const std::uint8_t* packed);
    void fill(std::uint32_t value);
    // count pixels of row y from column x in the image's packed row format.
    std::vector<std::uint8_t> packedRow(int x, int y, int count) const;

private:
    int m_width;
    int m_height;
    int m_bits;
    std::vector<std::uint32_t> m_pixels;
};

std::unique_ptr<Atil::Image> makeImage(const PixelCase& pixel, Atil::Size size,
                                       std::uint32_t initial = 0,
                                       Atil::TileSize tileSize = Atil::kTiles64K);

std::uint32_t pixelMask(int bits);
void putPixel(Atil::ImageContext& context, int bits, int x, int y, std::uint32_t value);
std::uint32_t getPixel(const Atil::ImageContext& context, int bits, int x, int y);

// A packed row of count random pixels.
std::vector<std::uint8_t> randomRow(std::mt19937& random, int bits, int count);

// Random single pixels, lines and rows, some reaching outside the page, written to both.
void drawRandom(Atil::ImageContext& context, ReferencePage& page, int bits, std::mt19937& random,
                int operations);

// Every row of the rectangle through a region reader.
std::vector<std::vector<std::uint8_t>> readRegion(Atil::Image& image, Atil::Offset origin,
                                                  Atil::Size size);
std::vector<std::vector<std::uint8_t>> readAll(Atil::Image& image);
std::vector<std::vector<std::uint8_t>> expectedRegion(const ReferencePage& page,
                                                      Atil::Offset origin, Atil::Size size);

// The runs of one row, as a row reader hands them out, packed into the image's row format; a
// repeated run's pixel is written once for each of its pixels.
std::vector<std::uint8_t> packRuns(const Atil::RowSegment* runs, int count, int bits, int width);
