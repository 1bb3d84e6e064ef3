// The rows of a converting reader's region, converted ahead of it a band at a time (the rows of
// one tile row) by the store's workers: the band the reader is in and the two below. Each tile of
// a band is one job, which unpacks the tile on the worker if it must and converts its rows there,
// so that the page crosses memory once and the reading thread only copies converted rows.
//
// Rows converted ahead are of the image as it was when their band was handed out; when anything
// has been written since, every band is converted again from the reader's row on.
#pragma once

#include "tile_store.h"

#include <atil/row_converter.h>
#include <atil/size.h>

#include <cstdint>
#include <memory>

namespace Atil::detail {

class ConvertedBands {
public:
    static constexpr std::uint32_t Bands = 3;

    // Null when the bands cannot be allocated.
    static std::unique_ptr<ConvertedBands> make(const TileStore& store, Offset origin, Size size,
                                                const RowConverter& converter);

    // Row y of the image, converted; null when its band is not converted ahead (no tile of it
    // was ever written, no worker or job slot was free, a tile did not unpack), and the caller
    // converts the row itself.
    const std::uint8_t* row(TileStore& store, int y);
    // Settles every job still converting into the bands, which may then go.
    void settle(TileStore& store);

private:
    struct Band {
        static constexpr std::uint32_t None = UINT32_MAX;
        std::uint32_t tileRow = None;
        int firstRow = 0; // of the image
        int endRow = 0;
        std::uint32_t posted = 0; // tiles from the region's first column handed to workers
        bool whole = false;       // every tile was posted
        bool settled = false;
        std::unique_ptr<bool[]> failed; // per tile column
        std::unique_ptr<std::uint8_t[]> rows;
    };

    ConvertedBands(Offset origin, Size size, const RowConverter& converter,
                   std::uint32_t firstColumn, std::uint32_t columns, std::size_t rowBytes);

    void post(TileStore& store, Band& band, std::uint32_t tileRow);
    TileConversion tileConversion(const TileGeometry& g, Band& band, std::uint32_t i) const;
    bool blankBand(const TileStore& store, std::uint32_t tileRow) const;
    void settle(TileStore& store, Band& band);
    bool usable(TileStore& store, Band& band);

    Offset m_origin;
    Size m_size;
    const RowConverter& m_converter;
    std::uint32_t m_firstColumn;
    std::uint32_t m_columns;
    std::size_t m_rowBytes;
    std::uint64_t m_writes = 0;
    Band m_bands[Bands];
};

} // namespace Atil::detail
