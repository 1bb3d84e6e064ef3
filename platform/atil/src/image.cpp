/*
 * Ties a tile store to a pixel model and hands out contexts and readers that reach the store
 * through a shared link. An image whose model, geometry or store could not be made has no store,
 * and its methods then do nothing or return null or default values. The destructor clears the
 * link, so that contexts and readers left over see the store is gone.
 */
#include <atil/image.h>

#include "image_link.h"
#include "pixel_value.h"
#include "tile_store.h"

#include <atil/image_context.h>
#include <atil/memory_budget.h>
#include <atil/region_reader.h>

#include <new>

namespace Atil {

Image::Image(Size size, const DataModel* model, ImagePixel initial, TileSize tileSize)
    : m_size(size), m_model(model ? model->clone() : nullptr), m_fillValue(initial) {
    if (!m_model)
        return;
    int bits = m_model->bitsPerPixel();
    std::optional<detail::TileGeometry> geometry = detail::tileGeometry(size, bits, tileSize);
    if (!geometry)
        return;
    try {
        m_store = std::make_unique<detail::TileStore>(
            *geometry, detail::pixelValue(initial.value(), bits), memoryBudget());
        m_link = std::make_shared<detail::ImageLink>(detail::ImageLink{m_store.get()});
    } catch (const std::bad_alloc&) {
        // The link's allocation can fail after the store's; dropping the store keeps the two
        // present or absent together, so testing m_store is enough elsewhere.
        m_store.reset();
    }
}

Image::~Image() {
    if (m_link)
        m_link->store = nullptr;
}

Size Image::tileSize() const {
    if (!m_store)
        return Size();
    const detail::TileGeometry& g = m_store->geometry();
    return Size(1 << g.columnShift, 1 << g.rowShift);
}

void Image::setFillValue(ImagePixel value) {
    m_fillValue = value;
}

void Image::fill() {
    if (m_store)
        m_store->dropAll(detail::pixelValue(m_fillValue.value(), m_model->bitsPerPixel()));
}

ImageContext* Image::createContext() {
    if (!m_store)
        return nullptr;
    return new ImageContext(m_link);
}

RegionReader* Image::createRegionReader(Offset origin, Size size) {
    // The far edges are summed in 64 bits, as an origin near INT_MAX plus a size would overflow an
    // int.
    if (!m_store || origin.x < 0 || origin.y < 0 || size.width <= 0 || size.height <= 0 ||
        static_cast<std::int64_t>(origin.x) + size.width > m_size.width ||
        static_cast<std::int64_t>(origin.y) + size.height > m_size.height)
        return nullptr;
    // Rounded up to whole bytes: 10 one-bit pixels take (10 + 7) / 8 = 2 bytes.
    std::uint64_t bits = static_cast<std::uint64_t>(size.width) * m_model->bitsPerPixel();
    return new RegionReader(m_link, origin, size, static_cast<std::size_t>((bits + 7) / 8));
}

StorageUse Image::storageUse() const {
    return m_store ? m_store->use() : StorageUse();
}

} // namespace Atil
