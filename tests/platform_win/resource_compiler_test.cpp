// The resource compiler as the build runs it: a faulty script fails the build with a message
// naming the script and the line, and leaves no source behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "temp_directory.h"
#include "test_modules.h"

namespace {

// The exit code, or -1 when the compiler could not be started or did not exit normally, and
// everything it printed.
struct Compiler_Run {
    int status;
    std::string output;
};

// Runs the compiler through the shell and waits for it to end. An empty depfile leaves the third
// argument out altogether, so the compiler is also tested without one.
Compiler_Run run_compiler(const std::string& script, const std::string& source,
                          const std::string& depfile = {}) {
    // The quotes keep a path with spaces together as one argument.
    std::string command = "'" + Resource_Compiler_Path + "' '" + script + "' '" + source + "'";
    if (!depfile.empty())
        command += " '" + depfile + "'";
    // popen reads only standard output, so the error stream is joined to it. The tests can then
    // compare messages, and an empty output means that neither stream received anything.
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    // This result stands if popen fails. A test that expects failure would accept the -1 as a
    // nonzero status, but its check of the output still fails on the empty string.
    Compiler_Run run{-1, {}};
    if (!pipe)
        return run;
    char chunk[256];
    // fgets returns at most 255 characters at a time, so a longer line arrives in several pieces
    // and is joined again here. Reading to the end before pclose also keeps the compiler from
    // blocking on a full pipe.
    while (std::fgets(chunk, sizeof chunk, pipe))
        run.output += chunk;
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code itself. A compiler ended by a signal has no
    // exit code and is reported as -1.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A script with one fault, the line, counted from 1, on which it must be reported, and the message
// that follows "error: ".
struct Faulty_Script {
    const char* name;
    const char* text;
    int line;
    const char* message;
};

void PrintTo(const Faulty_Script& c, std::ostream* out) {
    *out << c.name;
}

class Faulty_Resource_Script : public testing::TestWithParam<Faulty_Script> {};

// The whole output is compared, so a second message or a warning beside the expected one fails the
// test too.
TEST_P(Faulty_Resource_Script, FailsNamingFileAndLine) {
    const Faulty_Script& c = GetParam();
    Temp_Directory directory;
    const std::string text = c.text;
    const std::string script =
        directory.write("faulty.rc", std::vector<unsigned char>(text.begin(), text.end()));
    const std::string source = directory.path("faulty.rsrc.cpp");
    const Compiler_Run run = run_compiler(script, source);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, script + ":" + std::to_string(c.line) + ": error: " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(source));
}

// Numbers are compared by value: 0x1 repeats string 1, and 1033 1200 repeats 0x0409 0x04B0.
// Version value names are compared without regard to case, so NAME repeats Name. A duplicate is
// reported at its second appearance, but a dialog without SIZE at its first line, here 2 because
// of the blank line before it. Comment and blank lines count as lines. Ids and code pages end at
// 65535, dialog measures at 32767. The twenty-digit id does not fit 64 bits and must still be
// called too large, with its digits as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, Faulty_Resource_Script,
    testing::Values(
        Faulty_Script{"MissingText", "STRING 100\n", 1, "expected STRING <id> \"<text>\""},
        Faulty_Script{"TextWhereIdBelongs", "STRING \"a\" \"b\"\n", 1,
                      "expected STRING <id> \"<text>\" (argument 1 must be a word)"},
        Faulty_Script{"IdNotANumber", "STRING x1 \"a\"\n", 1, "string id 'x1' is not a number"},
        Faulty_Script{"IdTooLarge", "STRING 70000 \"a\"\n", 1, "string id 70000 exceeds 65535"},
        Faulty_Script{"IdFarTooLarge", "STRING 99999999999999999999 \"a\"\n", 1,
                      "string id 99999999999999999999 exceeds 65535"},
        Faulty_Script{"DuplicateString", "# table\nSTRING 1 \"a\"\nSTRING 0x1 \"b\"\n", 3,
                      "STRING 1 is defined twice"},
        Faulty_Script{"UnclosedText", "STRING 1 \"open\n", 1, "quoted text is not closed"},
        Faulty_Script{"UnknownEscape", "STRING 1 \"a\\qb\"\n", 1, "unknown escape \\q"},
        Faulty_Script{"ShortUnicodeEscape", "STRING 1 \"\\u12\"\n", 1,
                      "\\u needs four hexadecimal digits"},
        Faulty_Script{"BadUnicodeEscape", "STRING 1 \"\\u12G4\"\n", 1,
                      "\\u needs four hexadecimal digits"},
        Faulty_Script{"NotUtf8", "STRING 1 \"\xFF\"\n", 1, "quoted text is not valid UTF-8"},
        Faulty_Script{"UnknownStatement", "\n\nMENU 1\n", 3, "unknown statement 'MENU'"},
        Faulty_Script{"LineStartsWithText", "\"text\"\n", 1,
                      "a line must start with a statement keyword"},
        Faulty_Script{"VersionWithoutKind", "VERSION\n", 1, "VERSION takes TRANSLATION or VALUE"},
        Faulty_Script{"VersionUnknownKind", "VERSION FIXED 1\n", 1,
                      "VERSION takes TRANSLATION or VALUE, not FIXED"},
        Faulty_Script{"TranslationIncomplete", "VERSION TRANSLATION 0x0409\n", 1,
                      "expected VERSION TRANSLATION <language> <code page>"},
        Faulty_Script{"CodePageTooLarge", "VERSION TRANSLATION 0x0409 0x10000\n", 1,
                      "code page 0x10000 exceeds 65535"},
        Faulty_Script{"DuplicateTranslation",
                      "VERSION TRANSLATION 0x0409 0x04B0\nVERSION TRANSLATION 1033 1200\n", 2,
                      "translation 1033 1200 is listed twice"},
        Faulty_Script{"DuplicateValue",
                      "VERSION TRANSLATION 0x0409 0x04B0\nVERSION VALUE Name \"a\"\n"
                      "VERSION VALUE NAME \"b\"\n",
                      3, "version value NAME is defined twice"},
        Faulty_Script{"ValueWithoutTranslation", "# info\n\nVERSION VALUE FileVersion \"1\"\n", 3,
                      "VERSION VALUE needs a VERSION TRANSLATION"},
        Faulty_Script{"DialogWithoutId", "DIALOG\n", 1,
                      "DIALOG takes <id> and SIZE, CAPTION, FONT, STYLE, BITMAP or a control"},
        Faulty_Script{"DialogIdTooLarge", "DIALOG 70000 SIZE 1 1\n", 1,
                      "dialog id 70000 exceeds 65535"},
        Faulty_Script{"DialogUnknownField", "DIALOG 1 MENU\n", 1,
                      "DIALOG takes SIZE, CAPTION, FONT, STYLE, BITMAP or a control, not MENU"},
        Faulty_Script{"DialogWithoutSize", "\nDIALOG 1 CAPTION \"a\"\nDIALOG 1 STYLE WS_POPUP\n", 2,
                      "DIALOG 1 has no SIZE"},
        Faulty_Script{"DialogSizeTwice", "DIALOG 1 SIZE 10 10\nDIALOG 1 SIZE 20 20\n", 2,
                      "DIALOG 1 has SIZE twice"},
        Faulty_Script{"DialogTooWide", "DIALOG 1 SIZE 40000 10\n", 1, "width 40000 exceeds 32767"},
        Faulty_Script{"DialogCaptionNotQuoted", "DIALOG 1 CAPTION Etat\n", 1,
                      "expected DIALOG <id> CAPTION \"<text>\" (argument 1 must be a quoted text)"},
        Faulty_Script{"UnknownStyle", "DIALOG 1 SIZE 1 1\nDIALOG 1 STYLE WS_POPUP WS_TABSTOP\n", 2,
                      "unknown style 'WS_TABSTOP'"},
        Faulty_Script{"StyleWithoutFlags", "DIALOG 1 STYLE\n", 1,
                      "expected DIALOG <id> STYLE <flag>..."},
        Faulty_Script{"FontSizeZero", "DIALOG 1 FONT 0 \"MS Sans Serif\"\n", 1,
                      "font size 0 shows nothing"},
        Faulty_Script{"LabelWithoutText", "DIALOG 1 LTEXT 5 1 1 1 1\n", 1,
                      "expected DIALOG <id> LTEXT <control id> <x> <y> <width> <height> \"<text>\" "
                      "[<style>...]"},
        Faulty_Script{"LabelUnknownFlag", "DIALOG 1 LTEXT 5 1 1 1 1 \"a\" CENTRE\n", 1,
                      "unknown style 'CENTRE'"},
        Faulty_Script{"ListWithText", "DIALOG 1 DROPDOWNLIST 5 1 1 1 1 \"a\"\n", 1,
                      "expected DIALOG <id> DROPDOWNLIST <control id> <x> <y> <width> <height> "
                      "[<style>...] (argument 6 must be a word)"},
        Faulty_Script{"DialogStyleOnAControl", "DIALOG 1 AUTOCHECKBOX 5 1 1 1 1 \"a\" WS_POPUP\n",
                      1, "unknown style 'WS_POPUP'"},
        Faulty_Script{
            "ButtonIdTwice",
            "DIALOG 1 PUSHBUTTON 1 1 1 1 1 \"a\"\nDIALOG 1 DEFPUSHBUTTON 1 2 2 1 1 \"b\"\n", 2,
            "control 1 is defined twice in its DIALOG"},
        Faulty_Script{"LabelOutsideTheDialog", "DIALOG 1 LTEXT 5 1 32768 1 1 \"a\"\n", 1,
                      "y 32768 exceeds 32767"},
        Faulty_Script{"ControlIdTwice",
                      "DIALOG 1 SIZE 9 9\nDIALOG 1 LTEXT 5 1 1 1 1 \"a\"\n"
                      "DIALOG 1 LTEXT 0x5 2 2 1 1 \"b\"\n",
                      3, "control 0x5 is defined twice in its DIALOG"},
        Faulty_Script{"PictureWithoutBitmap", "DIALOG 1 BITMAP 0 1 1 1 1\n", 1,
                      "bitmap id 0 names no bitmap"},
        Faulty_Script{"PictureWithoutPlace", "DIALOG 1 BITMAP 138 1 1\n", 1,
                      "expected DIALOG <id> BITMAP <bitmap id> <x> <y> <width> <height>"},
        Faulty_Script{"BitmapWithoutFile", "BITMAP 138\n", 1, "expected BITMAP <id> \"<file>\""},
        Faulty_Script{"BitmapFileMissing", "BITMAP 138 \"none.bmp\"\n", 1,
                      "bitmap file 'none.bmp' cannot be read"}),
    [](const auto& info) { return std::string(info.param.name); });

// The script starts with a UTF-8 byte order mark and holds a line of only spaces and a tab, a #
// inside quotes, which belongs to the text, a comment after a statement, and a carriage return
// before the last line feed. None of these may cause even a warning, as the output must be empty.
TEST(Resource_Script, CommentsBlankLinesAndByteOrderMarkAreAccepted) {
    Temp_Directory directory;
    const std::string text =
        "\xEF\xBB\xBF# comment\n\n   \t\nSTRING 1 \"a # not a comment\" # one\r\n";
    const std::string script =
        directory.write("good.rc", std::vector<unsigned char>(text.begin(), text.end()));
    const std::string source = directory.path("good.rsrc.cpp");
    const Compiler_Run run = run_compiler(script, source);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(std::filesystem::exists(source));
}

// No line could be read, so the message has no line number between the file name and "error". Only
// a part of the output is searched for, which leaves the directory before the name out of the
// comparison.
TEST(Resource_Script, UnreadableScriptFails) {
    Temp_Directory directory;
    const Compiler_Run run = run_compiler(directory.path("missing.rc"), directory.path("out.cpp"));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("missing.rc: error: cannot be read"), std::string::npos);
}

std::vector<unsigned char> text_bytes(const std::string& text) {
    return std::vector<unsigned char>(text.begin(), text.end());
}

// A way to spoil a good bitmap file and the message it must cause. The lambdas below capture
// nothing, which lets them convert to the plain function pointer.
struct Faulty_Bitmap {
    const char* name;
    void (*damage)(std::vector<unsigned char>& file);
    const char* message;
};

void PrintTo(const Faulty_Bitmap& c, std::ostream* out) {
    *out << c.name;
}

// Writes the value in the byte order of bitmap files, lowest byte first: 12 at offset 14 becomes
// 0C 00 00 00. The file must already reach to at + 3, because nothing is appended.
void set_u32(std::vector<unsigned char>& file, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

class Faulty_Bitmap_File : public testing::TestWithParam<Faulty_Bitmap> {};

TEST_P(Faulty_Bitmap_File, FailsNamingTheFile) {
    const Faulty_Bitmap& c = GetParam();
    Temp_Directory directory;
    std::vector<unsigned char> file = read_bytes(Bitmaps_Dir + "/logo.bmp");
    // The damage relies on this layout: 14 bytes of file header, 40 of info header, then 24 rows
    // of 112 pixels at 3 bytes. A row takes 336 bytes, a multiple of four, so it needs no padding.
    // The check comes before the damage because the offsets below would mean something else in
    // another file.
    ASSERT_EQ(file.size(), 54u + 112 * 3 * 24);
    c.damage(file);
    directory.write("b.bmp", file);
    const std::string script =
        directory.write("b.rc", text_bytes("# pictures\nBITMAP 138 \"b.bmp\"\n"));
    const std::string source = directory.path("b.rsrc.cpp");
    const Compiler_Run run = run_compiler(script, source);
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.output, script + ":2: error: bitmap file 'b.bmp' " + c.message + "\n");
    EXPECT_FALSE(std::filesystem::exists(source));
}

// Shared by the cases whose header size, dimensions, planes or depth are refused.
constexpr const char* Unknown_Header = "has a bitmap header this compiler does not know";

// The offsets are those of the bitmap headers: 10 is where the pixels start, 14 the header size,
// 18 the width, 22 the height, 26 the planes, 28 the bits per pixel, 30 the compression and 46 the
// number of colours. 0xFFFFFFF0 is -16 as a signed width. The huge values test the size
// arithmetic: 0x7FFFFFFF pixels of 3 bytes do not fit 32 bits, and 0x80000000 is the lowest signed
// height, whose negation does not fit either. Both must end as a truncated file.
INSTANTIATE_TEST_SUITE_P(
    Cases, Faulty_Bitmap_File,
    testing::Values(
        Faulty_Bitmap{"NotABitmap", [](auto& f) { f[0] = 'X'; }, "is not a Windows bitmap file"},
        Faulty_Bitmap{"ShorterThanItsHeaders", [](auto& f) { f.resize(53); },
                      "is not a Windows bitmap file"},
        Faulty_Bitmap{"CoreHeader", [](auto& f) { set_u32(f, 14, 12); }, Unknown_Header},
        Faulty_Bitmap{"ZeroHeight", [](auto& f) { set_u32(f, 22, 0); }, Unknown_Header},
        Faulty_Bitmap{"NegativeWidth", [](auto& f) { set_u32(f, 18, 0xFFFFFFF0); }, Unknown_Header},
        Faulty_Bitmap{"TwoPlanes", [](auto& f) { f[26] = 2; }, Unknown_Header},
        Faulty_Bitmap{"OddDepth", [](auto& f) { f[28] = 7; }, Unknown_Header},
        Faulty_Bitmap{"Compressed", [](auto& f) { set_u32(f, 30, 1); },
                      "is compressed; only uncompressed bitmaps are stored"},
        Faulty_Bitmap{"PixelsElsewhere", [](auto& f) { set_u32(f, 10, 58); },
                      "has pixels that do not follow its colour table"},
        Faulty_Bitmap{"HugeColourTable", [](auto& f) { set_u32(f, 46, 0xFFFFFFFF); },
                      "has pixels that do not follow its colour table"},
        Faulty_Bitmap{"LastByteMissing", [](auto& f) { f.pop_back(); }, "is truncated"},
        Faulty_Bitmap{"HugeWidth", [](auto& f) { set_u32(f, 18, 0x7FFFFFFF); }, "is truncated"},
        Faulty_Bitmap{"HugeHeight", [](auto& f) { set_u32(f, 22, 0x80000000); }, "is truncated"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two labels share the id 0xFFFF and are accepted, unlike other control ids, which may appear only
// once in a dialog. The script names the bitmap without a directory, and the depfile must list it
// with the script's directory.
TEST(Resource_Script, BitmapsAndDialogsCompileAndTheDepfileNamesTheBitmap) {
    Temp_Directory directory;
    std::vector<unsigned char> bitmap = read_bytes(Bitmaps_Dir + "/logo.bmp");
    // Stored top row first: the header's height is negative.
    set_u32(bitmap, 22, static_cast<std::uint32_t>(-24));
    directory.write("top down.bmp", bitmap);
    const std::string script =
        directory.write("dialogs.rc", text_bytes("BITMAP 138 \"top down.bmp\"\n"
                                                 "DIALOG 112 SIZE 287 91\n"
                                                 "DIALOG 112 LTEXT 0xFFFF 1 1 1 1 \"a\"\n"
                                                 "DIALOG 112 LTEXT 0xFFFF 2 2 1 1 \"b\"\n"
                                                 "DIALOG 112 BITMAP 138 6 70 64 16\n"));
    const std::string source = directory.path("dialogs.rsrc.cpp");
    const std::string depfile = directory.path("dialogs.rsrc.cpp.d");
    const Compiler_Run run = run_compiler(script, source, depfile);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(source));
    const std::vector<unsigned char> rule = read_bytes(depfile);
    // A space separates prerequisites in a make rule, so the one in the file name must be escaped
    // with a backslash. Without it the build would look for two files. The script's own path is
    // expected unchanged.
    const std::string escaped_bitmap = directory.path("top\\ down.bmp");
    EXPECT_EQ(std::string(rule.begin(), rule.end()),
              source + ": " + script + " " + escaped_bitmap + "\n");
}

} // namespace
