/*
 * Draws a shared image by fetching it from its supplier in chunks, from the top rows down to the
 * bottom ones. One request record, filled by Image_Request_Plan, serves the whole image, and the
 * loop changes just its rectangles and chunk number. Each delivered block is owned by a
 * Received_Block for one pass of the loop, so it goes back to the supplier before the next
 * request. Cancelling or an unusable block ends the drawing quietly and leaves the rows drawn so
 * far on the page.
 */
#include <algorithm>
#include <cstdint>

#include "block_rows.h"
#include "drawing_action.h"
#include "image_request.h"
#include "module/error_report.h"
#include "rasterdraw.h"

namespace {

// The rows of a shared image on the page: its bottom-left pixel at page column x and at the
// renderer's row y.
struct Image_Place {
    std::int64_t x;
    std::int64_t y;
    std::int64_t width;
    std::int64_t rows;
};

// Chunks of the whole image, as a 16-bit count: one more for a last, shorter chunk.
WORD chunk_count(std::int64_t rows, std::int64_t chunk_rows) {
    // 10 rows in chunks of 4 give 2 + 1 = 3.
    return static_cast<WORD>(static_cast<WORD>(rows / chunk_rows) + (rows % chunk_rows != 0));
}

// Gives a delivered block back to the supplier, however drawing it ends.
class Received_Block {
public:
    Received_Block(HT_Image_Supplier& supplier, HT_Image_Block* block)
        : m_supplier(supplier), m_block(block) {}
    // A copy would release the same block a second time.
    Received_Block(const Received_Block&) = delete;
    Received_Block& operator=(const Received_Block&) = delete;
    ~Received_Block() {
        if (!m_block)
            return;
        // Cleared before the callback, so the supplier already sees the request as finished when
        // it gets its block back.
        m_supplier.request_outstanding = 0;
        if (m_supplier.release)
            m_supplier.release(m_block, m_supplier.user_data, m_supplier.extra);
    }

    bool usable() const {
        // A block with an error status is not drawn, but the destructor still releases it.
        return m_block && m_block->status[0] == 0 && m_block->status[1] == 0 && m_block->rows;
    }
    const BYTE* row(std::int64_t i) const {
        // The index is 64 bits wide, so the product with the stride is formed in 64 bits.
        return m_block->rows + static_cast<std::ptrdiff_t>(i * m_block->stride);
    }

private:
    HT_Image_Supplier& m_supplier;
    HT_Image_Block* m_block;
};

HT_Image_Block* request_block(HT_Image_Supplier& supplier, HT_Image_Request& record) {
    // Set before the call so that the supplier sees it during the request. A supplier without a
    // request callback yields null, which ends the drawing.
    supplier.request_outstanding = 1;
    return supplier.request ? supplier.request(&record, supplier.user_data, &supplier.extra)
                            : nullptr;
}

// Block row i holds the image row `rows_left - 1 - i` counted from the bottom.
void draw_block(RASTER_Driver& raster, const Image_Place& place, std::int64_t rows_left,
                std::int64_t count, const Received_Block& block, Block_Row_Writer& writer,
                int bits_per_pixel) {
    for (std::int64_t i = 0; i < count; ++i) {
        // Page rows count downwards while image rows count upwards. With a window height of 100, y
        // = 10 and 50 rows left, block row 0 lands on page row 41 and block row 49 on page row 90.
        const std::int64_t row = raster.m_window_height - (place.y + rows_left - 1 - i);
        // Parts of the image above or below the page are skipped, but their block rows still
        // count, so the others keep their places.
        if (row < 0 || row >= raster.m_raster.height())
            continue;
        // Raising here unwinds through the caller's Received_Block, so the block is still given
        // back.
        if (!writer.write(bits_per_pixel, {place.x, row, place.width}, block.row(i)))
            raise_report_with_text<HT_Severe_Error>(Rasterdraw_Source, Msg_Device_Initialization,
                                                    Rasterdraw_Locations::Draw_Dci_Ism_Image,
                                                    Msg_Invalid_Color_System);
    }
}

} // namespace

void raster_plotter_draw_dci_ism_image(HT_Plotter_Device_Data* device,
                                       const HT_Rendition& rendition,
                                       const HT_DCI_Point& lower_left,
                                       HT_Image_Supplier& supplier) {
    RASTER_Driver& raster = raster_of(device);
    // Both corners belong to the image, so columns 0 to 99 make a width of 100. The subtraction is
    // done in 64 bits because two LONGs could overflow.
    const Image_Place place{
        page_column(raster, lower_left.x), std::int64_t{lower_left.y} + raster.m_origin_y,
        std::int64_t{supplier.x1} - supplier.x0 + 1, std::int64_t{supplier.y1} - supplier.y0 + 1};
    raster.set_current_device(&raster);
    Image_Request_Plan plan(raster, rendition, supplier, place.width);
    const HT_Contour_Set_Data* clip = rendition.get_clip_region();
    if (clip)
        plan.set_clip(*clip);
    // Tested after the plan is built, so an empty image still advances the stamp and still raises
    // for an unknown colour system.
    if (place.width <= 0 || place.rows <= 0)
        return;
    // A row wider than a chunk still goes one row at a time.
    const std::int64_t chunk_rows =
        std::max<std::int64_t>(std::min(plan.chunk_rows(), place.rows), 1);
    HT_Image_Request& record = plan.record();
    record.chunk_count = chunk_count(place.rows, chunk_rows);
    Block_Row_Writer writer(raster.m_raster, supplier.transparent == 1 || clip);
    if (record.bits_per_pixel == 32)
        writer.make_scratch_row();

    WORD chunk_number = 1;
    for (std::int64_t rows_left = place.rows; rows_left > 0;) {
        const std::int64_t count = std::min(chunk_rows, rows_left);
        // With y0 = 0, 10 rows and chunks of 4, the requests cover rows 6 to 9, 2 to 5 and 0 to 1.
        const LONG first = saturated(std::int64_t{supplier.y0} + rows_left - count);
        const LONG last = saturated(std::int64_t{supplier.y0} + rows_left - 1);
        const LONG rectangle[4] = {supplier.x0, first, supplier.x1, last};
        std::copy(rectangle, rectangle + 4, record.rectangle);
        std::copy(rectangle, rectangle + 4, record.rectangle_again);
        // Asked before the request, while no block is held.
        if (raster.is_cancelled())
            return;
        HT_Image_Block* delivered = request_block(supplier, record);
        // Stored after the call, so during a request the record still has the number of the chunk
        // before, or 0 for the first.
        record.chunk_number = chunk_number++;
        // Takes ownership at once, so that the returns and raises below cannot lose the block.
        const Received_Block block(supplier, delivered);
        if (!block.usable())
            return;
        draw_block(raster, place, rows_left, count, block, writer, record.bits_per_pixel);
        rows_left -= count;
    }
}
