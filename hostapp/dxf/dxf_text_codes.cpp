/*
 * Turns the bytes of a TEXT or MTEXT string into characters to draw, in one left-to-right pass.
 * The bytes are first decoded as a whole, and a Code_Reader then walks the result, so codes are
 * matched on characters and not on raw bytes. The codes that both entities share are tried first
 * at each position; what they do not take is a plain character or, in MTEXT, a brace or backslash
 * code. For MTEXT, a Mtext_Builder holds the current format, the formats saved at open braces and
 * the paragraphs so far, and each formatting code edits that current format in place. Control
 * characters are dropped on every path into the result.
 */
#include "dxf/dxf_text_codes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

// Bytes 0x80 to 0x9F of code page 1252; its five unassigned bytes keep their own value, as
// Windows maps them.
constexpr std::array<char32_t, 32> Cp1252_High_Controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The table covers only 0x80 to 0x9F; other bytes equal their code point, so 0x80 gives U+20AC
// while 0xE9 gives U+00E9.
char32_t cp1252_character(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? Cp1252_High_Controls[byte - 0x80] : char32_t{byte};
}

// The whole string as UTF-8, or nothing when any of it is not (overlong forms, surrogates and
// code points past U+10FFFF included).
std::optional<std::u32string> utf8_decoded(std::string_view bytes) {
    std::u32string characters;
    for (std::size_t at = 0; at < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        // The leading bits give the sequence's length. Zero marks a byte that cannot start one,
        // such as a stray continuation byte 0x80 to 0xBF.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x06 ? 2
                                   : (lead >> 4) == 0x0E ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // A sequence cut off by the end of the string is refused here, before the loop below could
        // read past it.
        if (length == 0 || at + length > bytes.size())
            return std::nullopt;
        // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for two, three or four
        // bytes. E2 82 AC starts as 0x02, becomes 0x82 and ends as 0x20AC.
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(bytes[at + i]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            character = character << 6 | (next & 0x3F);
        }
        // The smallest code point that needs each length, indexed by length. C0 AF would decode to
        // 0x2F, below 0x80, and is refused as overlong.
        constexpr std::array<char32_t, 5> Smallest = {0, 0, 0x80, 0x800, 0x10000};
        if (character < Smallest[length] || character > 0x10FFFF ||
            (character >= 0xD800 && character < 0xE000))
            return std::nullopt;
        characters += character;
        at += length;
    }
    return characters;
}

bool is_hex_digit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// Needs a character that is_hex_digit accepts. Digits sort below the letters, so one comparison
// separates them; setting bit 0x20 folds 'A' to 'a', and both give 10.
unsigned hex_value(char32_t c) {
    return c <= U'9' ? c - U'0' : (c | 0x20) - U'a' + 10;
}

// A reader of a decoded string that the TEXT and MTEXT codes share.
class Code_Reader {
public:
    explicit Code_Reader(std::u32string characters) : m_text(std::move(characters)) {}

    bool done() const { return m_at >= m_text.size(); }
    // Zero past the end lets callers look several characters ahead without checking the length
    // first.
    char32_t peek(std::size_t ahead = 0) const {
        return m_at + ahead < m_text.size() ? m_text[m_at + ahead] : 0;
    }
    // Must not be called once done() is true; the index is not checked here.
    char32_t take() { return m_text[m_at++]; }
    void skip(std::size_t count) { m_at = std::min(m_at + count, m_text.size()); }

    // At "\U+XXXX": the character of those four hex digits, read past them.
    std::optional<char32_t> unicode_escape() {
        // A failed match returns before anything is skipped, so the caller can still read the
        // backslash as the start of another code or as plain text.
        if (peek() != U'\\' || (peek(1) | 0x20) != U'u' || peek(2) != U'+')
            return std::nullopt;
        char32_t character = 0;
        for (std::size_t i = 3; i < 7; ++i) {
            if (!is_hex_digit(peek(i)))
                return std::nullopt;
            character = character << 4 | hex_value(peek(i));
        }
        skip(7);
        return character;
    }

    // After "%%": the character the code stands for, nothing for a switch, or the code kept as
    // written when it is unknown.
    std::u32string percent_code() {
        // Setting bit 0x20 makes the letter codes match in either case.
        const char32_t code = peek() | 0x20;
        if (code == U'c' || code == U'd' || code == U'p' || peek() == U'%') {
            skip(1);
            return code == U'c'   ? U"\u2300"
                   : code == U'd' ? U"\u00B0"
                   : code == U'p' ? U"\u00B1"
                                  : U"%";
        }
        // The switch is consumed but yields no characters, which keeps its letter from being
        // drawn.
        if (code == U'u' || code == U'o' || code == U'k') {
            skip(1);
            return {};
        }
        // All three digits are required. "%%065" gives "A", "%%128" goes through code page 1252 to
        // U+20AC, and a value above 255 gives nothing.
        if (peek(0) >= U'0' && peek(0) <= U'9' && peek(1) >= U'0' && peek(1) <= U'9' &&
            peek(2) >= U'0' && peek(2) <= U'9') {
            const unsigned value =
                (peek(0) - U'0') * 100 + (peek(1) - U'0') * 10 + (peek(2) - U'0');
            skip(3);
            return value < 256
                       ? std::u32string(1, cp1252_character(static_cast<unsigned char>(value)))
                       : std::u32string{};
        }
        // Only the two percent signs are returned and nothing more is skipped, so the characters
        // after them are read as usual: "%%x" stays "%%x".
        return U"%%";
    }

    // Up to and past the next ';' (or to the end).
    std::u32string argument() {
        std::u32string value;
        while (!done() && peek() != U';')
            value += take();
        skip(1);
        return value;
    }

private:
    std::u32string m_text;
    std::size_t m_at = 0;
};

// Covers the C1 range as well, so the bytes that code page 1252 leaves unassigned are not drawn
// either.
bool is_control(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}

void add_drawn(std::u32string& out, char32_t character) {
    if (!is_control(character))
        out += character;
}

// A %% code or a \U+XXXX at the reader, appended to `out`; false when there is none.
bool shared_code(Code_Reader& reader, std::u32string& out) {
    if (reader.peek() == U'%' && reader.peek(1) == U'%') {
        reader.skip(2);
        for (const char32_t character : reader.percent_code())
            add_drawn(out, character);
        // True even when nothing was appended, as for "%%u": the code has been consumed and the
        // caller must not read a character in its place.
        return true;
    }
    if (const auto character = reader.unicode_escape()) {
        add_drawn(out, *character);
        return true;
    }
    return false;
}

} // namespace

// The choice is made for the whole string: a single invalid sequence makes every byte be read as
// code page 1252. C3 A9 gives one character, U+00E9, and a lone E9 gives the same one through the
// fallback.
std::u32string decoded_dxf_string(std::string_view bytes) {
    if (auto characters = utf8_decoded(bytes))
        return *characters;
    std::u32string characters;
    for (const char byte : bytes)
        characters += cp1252_character(static_cast<unsigned char>(byte));
    return characters;
}

std::u32string text_characters(std::string_view bytes) {
    Code_Reader reader(decoded_dxf_string(bytes));
    std::u32string characters;
    while (!reader.done())
        if (!shared_code(reader, characters))
            add_drawn(characters, reader.take());
    return characters;
}

namespace {

// The number an argument starts with, and whether "x" follows it; nothing when it starts with
// none.
std::optional<std::pair<double, bool>> number_of(const std::u32string& argument) {
    // One byte is stored per character of the argument, so an offset into `digits` is also an
    // offset into `argument`; the test for "x" relies on this.
    std::string digits;
    for (const char32_t c : argument) {
        if (!((c >= U'0' && c <= U'9') || c == U'.' || c == U'-' || c == U'+' || c == U'e' ||
              c == U'E'))
            break;
        digits += static_cast<char>(c);
    }
    char* end = nullptr;
    const double value = std::strtod(digits.c_str(), &end);
    // Text that only looks numeric, such as "-" or ".", leaves `end` at the start, and a value too
    // large for a double is infinite; both count as no number.
    if (digits.empty() || end == digits.c_str() || !std::isfinite(value))
        return std::nullopt;
    const std::size_t used = static_cast<std::size_t>(end - digits.c_str());
    return std::pair{value, used < argument.size() && (argument[used] | 0x20) == U'x'};
}

// A positive value or multiple, as \H and \W give it.
void set_scaled(double& value, const std::u32string& argument, double low, double high) {
    const auto number = number_of(argument);
    if (!number || !(std::fabs(number->first) > 0))
        return;
    const double wanted =
        number->second ? value * std::fabs(number->first) : std::fabs(number->first);
    value = std::clamp(wanted, low, high);
}

std::string narrow(const std::u32string& text) {
    std::string bytes;
    for (const char32_t c : text)
        if (c < 0x80)
            bytes += static_cast<char>(c);
    return bytes;
}

// "\fArial|b1|i0|c0|p34;": the family and its flags; "\Ftxt.shx;" a font file.
void set_font(Mtext_Format& format, const std::u32string& argument, bool file) {
    std::vector<std::u32string> parts(1);
    for (const char32_t c : argument)
        if (c == U'|')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    // An argument without a name changes nothing, not even bold and italic.
    if (parts[0].empty())
        return;
    // Setting one name clears the other, so a format never carries both a family and a font file.
    format.family = file ? "" : narrow(parts[0]);
    format.font_file = file ? narrow(parts[0]) : "";
    // Flags are not inherited from the previous font: one that the argument does not give as "b1"
    // or "i1" is off.
    format.bold = format.italic = false;
    for (const std::u32string& part : parts)
        if (part == U"b1")
            format.bold = true;
        else if (part == U"i1")
            format.italic = true;
}

// Collects the runs of each paragraph under a current format. There is one paragraph from the
// start, so `m_paragraphs.back()` is valid until take() moves the result out, which must be the
// last call.
class Mtext_Builder {
public:
    explicit Mtext_Builder(const Mtext_Format& initial) : m_format(initial), m_paragraphs(1) {}

    Mtext_Format& format() { return m_format; }
    void open() { m_saved.push_back(m_format); }
    void close() {
        // A closing brace without an opening one is ignored and the format stays as it is.
        if (!m_saved.empty()) {
            m_format = m_saved.back();
            m_saved.pop_back();
        }
    }
    void paragraph() { m_paragraphs.emplace_back(); }

    void add(char32_t character) {
        if (is_control(character))
            return;
        std::vector<Mtext_Run>& runs = m_paragraphs.back();
        // Runs are split by comparing formats, not by counting codes, so a code that sets what
        // already holds does not start a new run. Text after a stack needs a run of its own, even
        // in the same format, or it would join the stack's upper part.
        if (runs.empty() || runs.back().stack != Mtext_Stack::none ||
            !(runs.back().format == m_format))
            runs.push_back(Mtext_Run{m_format, {}, Mtext_Stack::none, {}});
        runs.back().text += character;
    }

    // "a/b", "a#b", "a^b": split at the first of those; without one, plain text.
    void stack(const std::u32string& argument) {
        const std::size_t at = argument.find_first_of(U"/#^");
        if (at == std::u32string::npos) {
            for (const char32_t c : argument)
                add(c);
            return;
        }
        const Mtext_Stack kind = argument[at] == U'/'   ? Mtext_Stack::fraction
                                 : argument[at] == U'#' ? Mtext_Stack::diagonal
                                                        : Mtext_Stack::tolerance;
        Mtext_Run run{m_format, {}, kind, {}};
        // Only the first separator splits: "1/2" gives "1" over "2", and "1/2/3" gives "1" over
        // "2/3".
        for (std::size_t i = 0; i < argument.size(); ++i)
            if (i != at && !is_control(argument[i]))
                (i < at ? run.text : run.below) += argument[i];
        m_paragraphs.back().push_back(std::move(run));
    }

    std::vector<std::vector<Mtext_Run>> take() { return std::move(m_paragraphs); }

private:
    Mtext_Format m_format;
    std::vector<Mtext_Format> m_saved;
    std::vector<std::vector<Mtext_Run>> m_paragraphs;
};

void take_color(Mtext_Format& format, const std::u32string& argument, bool true_color) {
    const auto number = number_of(argument);
    if (!number || number->first < 0)
        return;
    // The cap at 0xFFFFFF comes before the conversion, since converting a double beyond the
    // integer's range is undefined.
    const auto value = static_cast<std::uint32_t>(std::min(number->first, 16777215.0));
    if (true_color) {
        // Swaps the red and blue bytes: 255, red in the string's order, becomes 0xFF0000.
        format.true_color = (value & 0xFF) << 16 | (value & 0xFF00) | (value >> 16 & 0xFF);
    } else if (value <= 256) {
        format.color_index = static_cast<int>(value);
        // A later index replaces a true colour, which would otherwise remain set beside it.
        // Numbers above 256 change nothing.
        format.true_color.reset();
    }
}

} // namespace

std::vector<std::vector<Mtext_Run>> mtext_paragraphs(std::string_view bytes,
                                                     const Mtext_Format& initial) {
    Code_Reader reader(decoded_dxf_string(bytes));
    Mtext_Builder out(initial);
    while (!reader.done()) {
        std::u32string shared;
        // Tried before the backslash codes because "\U+XXXX" starts with a backslash too. The
        // characters go straight to the builder, so "%%123" draws a brace and does not open a
        // group.
        if (shared_code(reader, shared)) {
            for (const char32_t c : shared)
                out.add(c);
            continue;
        }
        const char32_t character = reader.take();
        if (character == U'{' || character == U'}') {
            character == U'{' ? out.open() : out.close();
            continue;
        }
        if (character != U'\\') {
            out.add(character);
            continue;
        }
        // A backslash that ends the string is drawn as itself.
        const char32_t code = reader.done() ? U'\\' : reader.take();
        Mtext_Format& format = out.format();
        switch (code) {
        case U'P':
        case U'N':
            out.paragraph();
            break;
        case U'~':
            out.add(U'\u00A0');
            break;
        case U'\\':
        case U'{':
        case U'}':
            out.add(code);
            break;
        case U'S':
            out.stack(reader.argument());
            break;
        case U'H':
            // The upper bound keeps repeated multiples from making the height infinite.
            set_scaled(format.height, reader.argument(), 0, std::numeric_limits<double>::max());
            break;
        case U'W':
            set_scaled(format.width_factor, reader.argument(), 0.01, 100);
            break;
        case U'T':
            set_scaled(format.tracking, reader.argument(), 0.75, 4);
            break;
        case U'Q':
            if (const auto angle = number_of(reader.argument()))
                format.oblique = std::clamp(angle->first, -85.0, 85.0);
            break;
        case U'A':
            // The range is checked before the fraction is cut off, so 1.5 gives 1 while 2.5 is
            // ignored.
            if (const auto value = number_of(reader.argument());
                value && value->first >= 0 && value->first <= 2)
                format.alignment = static_cast<int>(value->first);
            break;
        case U'C':
        case U'c':
            take_color(format, reader.argument(), code == U'c');
            break;
        case U'f':
        case U'F':
            set_font(format, reader.argument(), code == U'F');
            break;
        case U'p':
            // Read only to move past it; otherwise the paragraph settings would be drawn as text.
            reader.argument();
            break;
        case U'L':
        case U'l':
            format.underline = code == U'L';
            break;
        case U'O':
        case U'o':
            format.overline = code == U'O';
            break;
        case U'K':
        case U'k':
        case U'X':
            // No argument is read for these, so the text right after them is kept.
            break;
        // An unknown code is drawn as written, backslash included, and whatever follows it is read
        // as ordinary text.
        default:
            out.add(U'\\');
            out.add(code);
            break;
        }
    }
    return out.take();
}
