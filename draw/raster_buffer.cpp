#include "raster_buffer.h"

#include <atil/image_pixel.h>
#include <atil/rgb_palette_model.h>
#include <atil/tile_size.h>

#include <span>

namespace {

Atil::PixelType pixel_type_of_kind(int kind) {
    switch (kind) {
    case Raster_Buffer::Kind_1_Bit:
        return Atil::PixelType::k1Bit;
    case Raster_Buffer::Kind_8_Bit:
        return Atil::PixelType::k8Bit;
    default:
        return Atil::PixelType::k32Bit;
    }
}

} // namespace

Raster_Buffer::~Raster_Buffer() {
    release();
}

void Raster_Buffer::create_indexed_image(int width, int height, const std::uint32_t* colours) {
    release();
    create(width, height, new Atil::RgbPaletteModel(std::span<const std::uint32_t>(colours, 256)));
}

void Raster_Buffer::create_image(int width, int height, int kind, int data_type) {
    release();
    create(width, height, new Atil::DataModel(pixel_type_of_kind(kind), data_type));
}

void Raster_Buffer::create(int width, int height, Atil::DataModel* model) {
    // The image keeps its own copy of the model; ours goes when creation ends, however it ends.
    struct Transient_Model {
        Atil::DataModel*& model;
        ~Transient_Model() {
            delete model;
            model = nullptr;
        }
    } transient{m_data_model = model};
    m_width = width;
    m_height = height;
    Atil::ImagePixel zero(model->pixelType());
    zero.setToZero();
    m_image = std::make_unique<Atil::Image>(Atil::Size(width, height), m_data_model, zero,
                                            Atil::kTiles64K);
    m_image->setFillValue(zero);
    m_image->fill();
    m_context.reset(m_image->createContext());
}

void Raster_Buffer::release() {
    m_context.reset();
    m_image.reset();
}

void Raster_Buffer::write_bytes(int x, int y, int count, const std::uint8_t* bytes) {
    if (m_context && count > 0)
        m_context->putRow(y, x, count, bytes);
}
