// The kind of a drawing told by what it holds: DXF by its groups, whatever its name; the formats a
// user may give by mistake refused, named.
#include "cli/drawing_kind.h"

#include <gtest/gtest.h>

#include <string>

#include "input/wrong_input_error.h"

namespace {

// Turns the outcome into text that a table can compare: the message of a Wrong_Input_Error, or
// "accepted" when drawing_kind returns, so a head let through by mistake shows up as a differing
// string.
std::string refusal(std::string_view head, const std::string& name) {
    try {
        drawing_kind(head, name);
    } catch (const Wrong_Input_Error& error) {
        return error.what();
    }
    return "accepted";
}

// The heads vary what may surround the first SECTION: padded or bare group codes, LF or CRLF line
// ends, a 999 comment group and a UTF-8 byte order mark. Only the last case depends on its name,
// with the extension in upper case.
TEST(Drawing_Kind, DxfIsToldByItsGroupsWhateverItsName) {
    const struct {
        std::string head;
        std::string name;
    } cases[] = {
        {"  0\nSECTION\n  2\nHEADER\n", "plan.txt"},
        {"0\r\nSECTION\r\n2\r\nENTITIES\r\n", "plan"},
        {"999\ndxfrw 0.6\n  0\nSECTION\n", "plan.plot"},
        {"\xEF\xBB\xBF  0\nSECTION\n", "-"},
        // Not DXF by what it holds, but named so: the DXF reader says what is wrong.
        {"Dear reader,\n", "letter.DXF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawing_kind(c.head, c.name), Drawing_Kind::dxf) << c.name;
}

TEST(Drawing_Kind, OtherTextIsAPlotScript) {
    EXPECT_EQ(drawing_kind("dot at=1,1\n", "x.txt"), Drawing_Kind::plot_script);
    // A 0 and LINE pair further down does not make DXF of a text that opens with a # comment.
    EXPECT_EQ(drawing_kind("# a comment\n0\nLINE\n", "x"), Drawing_Kind::plot_script);
    EXPECT_EQ(drawing_kind("", "empty.plot"), Drawing_Kind::plot_script);
}

TEST(Drawing_Kind, OtherFormatsAreRefusedNamed) {
    const struct {
        // A string built from a plain literal ends at its first NUL, so the DWG head holds 6 bytes
        // and the PNG head 8. The binary-data case passes the length 6 to keep its NUL.
        std::string head;
        std::string message;
    } cases[] = {
        {"AC1032\0\0\0", "x.dwg: DWG is not read; save the drawing as DXF"},
        {"AutoCAD Binary DXF\r\n\x1a",
         "x.dwg: binary DXF is not read; save the drawing as ASCII DXF"},
        {"\x89PNG\r\n\x1a\n\0\0\0\rIHDR",
         "x.dwg: a PNG picture is no drawing; hdiplot plots a DXF drawing or a plot script"},
        {"%PDF-1.7\n", "x.dwg: a PDF document is no drawing; hdiplot plots a DXF drawing or a "
                       "plot script"},
        {"%!PS-Adobe-3.0\n", "x.dwg: a PostScript document is no drawing; hdiplot plots a DXF "
                             "drawing or a plot script"},
        {"\xFF\xD8\xFF\xE0", "x.dwg: a JPEG picture is no drawing; hdiplot plots a DXF drawing "
                             "or a plot script"},
        {std::string("dot\0\1\2", 6),
         "x.dwg: binary data is no drawing; hdiplot plots a DXF drawing or a plot script"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.head, "x.dwg"), c.message);
}

} // namespace
