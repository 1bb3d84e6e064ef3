#include "converted_bands.h"

#include "row_transfer.h"

#include <algorithm>
#include <new>

namespace Atil::detail {

namespace {

// Three bands of the widest page of 32-bit pixels at the plug-in's tile size take about 20 MB; a
// region whose bands would take more than this each is converted row by row instead, so that the
// bands never crowd the tiles out of a 32-bit process.
constexpr std::uint64_t Max_Band_Bytes = 32ull << 20;

// With fewer workers, converting ahead is slower than converting on the reading thread while the
// workers only unpack: the workers then do all the work, and the rows cross memory once more.
constexpr unsigned Min_Workers = 3;

// Rows of 1-bit pixels are a small part of what they are converted into (a thirty-second of the
// plug-in's 4-byte pixels), so the reading thread converts them from the tiles faster than it
// could copy rows converted ahead: converting a bitonal page's rows ahead took its read-back from
// about 0.4 to between 0.8 and 1.1 times a memcpy of the output.
constexpr int Min_Bits_Per_Pixel = 8;

} // namespace

ConvertedBands::ConvertedBands(Offset origin, Size size, const RowConverter& converter,
                               std::uint32_t firstColumn, std::uint32_t columns,
                               std::size_t rowBytes)
    : m_origin(origin), m_size(size), m_converter(converter), m_firstColumn(firstColumn),
      m_columns(columns), m_rowBytes(rowBytes) {}

std::unique_ptr<ConvertedBands> ConvertedBands::make(const TileStore& store, Offset origin,
                                                     Size size, const RowConverter& converter) {
    const TileGeometry& g = store.geometry();
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(size.width) *
                                   static_cast<unsigned>(converter.outputPixelBytes());
    const std::uint64_t bandBytes = rowBytes << g.rowShift;
    if (g.bitsPerPixel < Min_Bits_Per_Pixel || rowBytes == 0 || bandBytes > Max_Band_Bytes ||
        TileStore::workerThreads() < Min_Workers)
        return nullptr;
    const std::uint32_t columns = tilesCrossed(g, origin.x, size.width);
    std::unique_ptr<ConvertedBands> bands(new (std::nothrow) ConvertedBands(
        origin, size, converter, static_cast<std::uint32_t>(origin.x) >> g.columnShift, columns,
        static_cast<std::size_t>(rowBytes)));
    if (!bands)
        return nullptr;
    for (Band& band : bands->m_bands) {
        band.rows.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(bandBytes)]);
        band.failed.reset(new (std::nothrow) bool[columns]);
        if (!band.rows || !band.failed)
            return nullptr;
    }
    return bands;
}

const std::uint8_t* ConvertedBands::row(TileStore& store, int y) {
    const TileGeometry& g = store.geometry();
    if (store.writes() != m_writes) {
        settle(store);
        for (Band& band : m_bands)
            band.tileRow = Band::None;
        m_writes = store.writes();
    }
    const std::uint32_t tileRow = static_cast<std::uint32_t>(y) >> g.rowShift;
    const std::uint32_t lastTileRow =
        static_cast<std::uint32_t>(m_origin.y + m_size.height - 1) >> g.rowShift;
    for (std::uint32_t r = tileRow; r <= std::min(tileRow + Bands - 1, lastTileRow); ++r) {
        Band& band = m_bands[r % Bands];
        if (band.tileRow != r) {
            settle(store, band);
            post(store, band, r);
        }
    }
    Band& band = m_bands[tileRow % Bands];
    if (!usable(store, band))
        return nullptr;
    return band.rows.get() + static_cast<std::size_t>(y - band.firstRow) * m_rowBytes;
}

void ConvertedBands::settle(TileStore& store) {
    for (Band& band : m_bands)
        settle(store, band);
}

void ConvertedBands::post(TileStore& store, Band& band, std::uint32_t tileRow) {
    const TileGeometry& g = store.geometry();
    const std::int64_t top = static_cast<std::int64_t>(tileRow) << g.rowShift;
    band.tileRow = tileRow;
    band.firstRow = static_cast<int>(std::max<std::int64_t>(m_origin.y, top));
    band.endRow = static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(m_origin.y) + m_size.height,
                               top + (std::int64_t{1} << g.rowShift)));
    band.posted = 0;
    band.settled = false;
    // The reader fills a row of tiles never written faster than it could copy the row.
    band.whole = !blankBand(store, tileRow);
    for (std::uint32_t i = 0; band.whole && i < m_columns; ++i) {
        band.failed[i] = false;
        if (!store.convertAhead(tileRow * g.tilesAcross + m_firstColumn + i,
                                tileConversion(g, band, i))) {
            band.whole = false;
            return;
        }
        ++band.posted;
    }
}

// The part of the band in the i-th tile of the region's tile columns.
TileConversion ConvertedBands::tileConversion(const TileGeometry& g, Band& band,
                                              std::uint32_t i) const {
    const std::int64_t left = static_cast<std::int64_t>(m_firstColumn + i) << g.columnShift;
    const std::int64_t x0 = std::max<std::int64_t>(m_origin.x, left);
    const std::int64_t x1 = std::min(static_cast<std::int64_t>(m_origin.x) + m_size.width,
                                     left + (std::int64_t{1} << g.columnShift));
    const unsigned pixelBytes = static_cast<unsigned>(m_converter.outputPixelBytes());
    TileConversion c;
    c.converter = &m_converter;
    c.bitsPerPixel = g.bitsPerPixel;
    c.tileRowBytes = 1u << g.rowByteShift;
    c.firstRow = static_cast<std::uint32_t>(band.firstRow) & g.rowMask;
    c.rows = static_cast<std::uint32_t>(band.endRow - band.firstRow);
    c.firstBit = g.columnInTile(static_cast<int>(x0)) * static_cast<std::uint32_t>(g.bitsPerPixel);
    c.pixels = static_cast<int>(x1 - x0);
    c.output = band.rows.get() + static_cast<std::size_t>(x0 - m_origin.x) * pixelBytes;
    c.outputStride = m_rowBytes;
    c.failed = &band.failed[i];
    return c;
}

bool ConvertedBands::blankBand(const TileStore& store, std::uint32_t tileRow) const {
    const std::uint32_t first = tileRow * store.geometry().tilesAcross + m_firstColumn;
    for (std::uint32_t i = 0; i < m_columns; ++i) {
        if (!store.blank(first + i))
            return false;
    }
    return true;
}

void ConvertedBands::settle(TileStore& store, Band& band) {
    if (band.tileRow == Band::None || band.settled)
        return;
    const std::uint32_t first = band.tileRow * store.geometry().tilesAcross + m_firstColumn;
    for (std::uint32_t i = 0; i < band.posted; ++i)
        store.settleTile(first + i);
    band.settled = true;
}

bool ConvertedBands::usable(TileStore& store, Band& band) {
    settle(store, band);
    return band.whole && std::none_of(band.failed.get(), band.failed.get() + band.posted,
                                      [](bool failed) { return failed; });
}

} // namespace Atil::detail
