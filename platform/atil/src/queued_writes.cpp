/*
 * Collects fills for a tile and later replays them into its raw bytes in order of arrival, so that
 * a later fill wins where two overlap. Adjoining fills of one value are joined as they arrive.
 */
#include "queued_writes.h"

#include "tile_row_fill.h"

namespace Atil::detail {

namespace {

template <int Bits>
void applyFills(const TileGeometry& g, std::uint8_t* tile, const std::vector<QueuedFill>& fills) {
    for (const QueuedFill& f : fills) {
        // Widened to 32 bits so that columns 0 to 65535 count as 65536.
        const std::uint32_t count = std::uint32_t{f.right} - f.left + 1;
        for (std::uint32_t row = f.top; row <= f.bottom; ++row)
            fillTileRow<Bits>(tile + (row << g.rowByteShift), f.left, count, f.value);
    }
}

} // namespace

void QueuedWrites::add(const QueuedFill& fill) {
    if (!m_fills.empty()) {
        // Only the last fill may grow: widening an earlier one would draw the new pixels beneath
        // fills that came between.
        QueuedFill& last = m_fills.back();
        if (last.value == fill.value) {
            if (last.left == fill.left && last.right == fill.right && fill.top == last.bottom + 1) {
                last.bottom = fill.bottom;
                return;
            }
            if (last.top == fill.top && last.bottom == fill.bottom && fill.left == last.right + 1) {
                last.right = fill.right;
                return;
            }
        }
    }
    m_fills.push_back(fill);
}

// The list is left as it is, so applying does not empty it.
void QueuedWrites::apply(const TileGeometry& geometry, std::uint8_t* tile) const {
    switch (geometry.bitsPerPixel) {
    case 1:
        applyFills<1>(geometry, tile, m_fills);
        break;
    case 8:
        applyFills<8>(geometry, tile, m_fills);
        break;
    default:
        applyFills<32>(geometry, tile, m_fills);
        break;
    }
}

} // namespace Atil::detail
