// A page image in tiled storage. Tiles are allocated only when written; a tile never written
// reads as the background, which is the initial pixel until fill() makes the fill value the new
// background and drops every tile. Raw tiles beyond the memory budget are compressed, and
// compressed ones beyond theirs go to a temporary file that disappears with the image.
//
// An image whose storage could not be set up (bad size, pixel type or tile code, or a page with
// more tiles than the tile table takes) is invalid: it opens no context or reader and fill()
// does nothing.
#pragma once

#include <atil/data_model.h>
#include <atil/image_pixel.h>
#include <atil/size.h>
#include <atil/storage_use.h>
#include <atil/tile_size.h>

#include <memory>

namespace Atil {

class ImageContext;
class RegionReader;

namespace detail {
class TileStore;
struct ImageLink;
} // namespace detail

class Image {
public:
    // The model is copied; the initial pixel gives every pixel its first value.
    Image(Size size, const DataModel* model, ImagePixel initial, TileSize tileSize);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool isValid() const { return m_store != nullptr; }
    Size size() const { return m_size; }
    // Null for an image made without a model.
    const DataModel* dataModel() const { return m_model.get(); }
    // Pixels per tile row and rows per tile; 0 x 0 for an invalid image.
    Size tileSize() const;

    // The value fill() gives the whole image; it changes no pixel by itself.
    void setFillValue(ImagePixel value);
    void fill();

    // A write context the caller deletes (before or after the image); null for an invalid image.
    ImageContext* createContext();
    // A sequential reader over the rectangle, which must lie inside the image; null otherwise.
    RegionReader* createRegionReader(Offset origin, Size size);
    RegionReader* createRegionReader() { return createRegionReader(Offset(), m_size); }

    StorageUse storageUse() const;

private:
    Size m_size;
    std::unique_ptr<DataModel> m_model;
    ImagePixel m_fillValue;
    std::unique_ptr<detail::TileStore> m_store;
    std::shared_ptr<detail::ImageLink> m_link;
};

} // namespace Atil
