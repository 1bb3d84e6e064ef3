/*
 * Logs what arrives through the callbacks in `record`, then answers with the `row` a test has
 * filled. The request lists grow together, so entry n of each belongs to request n.
 */
#include "test_supplier.h"

Test_Supplier::Test_Supplier(LONG x0, LONG y0, LONG x1, LONG y1) {
    record.x0 = x0;
    record.y0 = y0;
    record.x1 = x1;
    record.y1 = y1;
    record.request = on_request;
    record.release = on_release;
    // The callbacks are static and reach the object only through this address, so the supplier
    // must stay in place while `record` is in use.
    record.user_data = this;
}

HT_Image_Block* Test_Supplier::on_request(HT_Image_Request* request, void* user_data, void**) {
    Test_Supplier& self = *static_cast<Test_Supplier*>(user_data);
    Request_Bytes bytes;
    std::memcpy(bytes.data(), request, bytes.size());
    self.requests.push_back(bytes);
    self.outstanding_at_request.push_back(self.record.request_outstanding);
    const std::size_t palette_bytes = request->bits_per_pixel == 8   ? 256 * 3
                                      : request->bits_per_pixel == 2 ? 4 * 3
                                      : request->bits_per_pixel == 1 ? 2 * 3
                                                                     : 0;
    self.palettes.emplace_back(request->palette, request->palette + palette_bytes);
    const std::size_t clip_values =
        request->clip_points ? 2 * static_cast<std::size_t>(request->clip_value_1) : 0;
    self.clip_points.emplace_back(request->clip_points, request->clip_points + clip_values);
    // Done after the copy above, so `requests` keeps the depth as it arrived.
    if (self.rewrite_bits)
        request->bits_per_pixel = self.rewrite_bits;
    // Refused requests are logged too: starting from 1, the first gets a block, the second null.
    if (self.blocks_left-- <= 0)
        return nullptr;
    self.m_block = HT_Image_Block{self.row.data(), 0, {self.block_status[0], self.block_status[1]}};
    return &self.m_block;
}

void Test_Supplier::on_release(HT_Image_Block*, void* user_data, void*) {
    Test_Supplier& self = *static_cast<Test_Supplier*>(user_data);
    self.outstanding_at_release.push_back(self.record.request_outstanding);
}
