// hdiplot's command line: where the words go, what a wrong one is told, and the help and version
// answers.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two parts of a Command_Line_Error, copied out so that they outlive the exception.
struct Refusal {
    std::string message;
    std::string hint;
};

Refusal refusal(const std::vector<std::string>& args) {
    try {
        parse_command_line(args);
    } catch (const Command_Line_Error& error) {
        return {error.what(), error.hint()};
    }
    // No case expects this word as its message, so a line that is wrongly accepted fails the
    // comparison and says why.
    return {"parsed", ""};
}

TEST(Command_Line, HostOptionsGoBeforeOrAfterTheCommand) {
    // Both lines carry the same words and mix the forms "--name value" and "--name=value". In the
    // first, ko-KR has to be taken as the value of --language; otherwise it would be read as the
    // command in place of query.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--language", "ko-KR", "--printers=p.txt", "query", "d.hdi", "c.cfg"},
             {"query", "d.hdi", "--language=ko-KR", "c.cfg", "--printers", "p.txt"}}) {
        const Command_Line line = parse_command_line(args);
        EXPECT_EQ(line.command, "query");
        EXPECT_EQ(line.language, "ko-KR");
        EXPECT_EQ(line.printers, "p.txt");
        EXPECT_EQ(line.plugin, "d.hdi");
        EXPECT_EQ(line.configuration, "c.cfg");
    }
}

TEST(Command_Line, PlotTakesItsPathsAndOptionsInAnyOrder) {
    // Words that belong to no option fill plug-in, configuration and drawing in that order. A lone
    // "-" counts as such a word when it stands free and as a value after --output, while "-q" is
    // an option.
    const Command_Line line =
        parse_command_line({"plot", "--port-map", "A=file:a", "--output", "-", "d.hdi",
                            "--copies=3", "c.cfg", "-", "--port-map=B=tcp:1.2.3.4:9", "-q"});
    EXPECT_EQ(line.plot.plugin, "d.hdi");
    EXPECT_EQ(line.plot.configuration, "c.cfg");
    EXPECT_EQ(line.plot.script, "-");
    EXPECT_EQ(line.plot.output, "-");
    EXPECT_EQ(line.plot.copies, 3);
    EXPECT_TRUE(line.plot.quiet);
    const std::vector<std::pair<std::string, std::string>> map = {{"A", "file:a"},
                                                                  {"B", "tcp:1.2.3.4:9"}};
    EXPECT_EQ(line.plot.port_map, map);
}

// Help is answered before the paths are counted: "plot --help" has none of its three and still is
// not refused.
TEST(Command_Line, EveryCommandAnswersHelp) {
    for (const std::string command : {"info", "plot", "query", "configure"})
        for (const std::string help : {"-h", "--help"}) {
            const Command_Line line = parse_command_line({command, help});
            ASSERT_TRUE(line.answer) << command << " " << help;
            EXPECT_NE(line.answer->find("hdiplot " + command), std::string::npos) << *line.answer;
        }
    const Command_Line plot = parse_command_line({"plot", "--help"});
    // Reading through answer without a check is possible because the loop above has already
    // asserted it for this same line.
    EXPECT_NE(plot.answer->find("--preview-dpi"), std::string::npos);
    EXPECT_NE(plot.answer->find("130 Ctrl-C (SIGINT)"), std::string::npos);
    const Command_Line top = parse_command_line({"--help"});
    EXPECT_NE(top.answer->find("configure"), std::string::npos);
}

TEST(Command_Line, VersionNamesTheThreeBuilds) {
    const Command_Line line = parse_command_line({"--version"});
    ASSERT_TRUE(line.answer);
    // rfind with position 0 matches only at the start of the answer. The expected text stops after
    // "1.", so a later minor number does not break the test.
    EXPECT_EQ(line.answer->rfind("hdiplot 1.", 0), 0u) << *line.answer;
    for (const char* build :
         {"ORVAN_LW80R62K_fr18_32_14", "ORVAN_LW80R62K_ko18_32_14", "ORVAN_LW80R62K_ko19_32_15"})
        EXPECT_NE(line.answer->find(build), std::string::npos) << *line.answer;
}

TEST(Command_Line, AWrongLineIsToldInOneLineWithItsHelp) {
    // A suggestion appears only for a near miss: --ouptut gets one, --colour does not. For
    // --langauge=fr-FR the message names the option without its value. The hint follows the
    // command even when the wrong option stands before it, as in the last case, where info is
    // still recognised; with an unknown command or none at all it falls back to the general help.
    const struct {
        std::vector<std::string> args;
        std::string message;
        std::string hint;
    } cases[] = {
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--ouptut", "a.ps"},
         "unknown option \"--ouptut\" for plot; did you mean --output?",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--langauge=fr-FR"},
         "unknown option \"--langauge\" for plot; did you mean --language?",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--colour", "red"},
         "unknown option \"--colour\" for plot",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg"},
         "plot takes a plug-in, a plot configuration and a drawing",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "y.plot"},
         "plot takes a plug-in, a plot configuration and a drawing",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--copies"},
         "option \"--copies\" needs a value",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--quiet=yes"},
         "--quiet takes no value",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--quiet", "--progress"},
         "--quiet excludes --progress",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--output", "page.png"},
         "--output page.png would get the printer stream, not a picture; --preview page.png "
         "writes a PNG picture of the page",
         "Try 'hdiplot plot --help'."},
        {{"plot", "d.hdi", "c.cfg", "x.plot", "--preview-dpi", "72"},
         "--preview-dpi goes with --preview PNG",
         "Try 'hdiplot plot --help'."},
        {{"info"}, "info takes exactly one plug-in path", "Try 'hdiplot info --help'."},
        {{"query", "d.hdi"},
         "query takes a plug-in path and a plot configuration",
         "Try 'hdiplot query --help'."},
        {{"configure", "d.hdi", "c.cfg", "--event", "e.txt"},
         "unknown option \"--event\" for configure; did you mean --events?",
         "Try 'hdiplot configure --help'."},
        {{"polt", "d.hdi"},
         "unknown command \"polt\"; did you mean plot?",
         "Try 'hdiplot --help'."},
        {{}, "a command is one of info, plot, query and configure", "Try 'hdiplot --help'."},
        {{"--lnaguage", "fr-FR", "info", "d.hdi"},
         "unknown option \"--lnaguage\" for info; did you mean --language?",
         "Try 'hdiplot info --help'."},
    };
    for (const auto& c : cases) {
        const Refusal got = refusal(c.args);
        EXPECT_EQ(got.message, c.message);
        // Many cases share one hint, so the message is printed to tell which of them failed.
        EXPECT_EQ(got.hint, c.hint) << c.message;
    }
}

} // namespace
