// Writes pixels into an image, and reads single pixels back. Each writer acts only on an image of
// its own pixel size; pixels outside the image are skipped, and a context whose image has been
// deleted takes no writes and reads 0. A write that needs tile storage it cannot have raises
// StorageError.
#pragma once

#include <cstdint>
#include <memory>

namespace Atil {

namespace detail {
struct ImageLink;
} // namespace detail

class ImageContext {
public:
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // Any nonzero bit sets the pixel.
    void put1(int x, int y, int bit);
    void put8(int x, int y, std::uint8_t value);
    void put32(int x, int y, std::uint32_t value);
    // The width x height pixels from (x, y) rightwards and downwards, all of one value: the small
    // blocks that thick dots are made of, each tile they cross reached once instead of once per
    // pixel.
    void fill1(int x, int y, int width, int height, int bit);
    void fill8(int x, int y, int width, int height, std::uint8_t value);
    void fill32(int x, int y, int width, int height, std::uint32_t value);
    // Writes count pixels of row y from column x, given in the image's packed row format: one bit
    // per pixel (the first pixel in the most significant bit of bytes[0]), one byte or four bytes.
    void putRow(int y, int x, int count, const void* bytes);

    // 0 outside the image, for another pixel size, or once the image is gone.
    int get1(int x, int y) const;
    std::uint8_t get8(int x, int y) const;
    std::uint32_t get32(int x, int y) const;

private:
    friend class Image;
    explicit ImageContext(std::shared_ptr<detail::ImageLink> link);

    std::shared_ptr<detail::ImageLink> m_link;
};

} // namespace Atil
