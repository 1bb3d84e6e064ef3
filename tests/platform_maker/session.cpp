/*
 * Plays the driver's part towards the render module. Session passes the test's records to the
 * exports, fills a pixel buffer for a band and keeps the handle that InitJob returns. What the
 * module writes comes back through output_callback() into Streams under the context number, and
 * measured() compares the stream's length before and after a call. Streams and the callback's
 * answer are global, so they outlast a session and are shared by all of them.
 */
#include "session.h"

#include <gtest/gtest.h>

std::map<std::uint32_t, std::string> Streams;
std::int32_t Callback_Answer = 1;

std::int32_t output_callback(std::uint32_t context, const void* bytes, std::uint32_t count) {
    Streams[context].append(static_cast<const char*>(bytes), count);
    return Callback_Answer;
}

// The casts wrap modulo 256: pixel (100, 0) has red 300 - 256 = 44, green 0 and blue 155.
Rgb page_pixel(int x, int y) {
    return {static_cast<unsigned char>(x * 3 + y), static_cast<unsigned char>(y * 2),
            static_cast<unsigned char>(255 - x)};
}

// Right and bottom are exclusive. Top 64 with 64 rows of width 90 gives the source {0, 0, 90, 64},
// the page {0, 64, 90, 128} and a stride of 360 bytes.
Band_Call::Band_Call(int top, int rows, int width)
    : source{0, 0, width, rows}, page{0, top, width, top + rows},
      stride(static_cast<std::uint32_t>(width) * 4) {}

// The context is read once from offset 20, so a later change to that word would separate the
// session from its stream. Module and records are held by reference and must outlive it.
Session::Session(const Render_Module& module, Job_Records& records)
    : module(module), records(records), m_context(records.module_paths.u32(20)) {}

template <typename Call> std::int32_t Session::measured(Call&& call) {
    const std::size_t before = stream().size();
    const std::int32_t result = call();
    m_last_output = stream().size() - before;
    return result;
}

std::int32_t Session::init_job() {
    return measured([&] {
        return module.init_job(&handle, records.job_settings.data(), records.module_paths.data());
    });
}

std::int32_t Session::init_page() {
    return measured([&] { return module.init_page(handle, records.page_settings.data()); });
}

// The buffer holds the call's source rows at its stride, filled from the page pattern at the
// rows the call places them.
std::int32_t Session::band(const Band_Call& call) {
    // Sized by the source's bottom edge, not its height, since rows are placed from the buffer's
    // start; at least one row keeps the buffer from being empty. The 256 extra bytes leave room
    // for a last row reaching up to 64 pixels beyond the stride.
    const std::size_t rows = static_cast<std::size_t>(std::max(call.source[3], 1));
    m_buffer.assign(rows * call.stride + 4 * 64, 0);
    for (int y = 0; y < call.source[3] - call.source[1]; ++y) {
        for (int x = 0; x < call.source[2] - call.source[0]; ++x) {
            const Rgb pixel = page_pixel(call.page[0] + x, call.page[1] + y);
            unsigned char* at = m_buffer.data() + std::size_t(call.source[1] + y) * call.stride +
                                4 * std::size_t(call.source[0] + x);
            at[0] = pixel.red;
            at[1] = pixel.green;
            at[2] = pixel.blue;
            at[3] = 0;
        }
    }
    // The address is passed as a 32-bit word, which is whole only where it fits in 32 bits. The
    // buffer is a member, so it stays in place until the next band.
    const std::uint32_t buffer[2] = {
        call.stride, call.null_buffer ? 0u
                                      : static_cast<std::uint32_t>(
                                            reinterpret_cast<std::uintptr_t>(m_buffer.data()))};
    return measured([&] {
        return module.band_out(handle, call.source.data(), buffer, call.reserved, call.page.data(),
                               call.zeros.data());
    });
}

std::int32_t Session::terminate_page(std::uint32_t abandoned) {
    // Changes the caller's record, and the value stays there after the call.
    records.page_end.put32(4, abandoned);
    return measured([&] { return module.terminate_page_ex(handle, records.page_end.data()); });
}

std::int32_t Session::destroy() {
    return measured([&] { return module.destroy_job(handle); });
}

// A failed ASSERT leaves only this function; the calling test runs on.
void Session::open() {
    ASSERT_EQ(init_job(), 0);
    ASSERT_EQ(init_page(), 0);
}

// 130 rows go out as bands at 0, 64 and 128 with 64, 64 and 2 rows; 0 rows send nothing.
void Session::send_rows(int rows) {
    for (int top = 0; top < rows; top += 64)
        ASSERT_EQ(band(top, std::min(64, rows - top)), 0) << "band at row " << top;
}
