// Reads a rectangle of an image one row at a time, from its top row down, in the image's packed
// row format: one bit per pixel (leftmost pixel in the most significant bit, unused low bits of
// the last byte 0), one byte, or four bytes in memory order per pixel. A reader whose image has
// been deleted has no rows left.
#pragma once

#include <atil/data_buffer.h>
#include <atil/row_converter.h>
#include <atil/row_segment.h>
#include <atil/size.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Atil {

namespace detail {
struct ImageLink;
class ConvertedBands;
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

    // The converter of readNextConvertedRow, which must outlive the reader or the next call of
    // this; null for none. From then on, the rows below of an image of 8 bits per pixel or more
    // are converted ahead on worker threads.
    void setConverter(const RowConverter* converter);
    const RowConverter* converter() const { return m_converter; }
    // Writes the first `pixels` pixels of the next row (at most its width), converted, into
    // output. False, with nothing written, when no rows are left or no converter is set. Raises
    // StorageError like readNextRow.
    bool readNextConvertedRow(std::uint8_t* output, int pixels);

private:
    friend class Image;
    RegionReader(std::shared_ptr<detail::ImageLink> link, Offset origin, Size size,
                 std::size_t rowBytes);

    void retireHandedOutRow();
    void stopConverting();
    bool convertRowHere(std::uint8_t* output, int pixels);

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
    const RowConverter* m_converter = nullptr;
    // Null when the rows are converted on the calling thread.
    std::unique_ptr<detail::ConvertedBands> m_bands;
};

} // namespace Atil
