// The property-file reader: what a well-formed file turns into, and a clear report, with the line
// and column, for every way a file can be broken.
#include <heidi/pm_error.h>
#include <heidi/pm_node.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Each UTF-16 unit outside ASCII becomes one '?', so the ASCII parts of a report keep their
// positions and can be searched as plain bytes.
std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

// The name given here comes back at the start of a report, which is why the malformed cases expect
// "test.DRC: line ...".
PM_Node read(std::string_view text) {
    return PM_Read_Property_Text(text, u"test.DRC");
}

TEST(Property_Reader, builds_the_tree_in_file_order_with_types_values_and_positions) {
    // Lines and columns count from 1. On the third line, four spaces and "model { " fill columns 1
    // to 12, descriptor takes 13 to 22, and its value is placed at 26, the opening quote, though
    // the quote is not part of the value.
    PM_Node top = read("# capability data\n"
                       "DPIA_directory {\n"
                       "    model { descriptor = \"A|B\"  info = word }\n"
                       "}\n"
                       "empty { }\n"
                       "top = -8\n");
    ASSERT_EQ(top.children.size(), 3u);
    EXPECT_EQ(top.type, PM_Record); // it holds the value "top"

    const PM_Node& directory = top.children[0];
    EXPECT_EQ(directory.name, u"DPIA_directory");
    // The block holds another block and no value of its own, which makes it a folder; model below
    // holds values and is a record.
    EXPECT_EQ(directory.type, PM_Folder);
    EXPECT_EQ(directory.position.line, 2);
    EXPECT_EQ(directory.position.column, 1);

    const PM_Node& model = directory.children.at(0);
    EXPECT_EQ(model.type, PM_Record);
    ASSERT_EQ(model.children.size(), 2u);
    EXPECT_EQ(model.children[0].name, u"descriptor");
    EXPECT_EQ(model.children[0].type, PM_Value);
    EXPECT_EQ(model.children[0].value, u"A|B");
    EXPECT_EQ(model.children[0].value_position.line, 3);
    EXPECT_EQ(model.children[0].value_position.column, 26);
    EXPECT_EQ(model.children[1].value, u"word");
    EXPECT_EQ(model.children[1].position.column, 33);

    EXPECT_EQ(top.children[1].type, PM_Folder);
    EXPECT_TRUE(top.children[1].children.empty());
    EXPECT_EQ(top.children[2].value, u"-8");
    // child() returns the node stored in the tree, not a copy, and tells upper case from lower
    // case.
    EXPECT_EQ(top.child(u"empty"), &top.children[1]);
    EXPECT_EQ(top.child(u"Empty"), nullptr);
}

TEST(Property_Reader, decodes_escapes_and_utf8_into_utf16) {
    PM_Node top =
        read("\xEF\xBB\xBF"
             "a = \"q\\\" b\\\\ n\\n t\\t u\\u00e9\"\n"
             "\"A4_\xEB\xA1\xA4_\xEC\x9A\xA9\xEC\xA7\x80(\xEC\x84\xB8\xEB\xA1\x9C)\" = x\n"
             "c = \"\xF0\x9F\x96\xA8\"\n");
    ASSERT_EQ(top.children.size(), 3u);
    EXPECT_EQ(top.children[0].value, u"q\" b\\ n\n t\t u\u00e9");
    EXPECT_EQ(top.children[0].position.column, 1); // the byte-order mark is not a character
    EXPECT_EQ(top.children[1].name, u"A4_롤_용지(세로)");
    // The name has five characters of three bytes. Counted as characters, its closing quote is at
    // column 13 and x at 17; counted as bytes, x would be at 27.
    EXPECT_EQ(top.children[1].value_position.column, 17); // characters, not bytes
    // A character beyond U+FFFF takes two UTF-16 units, so these four bytes become a surrogate
    // pair.
    EXPECT_EQ(top.children[2].value, std::u16string(u"\U0001F5A8"));
}

TEST(Property_Reader, an_empty_file_is_an_empty_tree) {
    EXPECT_TRUE(read("").children.empty());
    EXPECT_TRUE(read("  # nothing\n\n").children.empty());
}

// The explanation is a part of the expected message, not the whole. The text is a std::string
// because one case holds a NUL, where a C string would end.
struct Malformed_Case {
    const char* what;
    std::string text;
    int line;
    int column;
    const char* explanation;
};

std::ostream& operator<<(std::ostream& out, const Malformed_Case& c) {
    return out << c.what;
}

class Malformed_Text : public testing::TestWithParam<Malformed_Case> {};

TEST_P(Malformed_Text, raises_a_host_error_naming_the_place_and_what_was_expected) {
    const Malformed_Case& c = GetParam();
    try {
        read(c.text);
        FAIL() << "no error for: " << c.text;
    } catch (const HT_Error& error) {
        std::string detail = narrow(error.detail());
        EXPECT_EQ(error.message_id(), PM_Msg_Malformed);
        EXPECT_EQ(error.module(), nullptr);
        EXPECT_EQ(std::u16string_view(error.location()), u"PM_Object::load");
        std::string where = "test.DRC: line " + std::to_string(c.line) + ", column " +
                            std::to_string(c.column) + ": ";
        // The place must open the message. substr stops at the end of a shorter detail, so a short
        // report fails the comparison without throwing.
        EXPECT_EQ(detail.substr(0, where.size()), where) << detail;
        EXPECT_NE(detail.find(c.explanation), std::string::npos) << detail;
    }
}

// nested(2) gives "n {n {}}". The repeated name is no duplicate, since each n is the sole child of
// the block around it.
std::string nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "n {";
    for (int i = 0; i < depth; ++i)
        text += "}";
    return text;
}

// A bad escape is placed at its backslash: in a = "ab\qc" the quote is at column 5 and the
// backslash at 8. A text that is never closed is placed at its opening quote instead. In the last
// case 32 openings of three characters fill 96 columns, so the brace of the 33rd block is at 99.
// That message spells out 32, so changing PM_Max_Depth means changing the text too.
const Malformed_Case Malformed_Cases[] = {
    {"name_at_end", "a", 1, 2,
     "expected '=' or '{' after the name \"a\", found the end of the file"},
    {"no_value", "a = \n", 2, 1, "expected a value (a word or a quoted text) after '='"},
    {"brace_for_value", "a = {", 1, 5, "after '=', found '{'"},
    {"unclosed_block", "a {\n  b = c\n", 3, 1,
     "expected '}' to close \"a\" opened at line 1, column 1, found the end of the file"},
    {"unopened_block", "a = b }", 1, 7, "expected a name, found '}'"},
    {"equals_for_name", "= a", 1, 1, "expected a name, found '='"},
    {"value_for_name_in_block", "a { = b }", 1, 5, "expected a name or '}', found '='"},
    {"stray_character", "a @ b", 1, 3, "after the name \"a\", found the character '@'"},
    {"unterminated_text", "a = \"abc\ndef\"", 1, 5, "has no closing '\"' on its line"},
    {"text_cut_by_end", "a = \"abc", 1, 5, "has no closing '\"' on its line"},
    {"unknown_escape", "a = \"ab\\qc\"", 1, 8, "expected one of the escapes"},
    {"short_unicode_escape", "a = \"\\u12\"", 1, 6, "four hexadecimal digits"},
    {"surrogate_escape", "a = \"\\uD800\"", 1, 6, "surrogate"},
    {"nul_escape", "a = \"\\u0000\"", 1, 6, "\\u0000"},
    {"control_in_text", "a = \"x\x01y\"", 1, 7, "a control character inside a text"},
    {"nul_outside_text", std::string("a = b\0", 6), 1, 6, "the control character U+0000"},
    {"duplicate_name", "a = b\na { }", 2, 1, "\"a\" was given before at line 1, column 1"},
    {"empty_name", "\"\" = x", 1, 1, "a name cannot be empty"},
    {"backslash_in_name", "\"a\\\\b\" = x", 1, 1, "cannot hold '\\'"},
    {"invalid_byte", "a = \xFF", 1, 5, "the byte 0xFF does not belong to UTF-8 text"},
    {"cut_sequence", "a = \"\xC3", 1, 6, "the byte 0xC3"},
    {"overlong_form", "a = \"\xC0\xAF\"", 1, 6, "the byte 0xC0"},
    {"encoded_surrogate", "a = \"\xED\xA0\x80\"", 1, 6, "the byte 0xED"},
    {"past_unicode", "a = \"\xF4\x90\x80\x80\"", 1, 6, "the byte 0xF4"},
    {"bad_byte_in_comment", "# caf\xE9\n", 1, 6, "the byte 0xE9"},
    {"columns_count_characters", "\"\xE6\x97\xA5\xE6\x9C\xAC\" = @", 1, 8,
     "found the character '@'"},
    {"lines_count_crlf", "a = b\r\nc", 2, 2, "after the name \"c\""},
    {"too_deep", nested(PM_Max_Depth + 1), 1, 3 * PM_Max_Depth + 3,
     "blocks are nested more than 32 deep"},
};

// These names must be unique and made of letters, digits and underscores, or GoogleTest refuses
// them.
INSTANTIATE_TEST_SUITE_P(Cases, Malformed_Text, testing::ValuesIn(Malformed_Cases),
                         [](const auto& info) { return std::string(info.param.what); });

// The other side of the too_deep case: exactly PM_Max_Depth blocks are accepted, and one step down
// per level ends at an empty block.
TEST(Property_Reader, takes_the_deepest_nesting_allowed) {
    PM_Node top = read(nested(PM_Max_Depth));
    const PM_Node* node = &top;
    for (int i = 0; i < PM_Max_Depth; ++i) {
        ASSERT_EQ(node->children.size(), 1u);
        node = &node->children[0];
    }
    EXPECT_TRUE(node->children.empty());
}

TEST(Property_Reader, long_texts_are_cut_in_reports) {
    std::string name(200, 'x');
    try {
        read(name);
        FAIL();
    } catch (const HT_Error& error) {
        std::string detail = narrow(error.detail());
        // The quotes in the pattern pin the cut: exactly PM_Quote_Limit letters, then three dots.
        EXPECT_NE(detail.find("\"" + std::string(PM_Quote_Limit, 'x') + "...\""), std::string::npos)
            << detail;
        // The name alone has 200 characters, so a shorter report cannot hold it whole.
        EXPECT_LT(detail.size(), 200u);
    }
}

} // namespace
