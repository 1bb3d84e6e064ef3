/*
 * Encodes bytes as ASCII base-85 text in lines, closed by "~>". The input is cut into groups of
 * four bytes, each group becomes up to five digits, and every digit passes through a line writer
 * that keeps the column.
 */
#include "ascii85.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t Line_Length = 76;

class Line_Writer {
public:
    explicit Line_Writer(std::string& out) : m_out(out) {}

    void put(char c) {
        // The break comes before the next character, so a full last line gets none.
        if (m_column == Line_Length) {
            m_out += '\n';
            m_column = 0;
        }
        // The filter skips white space.
        if (m_column == 0 && c == '%') {
            // A percent sign at the start of a line could be taken for a PostScript comment. The
            // space counts as a column.
            m_out += ' ';
            ++m_column;
        }
        m_out += c;
        ++m_column;
    }

private:
    std::string& m_out;
    std::size_t m_column = 0;
};

void put_group(Line_Writer& line, const unsigned char* bytes, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | (i < count ? bytes[i] : 0u);
    // Only a full group may be shortened to "z". A final single zero byte is written "!!", which
    // keeps its length readable.
    if (count == 4 && value == 0) {
        line.put('z');
        return;
    }
    char digits[5];
    // The remainders come lowest digit first, so the array is filled from the end. The single byte
    // 0x41, padded to 0x41000000, starts with digits 20 and 75 and is written "5l".
    for (int i = 4; i >= 0; --i) {
        digits[i] = static_cast<char>('!' + value % 85);
        value /= 85;
    }
    // A final group of n bytes is written as its first n + 1 digits.
    for (std::size_t i = 0; i < count + 1; ++i)
        line.put(digits[i]);
}

} // namespace

std::string ascii85(std::span<const unsigned char> bytes) {
    std::string out;
    out.reserve(bytes.size() / 4 * 5 + bytes.size() / 4 / Line_Length * 2 + 8);
    Line_Writer line(out);
    for (std::size_t i = 0; i < bytes.size(); i += 4)
        put_group(line, bytes.data() + i, std::min<std::size_t>(4, bytes.size() - i));
    out += "~>";
    return out;
}
