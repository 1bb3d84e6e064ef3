/*
 * Cuts a script line into tokens with one position that moves forward through it. The splitter
 * skips blanks, stops at a comment or the end, and takes plain words itself; at a quote it lends
 * the position to a Text_Reader, which leaves it just past the closing quote. Plain text is
 * converted from UTF-8 in runs, because escapes yield UTF-16 units directly.
 */
#include "script_line.h"

#include <win/text_conversion.h>

#include "script_error.h"

namespace {

// std::getline can leave the '\r' of a CRLF ending on the line; counting it as space keeps it out
// of the last word.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

unsigned hex_value(char c) {
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    throw Script_Error("\\u needs four hexadecimal digits");
}

// Holds references to the caller's line and position, so both must outlive it, and reading moves
// the caller's position.
class Text_Reader {
public:
    Text_Reader(const std::string& line, std::size_t& at) : m_line(line), m_at(at) {}

    // Reads from the opening quote to the closing one.
    std::u16string read() {
        ++m_at;
        std::u16string text;
        std::string plain;
        for (;;) {
            if (m_at >= m_line.size())
                throw Script_Error("quoted text is not closed");
            const char c = m_line[m_at++];
            if (c == '"')
                break;
            if (c != '\\') {
                plain.push_back(c);
                continue;
            }
            // The run before the escape is converted first, so the text keeps its order.
            append_plain(text, plain);
            text.push_back(escape());
        }
        append_plain(text, plain);
        return text;
    }

private:
    void append_plain(std::u16string& text, std::string& plain) {
        bool valid = true;
        text += win_text::utf8_to_utf16(plain, &valid);
        if (!valid)
            throw Script_Error("quoted text is not valid UTF-8");
        plain.clear();
    }

    char16_t escape() {
        if (m_at >= m_line.size())
            throw Script_Error("quoted text is not closed");
        switch (const char c = m_line[m_at++]) {
        case '"':
            return u'"';
        case '\\':
            return u'\\';
        case 'n':
            return u'\n';
        case 't':
            return u'\t';
        case 'u':
            return code_unit();
        default:
            throw Script_Error(std::string("unknown escape \\") + c);
        }
    }

    char16_t code_unit() {
        // m_at is at most the line's size here, so the subtraction cannot wrap.
        if (m_line.size() - m_at < 4)
            throw Script_Error("\\u needs four hexadecimal digits");
        unsigned value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 4 | hex_value(m_line[m_at++]);
        return static_cast<char16_t>(value);
    }

    const std::string& m_line;
    std::size_t& m_at;
};

} // namespace

std::vector<Token> split_script_line(const std::string& line) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    for (;;) {
        while (at < line.size() && is_space(line[at]))
            ++at;
        if (at >= line.size() || line[at] == '#')
            return tokens;
        if (line[at] == '"') {
            tokens.push_back({Token::Kind::text, {}, Text_Reader(line, at).read()});
            continue;
        }
        const std::size_t start = at;
        // A quote ends a word, so ab"cd" gives a word and a text, but a '#' inside a word stays
        // part of it.
        while (at < line.size() && !is_space(line[at]) && line[at] != '"')
            ++at;
        tokens.push_back({Token::Kind::word, line.substr(start, at - start), {}});
    }
}
