/*
 * Turns the content of a pen table into an array of pens indexed by colour 1 to 255, whichever of
 * the two forms it comes in. The leading bytes choose the path: binary content is checked against
 * its header, inflated, gathered block by block into maps and only then converted, while plain
 * text is converted line by line. Both paths share the strict number parsing and the conversion of
 * millimetres to hundredths. Anything malformed ends in a Wrong_Input_Error, so a caller gets a
 * whole table or none.
 */
#include "dxf/dxf_pen_table.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <vector>

#include "input/quoted_input.h"
#include "input/regular_file.h"
#include "input/trimmed.h"
#include "input/wrong_input_error.h"

namespace {

// What every binary plot style file starts with; a colour-dependent table goes on with this.
constexpr std::string_view Binary_Signature = "PIAFILEVERSION_2.0,";
// These are 48 bytes, so the three header numbers start at bytes 48, 52 and 56 and the compressed
// text at byte 60. The CR LF is part of the comparison, so the content must arrive without newline
// translation.
constexpr std::string_view Ctb_Header = "PIAFILEVERSION_2.0,CTBVER1,compress\r\npmzlibcodec";
// After the header: the compressed text's Adler-32 checksum, the text's length and the
// compressed length, 32 bits each, least significant byte first.
constexpr std::size_t Ctb_Text_Offset = Ctb_Header.size() + 12;
constexpr int Ctb_Pens = 255;
// A pen's colour that is the entity's own, without and with the colour-type byte; as 32 bits,
// whether the file writes them signed or unsigned.
constexpr std::uint32_t Ctb_Object_Color = 0xFFFFFFFF;
constexpr std::uint32_t Ctb_Object_Color_Typed = 0xC3FFFFFF;
constexpr int Hundredths_Per_Millimetre = 100;
constexpr double Max_Weight_Millimetres = 10;

// The caller must have checked that four bytes exist at `at`. The bytes are taken from the last to
// the first: 10 01 00 00 (hexadecimal) gives 0x110, or 272.
std::uint32_t little_endian(const std::string& content, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(content[at + i]);
    return value;
}

// True only if the whole text is a number: "12x", an empty text or a leading space or plus sign
// fail. On trailing characters `value` has already been changed, so use it only after a true
// result.
template <typename Number> bool number_of(const std::string& text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Hundredths of a millimetre from text in millimetres, "0.25" giving 25; nothing for text that is
// no number or is outside 0 to 10.
std::optional<int> weight_of(const std::string& text) {
    double millimetres = 0;
    // from_chars also reads "nan", which the negated comparison rejects; "inf" fails the upper
    // limit.
    if (!number_of(text, millimetres) || !(millimetres >= 0) ||
        millimetres > Max_Weight_Millimetres)
        return std::nullopt;
    // Rounded rather than cut, since a product such as 0.29 * 100 can fall just below the whole
    // number.
    return static_cast<int>(std::lround(millimetres * Hundredths_Per_Millimetre));
}

// Reads one table and is then done: the maps and the line counter are filled along the way and not
// reset for a second read.
class Ctb_Reader {
public:
    explicit Ctb_Reader(const std::string& name) : m_name(name) {}

    Dxf_Pen_Table read(const std::string& content) {
        const std::string text = inflated(content);
        std::vector<std::string> blocks;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Blank lines count too, so that the number in a message matches the inflated text.
            ++m_line;
            line = trimmed(line);
            if (line.empty())
                continue;
            // The names of the open blocks form a stack: "plot_style{" and then "0{" leave
            // {"plot_style", "0"}, which tells value() where a line belongs.
            if (line.back() == '{')
                blocks.emplace_back(trimmed(std::string_view(line).substr(0, line.size() - 1)));
            else if (line == "}") {
                if (blocks.empty())
                    fail("a \"}\" closes no block");
                blocks.pop_back();
            } else
                value(blocks, line);
        }
        if (!blocks.empty())
            fail("the block \"" + blocks.back() + "{\" is not closed");
        // Converted only at the end, because pens refer to line weights by index and the two
        // blocks may come in either order.
        return table();
    }

private:
    // The line is named only while the text is being parsed; m_line is 0 during inflating and
    // again in table().
    [[noreturn]] void fail(const std::string& problem) const {
        throw Wrong_Input_Error(
            m_name + ": " + problem +
            (m_line > 0 ? " (line " + std::to_string(m_line) + " of the table's text)" : ""));
    }

    std::string inflated(const std::string& content) const {
        // The size check comes first: it keeps the header reads inside the content and the
        // subtractions below from wrapping around.
        if (content.size() < Ctb_Text_Offset ||
            content.compare(0, Ctb_Header.size(), Ctb_Header) != 0)
            fail("a plot style file that is no compressed colour-dependent table (.ctb); a named "
                 "plot style table (.stb) is not read");
        const std::uint32_t checksum = little_endian(content, Ctb_Header.size());
        const std::uint32_t text_length = little_endian(content, Ctb_Header.size() + 4);
        const std::uint32_t compressed_length = little_endian(content, Ctb_Header.size() + 8);
        if (compressed_length != content.size() - Ctb_Text_Offset)
            fail("the header gives " + std::to_string(compressed_length) +
                 " compressed bytes, the file holds " +
                 std::to_string(content.size() - Ctb_Text_Offset));
        const auto* compressed = reinterpret_cast<const Bytef*>(content.data() + Ctb_Text_Offset);
        // The inner call with a null buffer returns the checksum's starting value. The length was
        // matched to the content above, so this reads exactly to its end.
        if (adler32(adler32(0, nullptr, 0), compressed, compressed_length) != checksum)
            fail("the checksum of the compressed text does not match its header");
        // Checked before the allocation, so a wrong header cannot ask for gigabytes.
        if (text_length > Max_Pen_Table_Bytes)
            fail("the header gives a text of " + std::to_string(text_length) +
                 " bytes, more than the " + std::to_string(Max_Pen_Table_Bytes) +
                 " of a pen table");
        std::string text(text_length, '\0');
        // Goes in as the room in the buffer and comes out as the bytes written. A longer text
        // makes uncompress fail, a shorter one returns Z_OK, hence the separate comparison.
        uLongf length = text_length;
        const int result = uncompress(reinterpret_cast<Bytef*>(text.data()), &length, compressed,
                                      compressed_length);
        if (result != Z_OK || length != text_length)
            fail("the compressed text does not inflate to the " + std::to_string(text_length) +
                 " bytes its header gives (zlib: " +
                 (result == Z_OK ? std::string("fewer bytes") : std::string(zError(result))) + ")");
        // The text ends with a NUL.
        while (!text.empty() && text.back() == '\0')
            text.pop_back();
        return text;
    }

    // Keeps the fields of pens and the listed weights; lines in other blocks need only contain a
    // "=". The split is at the first "=", so a value may contain more of them, and a repeated key
    // keeps its last value.
    void value(const std::vector<std::string>& blocks, const std::string& line) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            fail("the line " + quoted_input(line) + " is no NAME=VALUE");
        const std::string key(trimmed(std::string_view(line).substr(0, equals)));
        const std::string value(trimmed(std::string_view(line).substr(equals + 1)));
        if (blocks.size() == 2 && blocks[0] == "plot_style") {
            int pen = 0;
            if (!number_of(blocks[1], pen) || pen < 0 || pen >= Ctb_Pens)
                fail("the pen " + quoted_input(blocks[1]) + " is none of 0 to 254");
            m_pens[pen][key] = value;
        } else if (blocks.size() == 1 && blocks[0] == "custom_lineweight_table") {
            int index = 0;
            const std::optional<int> weight = weight_of(value);
            if (!number_of(key, index) || index < 0 || !weight)
                fail("the line weight " + quoted_input(line) +
                     " is no INDEX=MILLIMETRES (0 to 10 mm)");
            m_weights[index] = *weight;
        }
    }

    const std::string& field(int pen, const std::map<std::string, std::string>& fields,
                             const std::string& key) const {
        const auto found = fields.find(key);
        if (found == fields.end())
            fail("the pen " + std::to_string(pen) + " has no " + key);
        return found->second;
    }

    // Colours come signed or unsigned, as the 32 bits they are.
    long long whole(int pen, const std::map<std::string, std::string>& fields,
                    const std::string& key) const {
        long long value = 0;
        if (!number_of(field(pen, fields, key), value))
            fail("the pen " + std::to_string(pen) + " has " + key + "=" +
                 quoted_input(field(pen, fields, key)) + ", no whole number");
        return value;
    }

    Dxf_Pen_Table table() {
        // Problems from here on concern the table as a whole, so fail() must not name the last
        // line read.
        m_line = 0;
        Dxf_Pen_Table pens{};
        for (int pen = 0; pen < Ctb_Pens; ++pen) {
            const auto found = m_pens.find(pen);
            if (found == m_pens.end())
                fail("the pen " + std::to_string(pen) + " (colour " + std::to_string(pen + 1) +
                     ") is missing; a table has 255");
            const std::map<std::string, std::string>& fields = found->second;
            // The file counts pens from 0, the result by colour: pen 0 is colour 1 and pen 254
            // colour 255. Entry 0 keeps its default.
            Dxf_Pen& to = pens[static_cast<std::size_t>(pen + 1)];
            // "mode_color" wins where a pen has it; "color" is required only without it.
            const long long color =
                whole(pen, fields, fields.count("mode_color") ? "mode_color" : "color");
            // Reduced modulo 2^32, so -1 and 4294967295 both become 0xFFFFFFFF, and -1006632961
            // becomes 0xC3FFFFFF. The mask below then drops the type byte: 0xC3FF0000 gives
            // 0xFF0000.
            const auto bits = static_cast<std::uint32_t>(color);
            if (bits != Ctb_Object_Color && bits != Ctb_Object_Color_Typed)
                to.color = bits & 0xFFFFFF;
            const long long screen = whole(pen, fields, "screen");
            if (screen < 0 || screen > 100)
                fail("the pen " + std::to_string(pen) + " has screen=" + std::to_string(screen) +
                     ", not 0 to 100");
            to.screening = static_cast<int>(screen);
            const long long weight = whole(pen, fields, "lineweight");
            const auto listed = m_weights.find(weight);
            if (listed == m_weights.end())
                fail("the pen " + std::to_string(pen) + " has lineweight=" +
                     std::to_string(weight) + ", which custom_lineweight_table does not list");
            // The table's weight 0 is the entity's own.
            if (listed->second > 0)
                to.line_weight = listed->second;
        }
        return pens;
    }

    // A reference, so the name must outlive the reader.
    const std::string& m_name;
    int m_line = 0;
    // By pen number from 0, then by field name, with the values still as text.
    std::map<int, std::map<std::string, std::string>> m_pens;
    std::map<long long, int> m_weights;
};

// "INDEX|LOW-HIGH COLOR SCREENING WEIGHT" lines; later lines win over earlier ones.
Dxf_Pen_Table read_text_table(const std::string& content, const std::string& name) {
    // Colours that no line names keep this default pen; unlike the binary form, a text table need
    // not be complete.
    Dxf_Pen_Table pens{};
    std::istringstream lines(content);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        const auto fail = [&](const std::string& problem) {
            throw Wrong_Input_Error(name + ":" + std::to_string(number) + ": " + problem);
        };
        // A "#" starts a comment anywhere in the line, so colours are written without one. With no
        // "#", find gives npos and the whole line stays.
        line = trimmed(std::string_view(line).substr(0, line.find('#')));
        if (line.empty())
            continue;
        std::istringstream words(line);
        std::string indexes, color, screening, weight, extra;
        // Exactly four words: a fifth that can be read is an error too.
        if (!(words >> indexes >> color >> screening >> weight) || (words >> extra))
            fail("a pen is INDEX (or LOW-HIGH) COLOR SCREENING WEIGHT, not " + quoted_input(line));
        const std::size_t dash = indexes.find('-');
        int low = 0, high = 0;
        // "10-20" gives 10 and 20. Without a dash both calls read the whole word, so "7" gives 7
        // and 7. "-5" and "5-" leave one side empty and fail.
        if (!number_of(indexes.substr(0, dash), low) ||
            !number_of(dash == std::string::npos ? indexes.substr(0, dash)
                                                 : indexes.substr(dash + 1),
                       high) ||
            low < 1 || high > 255 || low > high)
            fail("the colour index " + quoted_input(indexes) +
                 " is none of 1 to 255, nor a range LOW-HIGH of them");
        Dxf_Pen pen;
        DWORD rgb = 0;
        if (color != "object") {
            const auto [end, error] =
                std::from_chars(color.data(), color.data() + color.size(), rgb, 16);
            // The length is checked as well, since "FFF" is valid hexadecimal but would be read as
            // 0x000FFF.
            if (color.size() != 6 || error != std::errc() || end != color.data() + color.size())
                fail("the colour " + quoted_input(color) +
                     " is neither RRGGBB (hexadecimal) "
                     "nor object");
            pen.color = rgb;
        }
        if (!number_of(screening, pen.screening) || pen.screening < 0 || pen.screening > 100)
            fail("the screening " + quoted_input(screening) + " is no whole number from 0 to 100");
        if (weight != "object") {
            // A weight of 0 is kept as 0 here, whereas in a .ctb it leaves the entity's own; in
            // this form that is written "object".
            pen.line_weight = weight_of(weight);
            if (!pen.line_weight)
                fail("the line weight " + quoted_input(weight) +
                     " is neither millimetres (0 to 10) nor object");
        }
        // Each index gets its own copy, so "1-255" followed by a line for 7 sets a general pen and
        // one exception.
        for (int index = low; index <= high; ++index)
            pens[static_cast<std::size_t>(index)] = pen;
    }
    return pens;
}

} // namespace

// Tests only the signature common to binary plot styles, so that a .stb reaches the reader's
// refusal instead of being parsed as text. Content shorter than the signature, even empty, is
// taken as text.
Dxf_Pen_Table read_pen_table(const std::string& content, const std::string& name) {
    if (content.compare(0, Binary_Signature.size(), Binary_Signature) == 0)
        return Ctb_Reader(name).read(content);
    return read_text_table(content, name);
}

// The path also serves as the name in error messages.
Dxf_Pen_Table read_pen_table_file(const std::string& path) {
    return read_pen_table(read_regular_file(path, "the pen table", Max_Pen_Table_Bytes), path);
}
