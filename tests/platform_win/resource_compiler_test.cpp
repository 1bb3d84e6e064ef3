// The resource compiler as the build runs it: a faulty script fails the build with a message
// naming the script and the line, and leaves no source behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "temp_directory.h"
#include "test_modules.h"

namespace {

struct Compiler_Run {
    int status;
    std::string output;
};

Compiler_Run run_compiler(const std::string& script, const std::string& source) {
    const std::string command =
        "'" + Resource_Compiler_Path + "' '" + script + "' '" + source + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    Compiler_Run run{-1, {}};
    if (!pipe)
        return run;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe))
        run.output += chunk;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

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
        Faulty_Script{"UnknownStatement", "\n\nDIALOG 1\n", 3, "unknown statement 'DIALOG'"},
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
                      "VERSION VALUE needs a VERSION TRANSLATION"}),
    [](const auto& info) { return std::string(info.param.name); });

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

TEST(Resource_Script, UnreadableScriptFails) {
    Temp_Directory directory;
    const Compiler_Run run = run_compiler(directory.path("missing.rc"), directory.path("out.cpp"));
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("missing.rc: error: cannot be read"), std::string::npos);
}

} // namespace
