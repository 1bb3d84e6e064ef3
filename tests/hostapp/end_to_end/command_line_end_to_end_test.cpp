// hdiplot's command line and streams end to end: help and version, one-line refusals, the
// drawing from standard input and the printer stream to standard output, messages on standard
// error only, drawings told by what they hold, and the preview compared with Ghostscript's
// rendering of the same stream.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "support/child_process.h"
#include "support/postscript_output.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;
const std::string Known_Drawing = (Examples / "known_drawing.plot").string();
const std::string App = std::string(ORVAN_BUILD_DIR) + "/app14";
const std::string Hdiplot = App + "/hdiplot";
const std::string Plugin = App + "/drv/ORVAN_LW80R62K_fr18_32_14.hdi";

// The job records name addresses of the plot's own memory, which differ from run to run.
std::string without_addresses(const std::string& stream) {
    static const std::regex Address("0x[0-9A-F]{8}");
    return std::regex_replace(stream, Address, "0x");
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> samples; // red, green, blue
    std::string failure;
};

Picture read_png(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        picture.failure = path + ": " + image.message;
        return picture;
    }
    image.format = PNG_FORMAT_RGB;
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.samples.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.samples.data(), 0, nullptr))
        picture.failure = path + ": " + image.message;
    return picture;
}

class Command_Line_Test : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_cli_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The pictures of a script read from standard input are looked up in the working folder.
        std::filesystem::copy_file(Examples / "known_image.png", path("known_image.png"));
        std::ofstream(path("plot.cfg"))
            << "source = P0\nsize = A4_Portrait_Papier_roul._(210.00_x_297.00_mm)\n"
               "resolution = 300\ncolor_system = true_color\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const std::string& name) const { return folder + "/" + name; }

    Finished_Program hdiplot(const std::vector<std::string>& words) const {
        std::vector<std::string> arguments = {Hdiplot};
        arguments.insert(arguments.end(), words.begin(), words.end());
        return run_program(arguments, folder, {"HEIDI_LANGUAGE=fr-FR"});
    }
    Finished_Program plot(const std::string& drawing,
                          const std::vector<std::string>& options) const {
        std::vector<std::string> words = {"plot", Plugin, path("plot.cfg"), drawing};
        words.insert(words.end(), options.begin(), options.end());
        return hdiplot(words);
    }
    // Through the shell, for standard input and a pipe as standard output.
    Finished_Program shell(const std::string& line) const {
        return run_program({"/bin/sh", "-c", line}, folder,
                           {"HEIDI_LANGUAGE=fr-FR", "HDIPLOT=" + Hdiplot, "PLUGIN=" + Plugin});
    }

    std::string folder;
};

TEST_F(Command_Line_Test, VersionNamesTheProjectVersionAndTheThreeBuilds) {
    const Finished_Program run = hdiplot({"--version"});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_EQ(run.out.rfind("hdiplot " ORVAN_PROJECT_VERSION "\n", 0), 0u) << run.out;
    for (const char* build :
         {"ORVAN_LW80R62K_fr18_32_14", "ORVAN_LW80R62K_ko18_32_14", "ORVAN_LW80R62K_ko19_32_15"})
        EXPECT_NE(run.out.find(build), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
}

TEST_F(Command_Line_Test, EveryCommandAnswersHelpOnStandardOutput) {
    for (const std::string command : {"", "info", "plot", "query", "configure"})
        for (const std::string help : {"-h", "--help"}) {
            std::vector<std::string> words;
            if (!command.empty())
                words.push_back(command);
            words.push_back(help);
            const Finished_Program run = hdiplot(words);
            EXPECT_EQ(run.exit_status, 0) << command << " " << help << describe(run);
            const std::string usage = "Usage: hdiplot " + (command.empty() ? "" : command + " ");
            EXPECT_NE(run.out.find(usage), std::string::npos) << run.out;
            EXPECT_NE(run.out.find("Exit status: 0"), std::string::npos) << run.out;
            EXPECT_EQ(run.err, "");
        }
}

// A mistake gets one line and where the help is, not the whole help; nothing is plotted.
TEST_F(Command_Line_Test, AMistypedOptionIsNamedWithTheOneMeant) {
    const Finished_Program run = plot(Known_Drawing, {"--outptu", "page.ps"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "hdiplot: unknown option \"--outptu\" for plot; did you mean --output?\n"
                       "Try 'hdiplot plot --help'.\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
}

TEST_F(Command_Line_Test, HostOptionsGoAfterTheCommandToo) {
    const Finished_Program run = hdiplot({"info", Plugin, "--language", "fr-FR"});
    EXPECT_EQ(run.exit_status, 0) << describe(run);
    EXPECT_NE(run.out.find("driver version:"), std::string::npos) << run.out;
}

// Standard output gets the same stream as a plot file, through a pipe or redirected into a
// file, and nothing else; the summary goes to standard error. The configuration names the
// document, which a drawing from standard input has no name for.
TEST_F(Command_Line_Test, StandardInputAndOutputCarryTheDrawingAndTheStream) {
    std::ofstream(path("plot.cfg"), std::ios::app) << "document = " << Known_Drawing << "\n";
    const Finished_Program to_file = plot(Known_Drawing, {"--output", "page.ps"});
    ASSERT_EQ(to_file.exit_status, 0) << describe(to_file);
    const std::string stream = without_addresses(file_text(path("page.ps")));
    ASSERT_TRUE(ends_job(stream));

    const Finished_Program piped = shell("\"$HDIPLOT\" plot \"$PLUGIN\" plot.cfg - --output - <" +
                                         Known_Drawing + " | cat >piped.ps");
    ASSERT_EQ(piped.exit_status, 0) << describe(piped);
    EXPECT_TRUE(without_addresses(file_text(path("piped.ps"))) == stream)
        << "the piped stream differs from the plot file's";
    EXPECT_NE(piped.err.find("plotted:        -\n"), std::string::npos) << piped.err;

    const Finished_Program redirected = plot(Known_Drawing, {"--output", "-"});
    ASSERT_EQ(redirected.exit_status, 0) << describe(redirected);
    EXPECT_TRUE(without_addresses(redirected.out) == stream)
        << "the redirected stream differs from the plot file's";
    EXPECT_NE(redirected.err.find("output:         "), std::string::npos) << redirected.err;

    // Ghostscript sees the same page in both.
    const Rendered_Page from_file = render_page(file_text(path("page.ps")), folder, 20);
    const Rendered_Page from_pipe = render_page(file_text(path("piped.ps")), folder, 20);
    ASSERT_EQ(from_file.failure, "");
    EXPECT_TRUE(from_pipe.samples == from_file.samples);
}

TEST_F(Command_Line_Test, QuietPrintsErrorsOnly) {
    const Finished_Program quiet = plot(Known_Drawing, {"--output", "page.ps", "--quiet"});
    EXPECT_EQ(quiet.exit_status, 0) << describe(quiet);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.out, "");
    EXPECT_TRUE(std::filesystem::exists(path("page.ps")));
    const Finished_Program failed = plot(path("missing.plot"), {"--output", "page.ps", "-q"});
    EXPECT_EQ(failed.exit_status, 2);
    EXPECT_EQ(failed.err,
              "hdiplot: " + path("missing.plot") + ": the plot script does not exist\n");
}

// Standard error is a file here: the progress shows only when asked for, a plain line a step.
TEST_F(Command_Line_Test, ProgressIsLoggedWhenAskedFor) {
    const Finished_Program plain = plot(Known_Drawing, {"--output", "page.ps"});
    ASSERT_EQ(plain.exit_status, 0) << describe(plain);
    EXPECT_EQ(plain.err.find("%\n"), std::string::npos) << plain.err;
    const Finished_Program logged = plot(Known_Drawing, {"--output", "page.ps", "--progress"});
    ASSERT_EQ(logged.exit_status, 0) << describe(logged);
    EXPECT_NE(logged.err.find("[##############################] 100%\n"), std::string::npos)
        << logged.err;
    EXPECT_NE(logged.err.find("] 0%\n"), std::string::npos) << logged.err;
    EXPECT_EQ(logged.err.find('\x1b'), std::string::npos) << "a log gets no terminal codes";
}

struct Kind_Case {
    std::string what;
    std::string name;
    // The file's content: an example's, or these bytes.
    std::string example;
    std::string bytes;
    // Empty: it plots.
    std::string refusal;
    // A DXF plot's summary says what it skipped.
    bool dxf = false;
};

void PrintTo(const Kind_Case& c, std::ostream* out) {
    *out << c.what;
}

class Drawing_Kind_Test : public Command_Line_Test,
                          public ::testing::WithParamInterface<Kind_Case> {};

TEST_P(Drawing_Kind_Test, TheContentDecides) {
    const Kind_Case& c = GetParam();
    if (!c.example.empty())
        std::filesystem::copy_file(Examples / c.example, path(c.name));
    else
        std::ofstream(path(c.name), std::ios::binary) << c.bytes;
    for (const bool piped : {false, true}) {
        const Finished_Program run =
            piped ? shell("\"$HDIPLOT\" plot \"$PLUGIN\" plot.cfg - --output page.ps <" + c.name)
                  : plot(path(c.name), {"--output", "page.ps"});
        const std::string name = piped ? "standard input" : path(c.name);
        if (c.refusal.empty()) {
            EXPECT_EQ(run.exit_status, 0) << describe(run);
            EXPECT_TRUE(ends_job(file_text(path("page.ps"))));
            EXPECT_EQ(run.err.find("\nskipped:  ") != std::string::npos, c.dxf) << run.err;
        } else {
            EXPECT_EQ(run.exit_status, 2) << describe(run);
            EXPECT_EQ(run.err, "hdiplot: " + name + ": " + c.refusal + "\n");
            EXPECT_FALSE(std::filesystem::exists(path("page.ps")));
        }
        std::filesystem::remove(path("page.ps"));
    }
}

std::string kind_name(const ::testing::TestParamInfo<Kind_Case>& info) {
    return info.param.what;
}

INSTANTIATE_TEST_SUITE_P(
    Contents, Drawing_Kind_Test,
    ::testing::Values(Kind_Case{"dxf_named_txt", "plan.txt", "floor_plan.dxf", "", "", true},
                      Kind_Case{"script_without_extension", "drawing", "known_drawing.plot", "",
                                ""},
                      Kind_Case{"dwg", "plan.dwg", "", std::string("AC1032\0\0\0\0", 10),
                                "DWG is not read; save the drawing as DXF"},
                      Kind_Case{"png", "plan.dxf", "known_image.png", "",
                                "a PNG picture is no drawing; hdiplot plots a DXF drawing or a "
                                "plot script"},
                      Kind_Case{"pdf", "plan.plot", "", "%PDF-1.7\n%\xE2\xE3\n",
                                "a PDF document is no drawing; hdiplot plots a DXF drawing or a "
                                "plot script"}),
    kind_name);

TEST_F(Command_Line_Test, APngAsOutputIsRefusedWithTheWayToAPicture) {
    const Finished_Program run = plot(Known_Drawing, {"--output", "page.png"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "hdiplot: --output page.png would get the printer stream, not a picture; "
                       "--preview page.png writes a PNG picture of the page\n"
                       "Try 'hdiplot plot --help'.\n");
    EXPECT_FALSE(std::filesystem::exists(path("page.png")));
}

// The preview averages the dots a pixel covers where Ghostscript samples one of them: a pixel
// of the preview lies within the colours Ghostscript shows around it, but where a pixel covers a
// line thinner than itself, which a sample may miss.
TEST_F(Command_Line_Test, ThePreviewShowsWhatGhostscriptRendersOfTheStream) {
    constexpr int Dpi = 36;
    const Finished_Program run =
        plot(Known_Drawing, {"--output", "page.ps", "--preview", "page.png", "--preview-dpi",
                             std::to_string(Dpi)});
    ASSERT_EQ(run.exit_status, 0) << describe(run);
    const Picture preview = read_png(path("page.png"));
    ASSERT_EQ(preview.failure, "");
    const Rendered_Page rendered = render_page(file_text(path("page.ps")), folder, Dpi);
    ASSERT_EQ(rendered.failure, "");
    ASSERT_EQ(preview.width, rendered.width);
    ASSERT_EQ(preview.height, rendered.height);
    constexpr int Tolerance = 8;
    long outside = 0;
    long inked = 0;
    for (int y = 0; y < preview.height; ++y)
        for (int x = 0; x < preview.width; ++x)
            for (int c = 0; c < 3; ++c) {
                const int seen = preview.samples[std::size_t((y * preview.width + x) * 3 + c)];
                int low = 255;
                int high = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if (x + dx < 0 || y + dy < 0 || x + dx >= rendered.width ||
                            y + dy >= rendered.height)
                            continue;
                        const Rgb around = rendered.at(x + dx, y + dy);
                        const int value = c == 0 ? around.red : c == 1 ? around.green : around.blue;
                        low = std::min(low, value);
                        high = std::max(high, value);
                    }
                outside += seen < low - Tolerance || seen > high + Tolerance;
                inked += seen < 128;
            }
    EXPECT_GT(inked, 1000) << "the preview shows nothing of the drawing";
    EXPECT_LT(outside, long(preview.width) * preview.height * 3 / 200)
        << outside << " samples unlike Ghostscript's around them";
}

TEST_F(Command_Line_Test, APreviewNeedsAPlotFileToReadBack) {
    const Finished_Program run =
        plot(Known_Drawing, {"--output", "/dev/null", "--preview", "page.png"});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.err, "hdiplot: --preview reads the page back from the plot file; /dev/null "
                       "keeps nothing, give --output FILE\n");
    EXPECT_FALSE(std::filesystem::exists(path("page.png")));
}

} // namespace
