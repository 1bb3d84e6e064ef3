// Reads a rectangle of an image one row at a time, from its top row down, in the image's packed
// row format: one bit per pixel (leftmost pixel in the most significant bit, unused low bits of
// the last byte 0), one byte, or four bytes in memory order per pixel. A reader whose image has
// been deleted has no rows left.
#pragma once

#include <atil/data_buffer.h>
#include <atil/size.h>

#include <cstddef>
#include <memory>

namespace Atil {

namespace detail {
struct ImageLink;
} // namespace detail

class RegionReader {
public:
    ~RegionReader();
    RegionReader(const RegionReader&) = delete;
    RegionReader& operator=(const RegionReader&) = delete;

    Offset origin() const { return m_origin; }
    Size size() const { return m_size; }
    // Bytes one row of the region takes.
    std::size_t rowBytes() const { return m_rowBytes; }

    bool rowsLeft() const;
    // Reads the next row into the start of the buffer. False, with nothing read, when no rows are
    // left or the buffer is shorter than a row. Raises StorageError when a tile cannot be loaded;
    // the same row is then read again by the next call.
    bool readNextRow(DataBuffer& row);

private:
    friend class Image;
    RegionReader(std::shared_ptr<detail::ImageLink> link, Offset origin, Size size,
                 std::size_t rowBytes);

    std::shared_ptr<detail::ImageLink> m_link;
    Offset m_origin;
    Size m_size;
    std::size_t m_rowBytes;
    int m_nextRow = 0;
};

} // namespace Atil
