/*
 * Cuts UTF-8 bytes into tokens, one for each call of next. peek decodes the character at the read
 * position once and keeps it; advance steps over it and moves line and column along. next skips
 * blanks and comments, then chooses by the first character whether to read a word, a quoted text
 * or a single mark. The lexer holds views only, so the bytes and the file name must outlive it.
 */
#include "property_lexer.h"

#include <win/text_conversion.h>

#include <heidi/pm_error.h>

namespace {

constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";

// Numbers such as -3.5 are therefore words too. End_Of_Text does not match, which ends the loop in
// read_word at the end of the file.
bool is_word_character(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || c == '+' || c == '-';
}

bool is_control(char32_t c) {
    return c < 0x20 || c == 0x7F;
}

// Gives -1 for any other character, End_Of_Text included, so an escape cut off by the end of the
// file is refused.
int hex_digit(char32_t c) {
    if (c >= '0' && c <= '9')
        return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c - 'A' + 10);
    return -1;
}

std::u16string hex_byte(unsigned char byte) {
    const char16_t* digits = u"0123456789ABCDEF";
    return {u'0', u'x', digits[byte >> 4], digits[byte & 0xF]};
}

} // namespace

Property_Lexer::Property_Lexer(std::string_view bytes, std::u16string_view file)
    : m_bytes(bytes), m_file(file) {
    if (m_bytes.starts_with(Byte_Order_Mark))
        m_offset = Byte_Order_Mark.size();
}

void Property_Lexer::fail(PM_Position at, std::u16string_view what) const {
    PM_Raise_Malformed(PM_Load_Location, m_file, at, what);
}

char32_t Property_Lexer::peek() {
    if (m_offset >= m_bytes.size())
        return End_Of_Text;
    if (m_current_length == 0) {
        unsigned char byte = static_cast<unsigned char>(m_bytes[m_offset]);
        if (byte < 0x80) {
            m_current = byte;
            m_current_length = 1;
            return m_current;
        }
        // The decoder moves this copy, and the distance it moved is the length; m_offset stays
        // until advance.
        std::size_t next = m_offset;
        m_current_length = win_text::decode_utf8(m_bytes, next, m_current) ? next - m_offset : 0;
        if (m_current_length == 0)
            fail(m_at, u"the byte " + hex_byte(static_cast<unsigned char>(m_bytes[m_offset])) +
                           u" does not belong to UTF-8 text");
    }
    return m_current;
}

void Property_Lexer::advance() {
    char32_t c = peek();
    if (c == End_Of_Text)
        return;
    m_offset += m_current_length;
    // Makes the next peek decode afresh; otherwise it would return the old character at the new
    // offset.
    m_current_length = 0;
    // Columns count code points, not bytes, so a tab or an "é" is one column. A '\r' is one too,
    // as only '\n' starts a new line.
    if (c == '\n') {
        ++m_at.line;
        m_at.column = 1;
    } else {
        ++m_at.column;
    }
}

void Property_Lexer::skip_blanks_and_comments() {
    for (;;) {
        char32_t c = peek();
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            advance();
        } else if (c == '#') {
            while (peek() != '\n' && peek() != End_Of_Text)
                advance();
        } else {
            return;
        }
    }
}

Token Property_Lexer::next() {
    skip_blanks_and_comments();
    Token token;
    // Taken after the blanks, so that messages point at the token's first character.
    token.at = m_at;
    char32_t c = peek();
    if (c == End_Of_Text)
        return token;
    if (is_word_character(c))
        return read_word();
    if (c == '"')
        return read_text();
    if (c == '{')
        token.kind = Token_Kind::Open;
    else if (c == '}')
        token.kind = Token_Kind::Close;
    else if (c == '=')
        token.kind = Token_Kind::Equals;
    else
        token.kind = Token_Kind::Stray;
    // The character is kept for messages. A stray one is returned, not raised, so the reader can
    // say what it expected there.
    win_text::append_utf16(token.text, c);
    advance();
    return token;
}

Token Property_Lexer::read_word() {
    Token token{Token_Kind::Word, {}, m_at};
    while (is_word_character(peek())) {
        // Word characters are all ASCII, so the cast loses nothing.
        token.text.push_back(static_cast<char16_t>(peek()));
        advance();
    }
    return token;
}

Token Property_Lexer::read_text() {
    Token token{Token_Kind::Text, {}, m_at};
    advance();
    for (;;) {
        char32_t c = peek();
        if (c == '"') {
            advance();
            return token;
        }
        // A raw line end may not stand in a text, so a forgotten quote is reported at its own
        // opening and does not swallow the lines after it.
        if (c == End_Of_Text || c == '\n' || c == '\r')
            fail(token.at, u"the text that starts here has no closing '\"' on its line");
        if (c == '\\') {
            read_escape(token.text);
            continue;
        }
        // A tab may stand as it is; line ends were already refused above.
        if (is_control(c) && c != '\t')
            fail(m_at, u"a control character inside a text (write it as \\uXXXX)");
        win_text::append_utf16(token.text, c);
        advance();
    }
}

void Property_Lexer::read_escape(std::u16string& text) {
    // Remembers the backslash, so that errors found further on point at the start of the escape.
    PM_Position at = m_at;
    advance();
    char32_t c = peek();
    if (c == '"' || c == '\\') {
        text.push_back(static_cast<char16_t>(c));
        advance();
        return;
    }
    if (c == 'n' || c == 't') {
        text.push_back(c == 'n' ? u'\n' : u'\t');
        advance();
        return;
    }
    if (c != 'u')
        fail(at, u"expected one of the escapes \\\" \\\\ \\n \\t \\uXXXX after '\\'");
    advance();
    char32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        int digit = hex_digit(peek());
        if (digit < 0)
            fail(at, u"expected four hexadecimal digits after \\u");
        value = value * 16 + static_cast<char32_t>(digit);
        advance();
    }
    // Four digits reach U+FFFF at most and pairs of surrogates are refused, so a character beyond
    // that must stand in the file as UTF-8. What remains fits one UTF-16 unit.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        fail(at, u"\\u0000 and the surrogate halves \\uD800 to \\uDFFF are not characters");
    text.push_back(static_cast<char16_t>(value));
}
