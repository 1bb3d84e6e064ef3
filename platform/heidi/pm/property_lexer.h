// Splits the text of a property file into words, quoted texts and the marks { } =, tracking the
// line and column of each. Bytes that are not UTF-8 and broken quoted texts are reported here;
// what may follow what is the reader's business.
#pragma once

#include <heidi/pm_node.h>
#include <string>
#include <string_view>

enum class Token_Kind { End, Word, Text, Open, Close, Equals, Stray };

struct Token {
    Token_Kind kind = Token_Kind::End;
    std::u16string text; // the word, the decoded text, or the stray character
    PM_Position at;
};

class Property_Lexer {
public:
    Property_Lexer(std::string_view bytes, std::u16string_view file);

    Token next();
    std::u16string_view file() const { return m_file; }

private:
    static constexpr char32_t End_Of_Text = 0xFFFFFFFF;

    // The code point at the read position (End_Of_Text at the end); raises on bytes that are
    // not UTF-8.
    char32_t peek();
    void advance();
    void skip_blanks_and_comments();
    Token read_word();
    Token read_text();
    void read_escape(std::u16string& text);
    [[noreturn]] void fail(PM_Position at, std::u16string_view what) const;

    std::string_view m_bytes;
    std::u16string_view m_file;
    std::size_t m_offset = 0;
    char32_t m_current = 0;
    std::size_t m_current_length = 0; // 0: not decoded yet
    PM_Position m_at{1, 1};
};
