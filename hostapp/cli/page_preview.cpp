/*
 * Makes a PNG of a plot file's first page, at a resolution no finer than the plot's. The whole
 * stream is read into memory; page_of takes the page's size and resolutions from it, and add_bands
 * unpacks each band from base-85 and zlib and passes its rows to Averaged_Page. That class sums
 * the dots below one row of pixels and stores their averages once another row begins, so rows must
 * come in order and a last flush must follow. write_png then writes the finished pixels.
 */
#include "cli/page_preview.h"

#include <png.h>
#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "input/wrong_input_error.h"

namespace {

// The render module's words for the page and its bands (its document prolog).
constexpr std::string_view Paper_Comment = "%%HiResBoundingBox: 0 0 ";
constexpr std::string_view Dot_Scale = " div scale\n";
constexpr std::string_view Band_Word = " OrvanBand\n";
constexpr std::string_view Page_End = "showpage\n";

struct Page {
    long x_dpi = 0;
    long y_dpi = 0;
    long width = 0; // dots
    long length = 0;
};

std::runtime_error no_page(const std::string& stream, const std::string& what) {
    return std::runtime_error("the preview found no page in " + stream + ": " + what);
}

Page page_of(std::string_view text, const std::string& stream) {
    Page page;
    double width_points = 0;
    double length_points = 0;
    const std::size_t paper = text.find(Paper_Comment);
    const std::size_t scale = text.find(Dot_Scale);
    if (paper == std::string_view::npos || scale == std::string_view::npos)
        throw no_page(stream, "it is no printer stream of the render module");
    // The number text starts right after the comment's two zeros; 64 characters are plenty for
    // width and length.
    std::istringstream(std::string(text.substr(paper + Paper_Comment.size(), 64))) >>
        width_points >> length_points;
    // "72 X div 72 Y div scale"
    const std::size_t line = text.rfind('\n', scale) + 1;
    std::string word;
    std::istringstream dots(std::string(text.substr(line, scale - line)));
    // `word` swallows "72", "div" and "72", so that only the two resolutions are kept.
    dots >> word >> page.x_dpi >> word >> word >> page.y_dpi;
    // A number that could not be read leaves a 0 behind and is caught here. The negated
    // comparisons refuse a NaN as well.
    if (page.x_dpi <= 0 || page.y_dpi <= 0 || !(width_points > 0) || !(length_points > 0))
        throw no_page(stream, "its page has no size");
    // A point is 1/72 inch: 612 points at 600 dpi are 612 * 600 / 72 = 5100 dots.
    page.width = std::lround(width_points * page.x_dpi / 72);
    page.length = std::lround(length_points * page.y_dpi / 72);
    return page;
}

// ASCII base-85 up to its end mark "~>", white space skipped.
std::vector<unsigned char> ascii85_bytes(std::string_view text, std::size_t& at) {
    std::vector<unsigned char> bytes;
    std::uint32_t value = 0;
    int digits = 0;
    // `at` is the caller's position and is left on the "~", or at the end of the text if there is
    // none.
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '~')
            break;
        // "z" is short for four zero bytes and counts only between groups.
        if (c == 'z' && digits == 0) {
            bytes.insert(bytes.end(), 4, 0);
        } else if (c >= '!' && c <= 'u') {
            value = value * 85 + static_cast<std::uint32_t>(c - '!');
            // Five digits make one 32-bit number, written out with its highest byte first.
            if (++digits == 5) {
                for (int shift = 24; shift >= 0; shift -= 8)
                    bytes.push_back(static_cast<unsigned char>(value >> shift));
                value = 0;
                digits = 0;
            }
        }
    }
    // A final group of n + 1 digits holds n bytes: the missing digits count as the highest.
    if (digits > 1) {
        // Filling with 84, the highest digit, makes up for the cut-off low part. "rr" is 81 * 85 +
        // 81 = 6966, and after three fills 4278608874, whose top byte is 255; fills of 0 would
        // give 254.
        for (int i = digits; i < 5; ++i)
            value = value * 85 + 84;
        for (int i = 0; i < digits - 1; ++i)
            bytes.push_back(static_cast<unsigned char>(value >> (24 - 8 * i)));
    }
    return bytes;
}

// The pixels `dots` make at `dpi`, rounded as a PostScript device sizes its page.
long pixels_across(long dots, long dpi, long dots_dpi) {
    // Adding half the divisor rounds to the nearest: 4960 dots of 600 dpi at 72 dpi are 595.2
    // pixels, hence 595.
    return (dots * dpi + dots_dpi / 2) / dots_dpi;
}

// The output pixels' sums of the dots they cover, one row of pixels at a time: bands come from
// the top of the page down, so a row is done once a band starts below it.
class Averaged_Page {
public:
    Averaged_Page(const Page& page, int dpi)
        : m_page(page), m_dpi(dpi), m_width(pixels_across(page.width, dpi, page.x_dpi)),
          m_height(pixels_across(page.length, dpi, page.y_dpi)),
          m_pixels(static_cast<std::size_t>(m_width * m_height * 3), 255) {
        // Counts how many dots of the paper fall into each pixel column, since the number varies
        // where the resolutions do not divide evenly. Dots past the last column, left over by
        // rounding the width down, are not counted.
        for (long x = 0; x < page.width; ++x)
            if (const long column = pixel_x(x); column < m_width)
                ++m_columns_dots[static_cast<std::size_t>(column)];
    }

    long width() const { return m_width; }
    long height() const { return m_height; }
    const std::vector<unsigned char>& pixels() const { return m_pixels; }

    // One row of the band's samples (red, green, blue) at `left` on paper row `y`.
    void add_row(long y, long left, const unsigned char* samples, long count) {
        // At 72 dpi from 600, paper row 8 falls into pixel row 0 (576 / 600) and row 9 into row 1
        // (648 / 600). A negative y needs its own test, because the division rounds towards zero
        // and would put -1 into row 0.
        const long row = y * m_dpi / m_page.y_dpi;
        if (row >= m_height || y < 0)
            return;
        // Flushing starts the sums afresh, so coming back to an earlier pixel row would overwrite
        // its averages.
        if (row != m_row)
            flush();
        m_row = row;
        for (long i = 0; i < count; ++i) {
            const long x = left + i;
            // The part of a band beyond the paper is cut off. x < 0 is tested before pixel_x for
            // the same reason as y above.
            if (x < 0 || x >= m_page.width || pixel_x(x) >= m_width)
                continue;
            const std::size_t at = static_cast<std::size_t>(pixel_x(x));
            for (int c = 0; c < 3; ++c)
                m_sums[at * 3 + static_cast<std::size_t>(c)] += samples[i * 3 + c];
            ++m_counts[at];
        }
    }

    // The pixels of the row being summed: the dots no band covered are paper white.
    void flush() {
        if (m_row < 0)
            return;
        const long rows_dots = dots_of_row(m_row);
        for (long x = 0; x < m_width; ++x) {
            const std::size_t at = static_cast<std::size_t>(x);
            const std::uint64_t area = std::uint64_t(m_columns_dots[at]) * std::uint64_t(rows_dots);
            if (area == 0)
                continue;
            // Counts on no dot being covered twice, so that m_counts stays within the area. With 4
            // dots, one of them black and three uncovered, the average is (0 + 765 + 2) / 4 = 191.
            const std::uint64_t paper = (area - m_counts[at]) * 255;
            for (std::size_t c = 0; c < 3; ++c)
                m_pixels[(static_cast<std::size_t>(m_row * m_width) + at) * 3 + c] =
                    static_cast<unsigned char>((m_sums[at * 3 + c] + paper + area / 2) / area);
        }
        std::fill(m_sums.begin(), m_sums.end(), 0);
        std::fill(m_counts.begin(), m_counts.end(), 0);
        // Marks that no row is being summed, which makes a second flush do nothing.
        m_row = -1;
    }

private:
    long pixel_x(long x) const { return x * m_dpi / m_page.x_dpi; }
    long dots_of_row(long row) const {
        long dots = 0;
        // The first dot row tried may still belong to the pixel row before, as the division rounds
        // down: for row 1 at 72 from 600 dpi it starts at 8, skips it, and counts 9 to 16, which
        // makes 8.
        for (long y = row * m_page.y_dpi / m_dpi; y < m_page.length; ++y) {
            const long of = y * m_dpi / m_page.y_dpi;
            if (of > row)
                break;
            dots += of == row;
        }
        return dots;
    }

    // The order of the members matters: they are initialised as declared, and the vectors take
    // their sizes from m_width and m_height.
    Page m_page;
    long m_dpi;
    long m_width;
    long m_height;
    std::vector<unsigned char> m_pixels;
    std::vector<std::uint32_t> m_columns_dots = std::vector<std::uint32_t>(std::size_t(m_width));
    std::vector<std::uint64_t> m_sums = std::vector<std::uint64_t>(std::size_t(m_width) * 3);
    std::vector<std::uint64_t> m_counts = std::vector<std::uint64_t>(std::size_t(m_width));
    long m_row = -1;
};

// "x y width rows OrvanBand": the band fills width x rows dots from (x, y) up, in PostScript's
// dots from the paper's lower-left corner; its first row is at the top.
void add_bands(std::string_view text, const Page& page, Averaged_Page& averaged,
               const std::string& stream) {
    // Stops at the first page's end, or at the end of the text where there is no such mark.
    const std::size_t end = std::min(text.find(Page_End), text.size());
    for (std::size_t word = text.find(Band_Word); word < end;
         word = text.find(Band_Word, word + 1)) {
        // The band's numbers stand before the word on the same line, so the line's start is sought
        // backwards.
        const std::size_t line = text.rfind('\n', word) + 1;
        long x = 0, y = 0, width = 0, rows = 0;
        std::istringstream(std::string(text.substr(line, word - line))) >> x >> y >> width >> rows;
        std::size_t at = word + Band_Word.size();
        const std::vector<unsigned char> packed = ascii85_bytes(text, at);
        // uncompress takes the room available in `size` and puts the length it wrote there, so
        // comparing it afterwards also catches a band that unpacks to too little.
        uLongf size = static_cast<uLongf>(width * rows * 3);
        std::vector<unsigned char> samples(size);
        if (width <= 0 || rows <= 0 ||
            uncompress(samples.data(), &size, packed.data(), static_cast<uLong>(packed.size())) !=
                Z_OK ||
            size != samples.size())
            throw no_page(stream, "a band's samples are cut or damaged");
        // Turns the distance from the paper's bottom into one from its top: on 6600 dots, a band
        // of 200 rows at y 6400 begins at 6600 - 6400 - 200 = 0.
        const long top = page.length - y - rows;
        for (long row = 0; row < rows; ++row)
            averaged.add_row(top + row, x, samples.data() + row * width * 3, width);
    }
    // No further row follows to push out the last sums, so without this the last pixel row touched
    // would stay white.
    averaged.flush();
}

void write_png(const std::string& png, const Averaged_Page& page) {
    // libpng's simplified interface needs the structure zeroed and its version set before use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(page.width());
    image.height = static_cast<png_uint_32>(page.height());
    image.format = PNG_FORMAT_RGB;
    // The first 0 asks for no conversion to 8 bits, and the second, the row stride, means rows
    // packed without gaps, as m_pixels holds them.
    if (!png_image_write_to_file(&image, png.c_str(), 0, page.pixels().data(), 0, nullptr)) {
        const std::string reason = image.message;
        png_image_free(&image);
        throw std::runtime_error("the preview " + png + " could not be written: " + reason);
    }
}

} // namespace

void write_page_preview(const std::string& stream, const std::string& png, int dpi) {
    std::ifstream file(stream, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!file.eof() && !file)
        throw std::runtime_error("the preview could not read the plot file " + stream);
    const Page page = page_of(text, stream);
    // Each pixel needs at least one dot to average; a finer picture would have pixels without any.
    if (dpi > page.x_dpi || dpi > page.y_dpi)
        throw Wrong_Input_Error("--preview-dpi " + std::to_string(dpi) +
                                " is finer than the "
                                "plot's " +
                                std::to_string(page.x_dpi) + " dpi");
    // Checked before Averaged_Page takes its memory. Letter paper at 100 dpi makes 850 x 1100 =
    // 935000 pixels.
    const long long pixels = static_cast<long long>(pixels_across(page.width, dpi, page.x_dpi)) *
                             pixels_across(page.length, dpi, page.y_dpi);
    if (pixels > Max_Preview_Pixels)
        throw Wrong_Input_Error("--preview-dpi " + std::to_string(dpi) + " makes a picture of " +
                                std::to_string(pixels) + " pixels, more than the " +
                                std::to_string(Max_Preview_Pixels) +
                                " a preview takes; give a lower --preview-dpi");
    Averaged_Page averaged(page, dpi);
    add_bands(text, page, averaged, stream);
    write_png(png, averaged);
}
