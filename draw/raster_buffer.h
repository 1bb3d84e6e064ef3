// The page image of one picture and the row read-back that turns its rows into the 4-byte pixels
// (red, green, blue, 0) the printer's render module takes.
#pragma once

#include <atil/data_model.h>
#include <atil/image.h>
#include <atil/image_context.h>
#include <atil/region_reader.h>

#include <cstdint>
#include <memory>
#include <string>

#include "pending_dots.h"

class Raster_Buffer {
public:
    // Page image kinds of the plain creation form.
    enum Kind { Kind_1_Bit = 0, Kind_8_Bit = 1, Kind_32_Bit = 3 };

    Raster_Buffer() = default;
    virtual ~Raster_Buffer();
    Raster_Buffer(const Raster_Buffer&) = delete;
    Raster_Buffer& operator=(const Raster_Buffer&) = delete;

    // 256 colours as 0xAABBGGRR (red in the low byte). Whether the image and its context really
    // exist is for the caller to test.
    void create_indexed_image(int width, int height, const std::uint32_t* colours);
    void create_image(int width, int height, int kind, int data_type);
    // Safe when nothing exists. Forgets a storage failure.
    void release();
    // Back to the zero pixel of creation everywhere; nothing happens without an image.
    void clear();
    // count 8-bit pixels from x on row y; nothing outside the image is written.
    void write_bytes(int x, int y, int count, const std::uint8_t* bytes);
    // `count` pixels of row y from column x in the image's own row format (packed bits with the
    // first pixel in the most significant bit, bytes, or 4-byte pixels). Only the part inside the
    // image is written, and only that part of `bytes` is read.
    void write_row(std::int64_t x, std::int64_t y, std::int64_t count, const void* bytes);
    // Single pixels of a 1-bit, an 8-bit and a 32-bit image; nothing outside the image is
    // written.
    void write_bit(std::int64_t x, std::int64_t y, bool set);
    void write_index(std::int64_t x, std::int64_t y, std::uint8_t index);
    void write_pixel(std::int64_t x, std::int64_t y, std::uint32_t pixel);
    // The width x height pixels from (x, y) rightwards and downwards, all of one value (a bit, an
    // index or a 4-byte pixel), in one write, so that a thick dot reaches each tile it crosses
    // once instead of once per pixel. Only the part inside the image is written.
    void write_block(std::int64_t x, std::int64_t y, int width, int height, std::uint32_t value);
    // A dot of `size` x `size` pixels from (x, y): the same pixels as write_block, written once
    // the dots that follow it are no longer next to it or of its value, or before anything else
    // reaches the image (another write, a clear, the image or its context handed out). Only the
    // part inside the image is written.
    void write_dot_block(int x, int y, int size, std::uint32_t value) {
        if (m_context && y >= 0 && y < m_height && x > -size && x < m_width && size >= 1 &&
            size <= Pending_Dots::Max_Size && m_pending.add({x, y, size, value}))
            return;
        write_dot_block_elsewhere(x, y, size, value);
    }

    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= 0 && x < m_width && y >= 0 && y < m_height;
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    // Whoever reaches the image sees every dot written before.
    Atil::Image* image() const {
        write_pending_dots();
        return m_image.get();
    }
    Atil::ImageContext* context() const {
        write_pending_dots();
        return m_context.get();
    }
    // Why the imaging library could not store a write (a full disk for its temporary file, no
    // memory); empty while every write was stored. After a failure the page is incomplete and
    // takes no more writes. The pending dots are written first, so that their failure counts.
    const std::string& storage_failure() const {
        write_pending_dots();
        return m_storage_failure;
    }

private:
    void create(int width, int height, int bits_per_pixel, Atil::DataModel* model);
    // Writing pending dots may come from a const use of the image, and may fail like any write.
    template <class Write> void store(Write write) const;
    // Pending dots are part of the page as drawn: writing them changes nothing a caller can see,
    // so a const use of the image may do it.
    void write_pending_dots() const {
        if (!m_pending.empty())
            write_pending_rectangles();
    }
    void write_pending_rectangles() const;
    void write_dot_block_elsewhere(int x, int y, int size, std::uint32_t value);
    void fill(int x, int y, int width, int height, std::uint32_t value) const;

    int m_width = 0;
    int m_height = 0;
    int m_bits_per_pixel = 0;
    Atil::DataModel* m_data_model = nullptr; // alive only while an image is created
    std::unique_ptr<Atil::Image> m_image;
    mutable std::unique_ptr<Atil::ImageContext> m_context;
    mutable std::string m_storage_failure;
    mutable Pending_Dots m_pending;
};

// Reads the next row of the page straight from its tiles and writes `margin`
// white pixels, `count` converted pixels and `margin` white pixels into `output` (4 bytes each).
// bits_per_pixel is 24 for a true-colour page (4 bytes stored per pixel), 8 for an indexed page
// (through Band_Color_Table) or 1 for a bitonal page; `grey` turns true-colour pixels grey. A
// reader given a Band_Row_Converter of the same bits_per_pixel and grey flag hands the row out
// converted ahead, which is only copied. False when no row is left.
bool raster_read_band_row(Atil::RegionReader& reader, int bits_per_pixel, bool grey, int count,
                          std::uint8_t* output, int margin);
