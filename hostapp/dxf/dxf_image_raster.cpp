/*
 * Cuts an image placed on the page into upright pieces, working down the page one pixel row at a
 * time. For each row the spans inside the image's frame are intersected with those inside the
 * window and each clip. Piece_Maker joins equal neighbouring rows into blocks and hands every
 * finished piece to the caller's function. When pixels are given, Picture_Sampler fills each piece
 * by mapping page pixels back into the picture.
 */
#include "dxf/dxf_image_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "geometry/row_spans.h"

namespace {

// From a page pixel's centre to the picture pixel it shows.
class Picture_Sampler {
public:
    // Inverts the placement and scales the result from the drawing's pixel counts to the file's.
    // For a file 200 wide shown as 100 columns, placed at x 10 with a scale of 2 both ways, det is
    // 4 and sx is 0.5; page x 30 then maps to 30 * 1 - 10 = 20, the file's column for drawing
    // column 10. The determinant, columns and rows must not be zero, which image_pieces checks
    // beforehand.
    Picture_Sampler(const Dxf_Placed_Image& placed, const HT_Pixel_Image& pixels)
        : m_pixels(pixels) {
        const Plane_Transform& m = placed.to_target;
        const double det = m.a * m.d - m.b * m.c;
        const double sx = pixels.width / placed.image.columns / det;
        const double sy = pixels.height / placed.image.rows / det;
        m_to_picture = {m.d * sx, -m.b * sy, -m.c * sx, m.a * sy, 0, 0};
        m_to_picture.e = -(m_to_picture.a * m.e + m_to_picture.c * m.f);
        m_to_picture.f = -(m_to_picture.b * m.e + m_to_picture.d * m.f);
    }

    // The 32-bit pixel the page pixel (x, y) shows, copied to `to`.
    void sample(long x, long y, BYTE* to) const {
        const Plane_Point p = m_to_picture({static_cast<double>(x), static_cast<double>(y)});
        const long column = clamped(std::floor(p.x), m_pixels.width);
        // The picture's rows run down from its top; y runs up from its bottom.
        const long row = m_pixels.height - 1 - clamped(std::floor(p.y), m_pixels.height);
        std::memcpy(to,
                    &m_pixels.pixels[(static_cast<std::size_t>(row) * m_pixels.width +
                                      static_cast<std::size_t>(column)) *
                                     4],
                    4);
    }

private:
    // A centre on the frame's edge may round to just beyond it.
    static long clamped(double value, LONG size) {
        return static_cast<long>(std::clamp(value, 0.0, static_cast<double>(size - 1)));
    }

    const HT_Pixel_Image& m_pixels;
    Plane_Transform m_to_picture;
};

// Rows of the same columns gathered into one piece.
struct Block {
    Row_Span span;
    // The highest y of the block; its rows run down to top - rows + 1.
    long top = 0;
    long rows = 0;
};

// Expects rows from the top down without skipping any, since row() compares only the columns and
// not y, and a flush() after the last row, since the open block is otherwise never handed on.
class Piece_Maker {
public:
    Piece_Maker(const Dxf_Placed_Image& placed, const HT_Pixel_Image* pixels,
                const std::function<void(Plot_Image&&)>& take)
        : m_take(take) {
        if (pixels)
            m_sampler.emplace(placed, *pixels);
    }

    void row(long y, const std::vector<Row_Span>& spans) {
        // The limit is 1048576 pixels, so a block 1000 columns wide closes after 1048 rows and the
        // next row opens another. A single row is never split, however wide.
        const bool joins = spans.size() == 1 && m_block.rows > 0 && spans[0] == m_block.span &&
                           (m_block.rows + 1) * width(spans[0]) <= Max_Image_Block_Pixels;
        if (joins) {
            ++m_block.rows;
            return;
        }
        flush();
        if (spans.size() == 1) {
            m_block = {spans[0], y, 1};
            return;
        }
        // Several runs go out at once as pieces one row high. A row without runs emits nothing,
        // but the flush above has closed the block, so rows on either side of a gap are never
        // joined.
        for (const Row_Span& span : spans)
            piece({span, y, 1});
    }

    void flush() {
        if (m_block.rows > 0)
            piece(m_block);
        // Emptying the block makes a second flush do nothing.
        m_block = {};
    }

private:
    static long width(const Row_Span& span) { return span.last - span.first + 1; }

    void piece(const Block& block) {
        Plot_Image image;
        image.top_left = {static_cast<LONG>(block.span.first), static_cast<LONG>(block.top)};
        if (m_sampler) {
            auto pixels = std::make_shared<HT_Pixel_Image>();
            pixels->width = static_cast<LONG>(width(block.span));
            pixels->height = static_cast<LONG>(block.rows);
            pixels->pixels.resize(static_cast<std::size_t>(pixels->width) *
                                  static_cast<std::size_t>(pixels->height) * 4);
            BYTE* to = pixels->pixels.data();
            // Page rows go down in y while the piece's buffer is filled from its top row, so `to`
            // simply runs forward.
            for (long y = block.top; y > block.top - block.rows; --y)
                for (long x = block.span.first; x <= block.span.last; ++x, to += 4)
                    m_sampler->sample(x, y, to);
            image.pixels.given = std::move(pixels);
        }
        m_take(std::move(image));
    }

    // The sampler and this member only refer to the caller's objects, so a Piece_Maker must not
    // outlive the call that made it.
    const std::function<void(Plot_Image&&)>& m_take;
    std::optional<Picture_Sampler> m_sampler;
    Block m_block;
};

Plane_Path box_outline(const Plane_Box& box) {
    return {{box.low.x, box.low.y},
            {box.high.x, box.low.y},
            {box.high.x, box.high.y},
            {box.low.x, box.high.y}};
}

} // namespace

void image_pieces(const Dxf_Placed_Image& placed, const HT_Pixel_Image* pixels,
                  const Plane_Box& window, const std::function<void(Plot_Image&&)>& take) {
    const Dxf_Image& image = placed.image;
    const Plane_Transform& m = placed.to_target;
    // Written as negated comparisons so that NaN is turned away together with zero; the sampler
    // divides by these values.
    if (!(std::fabs(m.a * m.d - m.b * m.c) > 0) || !(image.columns > 0 && image.rows > 0) ||
        window.empty() || (pixels && (pixels->width <= 0 || pixels->height <= 0)))
        return;
    // The corners are in the drawing's pixel counts, which to_target expects, not in the file's.
    const Plane_Path frame = {m({0, 0}), m({image.columns, 0}), m({image.columns, image.rows}),
                              m({0, image.rows})};
    // Half a pixel round the window's outermost centres.
    Plane_Box around = window;
    // A window of 0 to 99 becomes -0.5 to 99.5, which keeps its edge centres off the outline.
    around.low = {window.low.x - 0.5, window.low.y - 0.5};
    around.high = {window.high.x + 0.5, window.high.y + 0.5};
    std::vector<Plane_Path> bounds = {frame, box_outline(around)};
    bounds.insert(bounds.end(), placed.clips.begin(), placed.clips.end());
    Plane_Box covered;
    covered.add(frame);
    const double top = std::min(covered.high.y, window.high.y);
    const double bottom = std::max(covered.low.y, window.low.y);
    Piece_Maker maker(placed, pixels, take);
    // Only whole rows between the bounds are visited: a frame from y 10.3 to 20.7 gives rows 20
    // down to 11.
    for (auto y = static_cast<long>(std::floor(top)); y >= static_cast<long>(std::ceil(bottom));
         --y) {
        std::vector<Row_Span> spans = polygon_row_spans(bounds[0], static_cast<double>(y));
        for (std::size_t k = 1; k < bounds.size() && !spans.empty(); ++k)
            spans = common_spans(spans, polygon_row_spans(bounds[k], static_cast<double>(y)));
        // Passed on even when empty, as that is what ends a block at a gap.
        maker.row(y, spans);
    }
    maker.flush();
}
