/*
 * Reads a region from top to bottom as copied rows, as runs of pixels or as converted rows; the
 * three kinds of read share one row counter. Converted rows come from bands prepared by workers
 * when there are any, and otherwise from the runs on the calling thread. A row handed out as runs
 * in the tiles is retired at the next read or on destruction, so its runs must not be used after
 * that.
 */
#include <atil/region_reader.h>

#include "converted_bands.h"
#include "image_link.h"
#include "row_transfer.h"

#include <atil/storage_error.h>

#include <algorithm>
#include <cstring>

namespace Atil {

namespace {

// Tile rows below the reader's that are unpacked while it converts its own: with two, the workers
// stay ahead across a tile row of dense tiles that follows one of sparse tiles.
constexpr std::uint32_t Unpack_Ahead_Rows = 2;

// On the first row of the region and of each tile row: the tile rows from this one on.
void unpackAhead(detail::TileStore& store, Offset origin, Size size, int row) {
    const detail::TileGeometry& g = store.geometry();
    const std::uint32_t y = static_cast<std::uint32_t>(origin.y + row);
    // Work is handed out once per tile row, and on the first row even inside one: with tiles 256
    // rows high and a region from y = 300, at 300 and then at 512.
    if (row != 0 && (y & g.rowMask) != 0)
        return;
    const std::uint32_t tileRow = y >> g.rowShift;
    const std::uint32_t lastTileRow =
        static_cast<std::uint32_t>(origin.y + size.height - 1) >> g.rowShift;
    const std::uint32_t first = static_cast<std::uint32_t>(origin.x) >> g.columnShift;
    store.unpackAhead(tileRow, std::min(tileRow + Unpack_Ahead_Rows, lastTileRow), first,
                      first + detail::tilesCrossed(g, origin.x, size.width));
}

} // namespace

RegionReader::RegionReader(std::shared_ptr<detail::ImageLink> link, Offset origin, Size size,
                           std::size_t rowBytes)
    : m_link(std::move(link)), m_origin(origin), m_size(size), m_rowBytes(rowBytes),
      m_segments(detail::tilesCrossed(m_link->store->geometry(), origin.x, size.width)) {}

RegionReader::~RegionReader() {
    retireHandedOutRow();
    stopConverting();
    if (m_link->store)
        m_link->store->stopUnpacking();
}

bool RegionReader::rowsLeft() const {
    return m_link->store && m_nextRow < m_size.height;
}

bool RegionReader::readNextRow(DataBuffer& row) {
    retireHandedOutRow();
    // Tested before anything is read, so a buffer that is too small leaves the reader on the same
    // row.
    if (!rowsLeft() || row.size() < m_rowBytes)
        return false;
    unpackAhead(*m_link->store, m_origin, m_size, m_nextRow);
    detail::readRow(*m_link->store, m_origin.y + m_nextRow, m_origin.x, m_size.width, row.data(),
                    m_nextRow + 1 == m_size.height);
    ++m_nextRow;
    return true;
}

const RowSegment* RegionReader::readNextRowSegments(int& count) {
    count = 0;
    retireHandedOutRow();
    if (!rowsLeft())
        return nullptr;
    detail::TileStore& store = *m_link->store;
    const int y = m_origin.y + m_nextRow;
    unpackAhead(store, m_origin, m_size, m_nextRow);
    int made = detail::rowSegments(store, y, m_origin.x, m_size.width, m_segments.data());
    // Only runs that point into tiles need retiring later; the copy made below belongs to the
    // reader.
    m_retireHandedOut = made > 0;
    if (made == 0) {
        if (!m_rowCopy.setSize(m_rowBytes))
            throw StorageError("AdImaging: out of memory for a row");
        detail::readRow(store, y, m_origin.x, m_size.width, m_rowCopy.data(),
                        m_nextRow + 1 == m_size.height);
        m_segments[0] = RowSegment{m_rowCopy.data(), 0, m_size.width, false};
        made = 1;
    }
    ++m_nextRow;
    count = made;
    return m_segments.data();
}

// The converter is neither copied nor owned: it must live until it is replaced or the reader goes.
void RegionReader::setConverter(const RowConverter* converter) {
    stopConverting();
    m_converter = converter;
    if (converter && m_link->store)
        m_bands = detail::ConvertedBands::make(*m_link->store, m_origin, m_size, *converter);
}

void RegionReader::stopConverting() {
    // Jobs write into the bands' memory, so they are settled before it is freed.
    if (m_bands && m_link->store)
        m_bands->settle(*m_link->store);
    m_bands.reset();
}

bool RegionReader::readNextConvertedRow(std::uint8_t* output, int pixels) {
    retireHandedOutRow();
    if (!m_converter || !rowsLeft())
        return false;
    // A caller may take fewer pixels than the region is wide, even none; the row still counts as
    // read.
    pixels = std::clamp(pixels, 0, m_size.width);
    if (m_bands) {
        if (const std::uint8_t* row = m_bands->row(*m_link->store, m_origin.y + m_nextRow)) {
            if (pixels > 0)
                std::memcpy(output, row,
                            static_cast<std::size_t>(pixels) *
                                static_cast<unsigned>(m_converter->outputPixelBytes()));
            ++m_nextRow;
            return true;
        }
    }
    // The band had no row to give and the counter has not moved, so the same row is converted
    // here; readNextRowSegments advances the counter.
    return convertRowHere(output, pixels);
}

// The row converted on this thread, from its runs in the tiles.
bool RegionReader::convertRowHere(std::uint8_t* output, int pixels) {
    int count = 0;
    const RowSegment* runs = readNextRowSegments(count);
    if (!runs)
        return false;
    const std::size_t pixelBytes = static_cast<unsigned>(m_converter->outputPixelBytes());
    // Ends by pixels alone, relying on the runs to cover the region's width, to which pixels was
    // clamped. For 300 pixels, two runs of 256 give 256 and then 44.
    for (const RowSegment* run = runs; pixels > 0; ++run) {
        RowSegment part = *run;
        part.pixels = std::min(part.pixels, pixels);
        m_converter->convert(part, output);
        output += static_cast<std::size_t>(part.pixels) * pixelBytes;
        pixels -= part.pixels;
    }
    return true;
}

void RegionReader::retireHandedOutRow() {
    if (!m_retireHandedOut)
        return;
    m_retireHandedOut = false;
    // The counter has already passed the row handed out, hence the - 1 here and the plain
    // comparison with the height for the last row.
    if (m_link->store)
        detail::retireRow(*m_link->store, m_origin.y + m_nextRow - 1, m_origin.x, m_size.width,
                          m_nextRow == m_size.height);
}

} // namespace Atil
