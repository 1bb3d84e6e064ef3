#include "raster_buffer.h"

#include <atil/image_pixel.h>
#include <atil/rgb_palette_model.h>
#include <atil/storage_error.h>
#include <atil/tile_size.h>

#include <algorithm>
#include <new>
#include <span>

Raster_Buffer::~Raster_Buffer() {
    release();
}

void Raster_Buffer::create_indexed_image(int width, int height, const std::uint32_t* colours) {
    release();
    create(width, height, 8,
           new Atil::RgbPaletteModel(std::span<const std::uint32_t>(colours, 256)));
}

void Raster_Buffer::create_image(int width, int height, int kind, int data_type) {
    release();
    // The kinds are the imaging library's pixel type codes; any other code makes an invalid image.
    const int bits_per_pixel = kind == Kind_1_Bit ? 1 : kind == Kind_8_Bit ? 8 : 32;
    create(width, height, bits_per_pixel,
           new Atil::DataModel(static_cast<Atil::PixelType>(kind), data_type));
}

void Raster_Buffer::create(int width, int height, int bits_per_pixel, Atil::DataModel* model) {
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
    m_bits_per_pixel = bits_per_pixel;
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
    m_pending.reset(width, height);
}

// Dots still pending belong to the image that goes.
void Raster_Buffer::release() {
    m_pending.forget();
    m_context.reset();
    m_image.reset();
    m_storage_failure.clear();
}

// The imaging library's failure stays inside the driver: the page keeps its cause and drops its
// write context, so that the rest of the picture draws nothing and end_picture reports it.
template <class Write> void Raster_Buffer::store(Write write) const {
    if (!m_context)
        return;
    try {
        write(*m_context);
    } catch (const Atil::StorageError& failure) {
        m_storage_failure = failure.what();
        m_context.reset();
    }
}

// The fill covers every pending dot.
void Raster_Buffer::clear() {
    m_pending.forget();
    if (m_image)
        m_image->fill();
}

void Raster_Buffer::write_bytes(int x, int y, int count, const std::uint8_t* bytes) {
    write_pending_dots();
    if (m_context && count > 0)
        store([&](Atil::ImageContext& context) { context.putRow(y, x, count, bytes); });
}

void Raster_Buffer::write_row(std::int64_t x, std::int64_t y, std::int64_t count,
                              const void* bytes) {
    write_pending_dots();
    const std::int64_t first = std::max<std::int64_t>(x, 0);
    const std::int64_t end = std::min<std::int64_t>(x + count, m_width);
    if (!m_context || !bytes || !contains(first, y) || first >= end)
        return;
    // Pixels left of the image are stepped over in whole bytes; a packed row may keep up to
    // seven of them, which the context itself skips.
    const std::int64_t skipped = first - x;
    const std::int64_t skipped_bytes = skipped * m_bits_per_pixel / 8;
    const std::int64_t kept = skipped - skipped_bytes * 8 / m_bits_per_pixel;
    store([&](Atil::ImageContext& context) {
        context.putRow(static_cast<int>(y), static_cast<int>(first - kept),
                       static_cast<int>(end - first + kept),
                       static_cast<const std::uint8_t*>(bytes) + skipped_bytes);
    });
}

void Raster_Buffer::write_bit(std::int64_t x, std::int64_t y, bool set) {
    write_pending_dots();
    if (m_context && contains(x, y))
        store([&](Atil::ImageContext& context) {
            context.put1(static_cast<int>(x), static_cast<int>(y), set ? 1 : 0);
        });
}

void Raster_Buffer::write_index(std::int64_t x, std::int64_t y, std::uint8_t index) {
    write_pending_dots();
    if (m_context && contains(x, y))
        store([&](Atil::ImageContext& context) {
            context.put8(static_cast<int>(x), static_cast<int>(y), index);
        });
}

void Raster_Buffer::write_pixel(std::int64_t x, std::int64_t y, std::uint32_t pixel) {
    write_pending_dots();
    if (m_context && contains(x, y))
        store([&](Atil::ImageContext& context) {
            context.put32(static_cast<int>(x), static_cast<int>(y), pixel);
        });
}

void Raster_Buffer::write_block(std::int64_t x, std::int64_t y, int width, int height,
                                std::uint32_t value) {
    write_pending_dots();
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t right = std::min<std::int64_t>(x + width, m_width);
    const std::int64_t bottom = std::min<std::int64_t>(y + height, m_height);
    if (!m_context || left >= right || top >= bottom)
        return;
    fill(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
         static_cast<int>(bottom - top), value);
}

// A dot that is not next to the pending ones, or one that cannot be pending.
void Raster_Buffer::write_dot_block_elsewhere(int x, int y, int size, std::uint32_t value) {
    if (!m_context || x <= -size || x >= m_width || y <= -size || y >= m_height)
        return;
    if (y < 0 || size < 1 || size > Pending_Dots::Max_Size) {
        write_block(x, y, size, size, value);
        return;
    }
    write_pending_rectangles();
    m_pending.add({x, y, size, value});
}

void Raster_Buffer::write_pending_rectangles() const {
    if (m_context)
        for (const Pending_Dots::Rectangle& r : m_pending.rectangles())
            fill(r.x, r.y, r.width, r.height, m_pending.value());
    m_pending.forget();
}

void Raster_Buffer::fill(int x, int y, int width, int height, std::uint32_t value) const {
    store([&](Atil::ImageContext& context) {
        switch (m_bits_per_pixel) {
        case 8:
            context.fill8(x, y, width, height, static_cast<std::uint8_t>(value));
            break;
        case 32:
            context.fill32(x, y, width, height, value);
            break;
        default:
            context.fill1(x, y, width, height, value != 0);
            break;
        }
    });
}
