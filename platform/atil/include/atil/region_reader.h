// Reads a rectangle of an image one row at a time, from its top row down, in the image's packed
// row format: one bit per pixel (leftmost pixel in the most significant bit, unused low bits of
// the last byte 0), one byte, or four bytes in memory order per pixel. A reader whose image has
// been deleted has no rows left.
#pragma once

#include <atil/data_buffer.h>
#include <atil/size.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Atil {

// A run of one row's pixels where the image keeps them, in the row format above.
struct RowSegment {
    const std::uint8_t* bytes; // the byte that holds the run's first pixel
    int firstBit;              // of that byte, from the most significant; 0 but for 1-bit pixels
    int pixels;
    // bytes holds one pixel that stands for all the run's pixels; never for 1-bit pixels.
    bool repeated;
};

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
    // Reads the next row without copying it: its pixels from left to right as runs, one per
    // tile; a tile never written gives its background pixel, repeated. The runs stay valid until
    // the next call on this reader or any other use of the image. Null, with count 0, when no rows
    // are left. Raises StorageError like readNextRow.
    const RowSegment* readNextRowSegments(int& count);

private:
    friend class Image;
    RegionReader(std::shared_ptr<detail::ImageLink> link, Offset origin, Size size,
                 std::size_t rowBytes);

    void retireHandedOutRow();

    std::shared_ptr<detail::ImageLink> m_link;
    Offset m_origin;
    Size m_size;
    std::size_t m_rowBytes;
    int m_nextRow = 0;
    // The tiles of a row handed out as runs are retired only when the caller is done with them.
    bool m_retireHandedOut = false;
    std::vector<RowSegment> m_segments;
    // A row whose tiles do not all fit in the raw budget at once is handed out from here.
    DataBuffer m_rowCopy;
};

} // namespace Atil
