// One line of a resource script, cut into words and quoted texts. A '#' outside a quoted text
// starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <vector>

struct Token {
    enum class Kind { word, text };
    Kind kind;
    std::string word;    // as written, for a word
    std::u16string text; // escapes resolved, for a quoted text
};

// Throws Script_Error for an unterminated text, an unknown escape or text that is not UTF-8.
std::vector<Token> split_script_line(const std::string& line);
