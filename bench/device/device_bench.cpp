// The page image of a large sheet at 600 dots per inch in each colour system, empty and with
// random lines written pixel by pixel: peak resident memory against the page fully allocated,
// and every row read back as end_picture reads it for the render module (4 bytes per pixel,
// through a reader given the page's row converter) against a memcpy of the same output bytes.
// Usage: device_bench [lines [width height [case]]], where case picks the cases whose name
// contains it.
#include "child_process.h"
#include "page_measures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "device/module_state.h"
#include "draw/band_row_converter.h"
#include "draw/raster_buffer.h"

namespace {

// The two depths differ for true colour, stored in 32 bits but read as 24: stored_bits sizes the
// full page and picks the put call, read_bits goes to the row converter and the band reader.
struct Page_Case {
    const char* name;
    Raster_Buffer::Kind kind;
    int stored_bits;
    int read_bits; // as end_picture passes it to raster_read_band_row
    int lines;
};

// Filled in the child and handed back as bytes, so only plain values belong here. `created` stays
// false when the page could not be made, which lets main tell such a run from one with real
// figures.
struct Page_Figures {
    bool created;
    double full_page_mb;
    double peak_mb;
    std::uint64_t pixels_drawn;
    double draw_seconds;
    double read_seconds;
    double memcpy_seconds;
};

// Only the 8-bit page needs colours. Its palette and the global Band_Color_Table are filled with
// the same grey ramp, and this has to happen before the rows are read back.
void create_page(Raster_Buffer& page, const Page_Case& c, int width, int height) {
    if (c.kind != Raster_Buffer::Kind_8_Bit) {
        page.create_image(width, height, c.kind, 3);
        return;
    }
    std::uint32_t colours[256];
    for (int i = 0; i < 256; ++i) {
        // Multiplying by 0x010101 copies the index into the three low bytes: 0x80 gives
        // 0xFF808080. The largest index gives 0xFFFFFF, so the product never reaches the top byte.
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i) * 0x010101u;
        Band_Color_Table[i][0] = Band_Color_Table[i][1] = Band_Color_Table[i][2] = i;
    }
    page.create_indexed_image(width, height, colours);
}

// The lowest bit is forced on so that no drawn pixel ends up as zero, whatever value the line
// carries.
void put_pixel(Atil::ImageContext& context, int bits, int x, int y, std::uint32_t value) {
    if (bits == 1)
        context.put1(x, y, 1);
    else if (bits == 8)
        context.put8(x, y, static_cast<std::uint8_t>(value | 1));
    else
        context.put32(x, y, value | 1);
}

// Returns a checksum so that nothing is skipped.
std::uint32_t read_every_row(Raster_Buffer& page, int bits, int width, double& seconds) {
    // The reader belongs to this function and is deleted below. It is given the address of a local
    // converter, so the converter has to stay in scope until the last row has been read.
    Atil::RegionReader* reader = page.image()->createRegionReader();
    const Band_Row_Converter converter(bits, false);
    reader->setConverter(&converter);
    // Four bytes per pixel whatever the stored depth, so a row of 26400 pixels fills 105600 bytes
    // even on a bitonal page. The memcpy baseline uses the same row size.
    std::vector<std::uint8_t> output(4 * static_cast<std::size_t>(width));
    std::uint32_t sum = 0;
    Bench_Clock::time_point start = Bench_Clock::now();
    // The loop ends when the band reader returns false. One byte from the middle of each row goes
    // into the sum, which costs little beside the conversion itself.
    while (raster_read_band_row(*reader, bits, false, width, output.data(), 0))
        sum += output[output.size() / 2];
    seconds = secondsSince(start);
    delete reader;
    return sum;
}

Page_Figures run_case(const Page_Case& c, int width, int height) {
    Page_Figures f{};
    // Counts the stored depth, not the four bytes read back: 26400 bitonal pixels make 3300 bytes
    // per row, or about 103.9 MB over 33000 rows.
    const std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) * c.stored_bits + 7) / 8;
    f.full_page_mb =
        static_cast<double>(row_bytes * static_cast<std::uint64_t>(height)) / (1 << 20);
    Raster_Buffer page;
    create_page(page, c, width, height);
    // A missing context means that the page was not created; the figures then go back with
    // `created` still false.
    if (!page.context())
        return f;
    f.created = true;
    Bench_Clock::time_point start = Bench_Clock::now();
    f.pixels_drawn = drawRandomLines(c.lines, width, height, [&](int x, int y, std::uint32_t v) {
        put_pixel(*page.context(), c.stored_bits, x, y, v);
    });
    f.draw_seconds = secondsSince(start);
    volatile std::uint32_t sink = read_every_row(page, c.read_bits, width, f.read_seconds);
    // The peak is a high-water mark, so it is taken before the baseline runs; later, the
    // baseline's buffers could raise it. The page is released first so that the copy does not
    // compete with it for memory.
    f.peak_mb = peakResidentMB();
    page.release();
    sink = sink + memcpyEveryRow(4 * static_cast<std::size_t>(width), height, f.memcpy_seconds);
    return f;
}

} // namespace

// Prints the table headings, then runs each selected case in a child and prints its row, flushing
// after each so that progress shows during long runs.
int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 3000;
    // Both sides must be given to take effect; a lone width is ignored.
    const int width = argc > 3 ? std::atoi(argv[2]) : 26400;
    const int height = argc > 3 ? std::atoi(argv[3]) : 33000;
    const char* only = argc > 4 ? argv[4] : "";
    std::printf("page %d x %d (600 dpi sheet), rows read back as 4-byte pixels\n", width, height);
    std::printf("%-20s %9s %9s %6s %9s %7s %7s %8s %7s\n", "case", "full MB", "peak MB", "peak/",
                "pixels", "draw s", "read s", "memcpy s", "read/");
    std::printf("%-20s %9s %9s %6s %9s %7s %7s %8s %7s\n", "", "", "", "full", "drawn", "", "", "",
                "memcpy");
    const Page_Case cases[] = {
        {"indexed empty", Raster_Buffer::Kind_8_Bit, 8, 8, 0},
        {"indexed lines", Raster_Buffer::Kind_8_Bit, 8, 8, lines},
        {"true colour empty", Raster_Buffer::Kind_32_Bit, 32, 24, 0},
        {"true colour lines", Raster_Buffer::Kind_32_Bit, 32, 24, lines},
        {"bitonal empty", Raster_Buffer::Kind_1_Bit, 1, 1, 0},
        {"bitonal lines", Raster_Buffer::Kind_1_Bit, 1, 1, lines},
    };
    for (const Page_Case& c : cases) {
        if (!std::strstr(c.name, only))
            continue;
        Page_Figures f{};
        const bool ok = runInChild(
            [&](void* out) { *static_cast<Page_Figures*>(out) = run_case(c, width, height); }, &f,
            sizeof f);
        // Two different failures share one message: a child that did not deliver its figures, and
        // a page that could not be created. Either way the ratios below would have nothing to
        // divide by.
        if (!ok || !f.created) {
            std::printf("%-20s failed\n", c.name);
            continue;
        }
        std::printf("%-20s %9.1f %9.1f %6.3f %9llu %7.2f %7.3f %8.3f %7.2f\n", c.name,
                    f.full_page_mb, f.peak_mb, f.peak_mb / f.full_page_mb,
                    static_cast<unsigned long long>(f.pixels_drawn), f.draw_seconds, f.read_seconds,
                    f.memcpy_seconds, f.read_seconds / f.memcpy_seconds);
        std::fflush(stdout);
    }
    return 0;
}
