#include "raster_buffer.h"

#include <atil/image_pixel.h>
#include <atil/rgb_palette_model.h>
#include <atil/tile_size.h>

#include <new>
#include <span>

Raster_Buffer::~Raster_Buffer() {
    release();
}

void Raster_Buffer::create_indexed_image(int width, int height, const std::uint32_t* colours) {
    release();
    create(width, height, new Atil::RgbPaletteModel(std::span<const std::uint32_t>(colours, 256)));
}

void Raster_Buffer::create_image(int width, int height, int kind, int data_type) {
    release();
    // The kinds are the imaging library's pixel type codes; any other code makes an invalid image.
    create(width, height, new Atil::DataModel(static_cast<Atil::PixelType>(kind), data_type));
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
    // No image is what the caller tests for; creation itself does not report.
    m_image.reset(new (std::nothrow)
                      Atil::Image(Atil::Size(width, height), m_data_model, zero, Atil::kTiles64K));
    if (!m_image)
        return;
    m_image->setFillValue(zero);
    m_image->fill();
    m_context.reset(m_image->createContext());
}

void Raster_Buffer::release() {
    m_context.reset();
    m_image.reset();
}

void Raster_Buffer::clear() {
    if (m_image)
        m_image->fill();
}

void Raster_Buffer::write_bytes(int x, int y, int count, const std::uint8_t* bytes) {
    if (m_context && count > 0)
        m_context->putRow(y, x, count, bytes);
}
