/*
 * Turns the tokens of Property_Lexer into a tree of PM_Node by recursive descent. read_block takes
 * names until its block ends and hands each to read_entry, which stores a value or calls
 * read_block again for a nested block. The first token that does not fit throws with its position,
 * so a caller never receives half a tree.
 */
#include "property_lexer.h"

#include <heidi/pm_error.h>
#include <unordered_map>

namespace {

// Writes four digits, highest first: 0x1B gives U+001B. Larger values would lose their upper
// digits, but the caller passes only control characters.
std::u16string hex4(char32_t value) {
    const char16_t* digits = u"0123456789ABCDEF";
    std::u16string text = u"U+";
    for (int shift = 12; shift >= 0; shift -= 4)
        text.push_back(digits[(value >> shift) & 0xF]);
    return text;
}

std::u16string describe(const Token& token) {
    switch (token.kind) {
    case Token_Kind::End:
        return u"the end of the file";
    case Token_Kind::Word:
        return u"the word " + PM_Quoted(token.text);
    case Token_Kind::Text:
        return u"the text " + PM_Quoted(token.text);
    case Token_Kind::Open:
    case Token_Kind::Close:
    case Token_Kind::Equals:
        return u"'" + token.text + u"'";
    case Token_Kind::Stray:
        break;
    }
    // Stray tokens get here, and the lexer has put their character into text. One beyond U+FFFF
    // begins with a surrogate, which is no control character, so the whole text is shown.
    char32_t c = token.text[0];
    if (c < 0x20 || c == 0x7F)
        return u"the control character " + hex4(c);
    return u"the character '" + token.text + u"'";
}

// One braced node (or the whole file) being read.
struct Block {
    // Refers to a node local to the caller, which must stay in place until the block has been
    // read.
    PM_Node& node;
    const Token* opener; // null for the whole file
    int depth;
    // The names met so far in this block, with their positions, so that a duplicate can be
    // reported together with the place of the first.
    std::unordered_map<std::u16string, PM_Position> names{};
};

class Property_Reader {
public:
    Property_Reader(std::string_view bytes, std::u16string_view file) : m_lexer(bytes, file) {}

    PM_Node read() {
        PM_Node root;
        Block file{root, nullptr, 0};
        read_block(file);
        return root;
    }

private:
    [[noreturn]] void fail(PM_Position at, std::u16string_view what) const {
        PM_Raise_Malformed(PM_Load_Location, m_lexer.file(), at, what);
    }
    [[noreturn]] void expected(std::u16string_view what, const Token& found) const {
        fail(found.at, u"expected " + std::u16string(what) + u", found " + describe(found));
    }

    void read_block(Block& block) {
        for (;;) {
            Token token = m_lexer.next();
            if (token.kind == Token_Kind::End && !block.opener)
                break;
            // A '}' at the top of the file has no opener, so it passes on to the name check below
            // and is refused there.
            if (token.kind == Token_Kind::Close && block.opener)
                break;
            if (token.kind == Token_Kind::End)
                expected(u"'}' to close " + PM_Quoted(block.opener->text) + u" opened at " +
                             PM_Position_Text(block.opener->at),
                         token);
            if (token.kind != Token_Kind::Word && token.kind != Token_Kind::Text)
                expected(block.opener ? u"a name or '}'" : u"a name", token);
            read_entry(block, token);
        }
        // One value among the direct children makes the node a PM_Record. A block that is empty or
        // holds only blocks keeps its default type.
        for (const PM_Node& child : block.node.children)
            if (child.type == PM_Value)
                block.node.type = PM_Record;
    }

    void read_entry(Block& block, const Token& name) {
        // Checked before the value or block is read, so a bad name is reported ahead of errors in
        // what follows it.
        check_name(block, name);
        PM_Node node;
        node.name = name.text;
        node.position = name.at;
        Token mark = m_lexer.next();
        if (mark.kind == Token_Kind::Equals) {
            Token value = m_lexer.next();
            if (value.kind != Token_Kind::Word && value.kind != Token_Kind::Text)
                expected(u"a value (a word or a quoted text) after '='", value);
            node.type = PM_Value;
            node.value = value.text;
            node.value_position = value.at;
        } else if (mark.kind == Token_Kind::Open) {
            // The file itself has depth 0 and its outer blocks depth 1. The limit also bounds the
            // recursion between read_entry and read_block.
            if (block.depth + 1 > PM_Max_Depth)
                fail(mark.at,
                     u"blocks are nested more than " + PM_Decimal(PM_Max_Depth) + u" deep");
            Block inner{node, &name, block.depth + 1};
            read_block(inner);
        } else {
            expected(u"'=' or '{' after the name " + PM_Quoted(name.text), mark);
        }
        // Added only when complete, since the inner block refers to this local node while it is
        // read; moving it avoids copying the whole subtree.
        block.node.children.push_back(std::move(node));
    }

    void check_name(Block& block, const Token& name) {
        // Only a quoted text can be empty or hold a '\', as a word has at least one word character
        // and '\' is none.
        if (name.text.empty())
            fail(name.at, u"a name cannot be empty");
        if (name.text.find(u'\\') != std::u16string::npos)
            fail(name.at, u"a name cannot hold '\\', which separates the names of a path");
        // emplace keeps an existing entry, so on a duplicate earlier is the first position. Path
        // lookup takes the first match, so a second node of that name could not be reached.
        auto [earlier, added] = block.names.emplace(name.text, name.at);
        if (!added)
            fail(name.at, u"the name " + PM_Quoted(name.text) + u" was given before at " +
                              PM_Position_Text(earlier->second) + u" in the same block");
    }

    Property_Lexer m_lexer;
};

} // namespace

PM_Node PM_Read_Property_Text(std::string_view bytes, std::u16string_view file_label) {
    return Property_Reader(bytes, file_label).read();
}
