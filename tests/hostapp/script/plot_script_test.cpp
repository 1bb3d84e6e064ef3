/*
 * Checks how a plot script becomes a Plot_Script: a list of primitives, each with a shape variant,
 * the rendition in force at that point and the line it came from. Inline scripts go through read,
 * and the faulty ones are table rows that pair a script with the start of its expected message.
 * Png_Test writes a small picture for scripts to name with file= and follows it from the reading
 * of the script to pixels.load(), which does the decoding. The last test gives the reader paths
 * that are not regular files.
 */
#include "script/plot_script.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "scratch_folder.h"
#include "test_case_name.h"

namespace {

// Also the folder that the inline scripts of read pass along, in which their file= names are
// looked up.
const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;

// The name "test.plot" matters: the reader puts it at the front of its messages, and the table of
// faults searches for it.
Plot_Script read(const std::string& text, double dpi = 300) {
    return read_plot_script(text, "test.plot", dpi, Examples);
}

// A wrong index or a shape of another kind throws here, so the test fails instead of reading the
// wrong type. The reference points into the script, which must outlive it.
template <typename Shape> const Shape& shape(const Plot_Script& script, std::size_t at) {
    return std::get<Shape>(script.primitives.at(at).shape);
}

TEST(Plot_Script, TheExampleNamesEveryPrimitive) {
    const Plot_Script script = read_plot_script_file(Examples / "sampler.plot", 300);
    std::vector<std::size_t> kinds;
    for (const Plot_Primitive& primitive : script.primitives)
        kinds.push_back(primitive.shape.index());
    // These numbers are positions in the shape variant, so reordering its types breaks the list.
    // The checks below confirm some of them: 1 is Plot_Dot, 2 Plot_Polyline, 4 Plot_Image and 5
    // Plot_Shared_Image.
    EXPECT_EQ(kinds, (std::vector<std::size_t>{0, 2, 1, 2, 3, 3, 4, 4, 4, 5, 1, 5}));

    EXPECT_EQ(shape<Plot_Dot>(script, 2).at.x, 59);
    EXPECT_EQ(script.primitives[2].rendition.get_color(), 0xFFFF0000u);
    EXPECT_EQ(script.primitives[2].line, 9);
    // A weight keeps its fraction: 0.7 mm at 300 dpi is 0.7 * 300 / 25.4, about 8.27 pixels.
    EXPECT_NEAR(shape<Plot_Polyline>(script, 3).weight_pixels, 0.7 * 300 / 25.4, 1e-9);
    EXPECT_EQ(shape<Plot_Polyline>(script, 1).weight_pixels, 0.0);
    // The clip region travels in each primitive's rendition: none on primitive 4, two contours on
    // primitive 5, and none again on primitive 6.
    EXPECT_EQ(script.primitives[4].rendition.get_clip_region(), nullptr);
    ASSERT_NE(script.primitives[5].rendition.get_clip_region(), nullptr);
    EXPECT_EQ(script.primitives[5].rendition.get_clip_region()->get_contour_lengths().size(), 2u);
    EXPECT_EQ(script.primitives[6].rendition.get_clip_region(), nullptr);

    // The continued line: the second row starts with blue.
    const HT_Pixel_Image& rgb = *shape<Plot_Image>(script, 6).pixels.load();
    EXPECT_EQ(script.primitives[6].line, 23);
    // color_at takes the column first and then the row, so (0, 1) is the start of the second row.
    // Colours read as alpha, red, green, blue from the highest byte down.
    EXPECT_EQ(rgb.color_at(0, 1), 0xFF0000FFu);
    EXPECT_EQ(rgb.color_at(1, 0), 0xFF00FF00u);
    EXPECT_EQ(shape<Plot_Image>(script, 7).pixels.load()->color_at(1, 0), 0xFFFF0000u);
    EXPECT_EQ(shape<Plot_Image>(script, 8).pixels.load()->bitonal_format, 3);

    const Plot_Shared_Image& in_mm = shape<Plot_Shared_Image>(script, 9);
    EXPECT_FALSE(in_mm.integer_point);
    EXPECT_TRUE(in_mm.transparent);
    // 170 mm is about 2007.874 pixels, and the tolerance is tight enough to show that this point
    // is not rounded to a whole pixel as a dot's is.
    EXPECT_NEAR(in_mm.top_left.x, 170 * 300 / 25.4, 1e-3);
    const Plot_Shared_Image& in_pixels = shape<Plot_Shared_Image>(script, 11);
    EXPECT_TRUE(in_pixels.integer_point);
    EXPECT_EQ(in_pixels.top_left.x, 40.0f);
    EXPECT_EQ(shape<Plot_Dot>(script, 10).at.x, 0);
}

TEST(Plot_Script, MillimetresScaleWithTheResolution) {
    for (double dpi : {300.0, 600.0}) {
        // The units setting applies from its line on, so the first dot is still in millimetres.
        // 25.4 mm is one inch, which makes x equal to the resolution, and -12.7 mm gives -150 at
        // 300 dpi and -300 at 600. The second dot is in pixels: 7.6 rounds to 8 at both
        // resolutions.
        const Plot_Script script = read("dot at=25.4,-12.7\nset units=px\ndot at=7.6,3", dpi);
        EXPECT_EQ(shape<Plot_Dot>(script, 0).at.x, static_cast<LONG>(dpi));
        EXPECT_EQ(shape<Plot_Dot>(script, 0).at.y, static_cast<LONG>(-dpi / 2));
        EXPECT_EQ(shape<Plot_Dot>(script, 1).at.x, 8);
    }
    // A resolution of zero is reported, not used to scale every point to zero.
    EXPECT_THROW(read("dot at=1,1", 0), Plot_Script_Error);
}

// The message is what follows "test.plot: " and may stop early, so a row can leave out the tail of
// a long report.
struct Bad_Script {
    std::string text;
    std::string message;
};

class Plot_Script_Error_Test : public ::testing::TestWithParam<Bad_Script> {};

TEST_P(Plot_Script_Error_Test, NamesTheLineAndTheField) {
    // Only the reader's own error type is caught; another exception escapes and fails the test.
    try {
        read(GetParam().text);
        FAIL() << "accepted: " << GetParam().text;
    } catch (const Plot_Script_Error& error) {
        // The script name is joined to the message before the search, so the line number must come
        // directly after it.
        EXPECT_NE(std::string(error.what()).find("test.plot: " + GetParam().message),
                  std::string::npos)
            << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Plot_Script_Error_Test,
    ::testing::Values(
        Bad_Script{"dot", "line 1: field \"at\": missing"},
        Bad_Script{"# fine\n\ndot at=1", "line 3: field \"at\": expected X,Y"},
        Bad_Script{"dot at=nan,1", "line 1: field \"at\": expected X,Y"},
        Bad_Script{"dot at=1e300,0", "line 1: field \"at\": the point \"1e300,0\" lies too far"},
        Bad_Script{"dot 5,5", "line 1: expected name=value, found \"5,5\""},
        Bad_Script{"dot at=1,1 at=2,2", "line 1: field \"at\": given twice"},
        Bad_Script{"dot at=1,1 size=3", "line 1: field \"size\": unknown for \"dot\""},
        Bad_Script{"dot \\\n  at=1,1 \\\n weight=2", "line 1: field \"weight\": unknown"},
        Bad_Script{"frobnicate at=1,1", "line 1: unknown command \"frobnicate\""},
        Bad_Script{"polygon points=1,1;2,2", "line 1: field \"points\": expected at least 3"},
        Bad_Script{"polyline points=;;", "line 1: field \"points\": expected at least 1"},
        Bad_Script{"polyline points=0,0 weight=-1", "line 1: field \"weight\": expected"},
        Bad_Script{"clip", "line 1: field \"points\": missing"},
        Bad_Script{"clip points=", "line 1: field \"points\": has no value"},
        Bad_Script{"clip points=|1,1;2,2;3,3", "line 1: field \"points\": expected at least 1"},
        Bad_Script{"set units=inch", "line 1: field \"units\": expected mm or px"},
        Bad_Script{"set color=red", "line 1: field \"color\": expected #RRGGBB"},
        Bad_Script{"set color=#12345", "line 1: field \"color\": expected #RRGGBB"},
        Bad_Script{"image at=0,0 size=2x1 data=FF", "line 1: field \"data\": expected 8 bytes"},
        Bad_Script{"image at=0,0 size=2x1 data=FFFFFFFFFFFFFFFG",
                   "line 1: field \"data\": expected hex"},
        Bad_Script{"image at=0,0 size=0x1 data=00", "line 1: field \"size\": expected"},
        Bad_Script{"image at=0,0 size=5000x5000 data=00", "line 1: field \"size\": expected"},
        Bad_Script{"image at=0,0 data=00", "line 1: field \"size\": missing"},
        Bad_Script{"image kind=jpeg at=0,0", "line 1: field \"kind\": expected rgb32"},
        Bad_Script{"image kind=index8 at=0,0 size=1x1 data=00 palette=#FF0000,blue",
                   "line 1: field \"palette\": expected #RRGGBB"},
        Bad_Script{"image at=0,0 size=1x1 data=FFFFFFFF format=3",
                   "line 1: field \"format\": only for bitonal"},
        Bad_Script{"image kind=bitonal at=0,0 size=1x1 data=80 format=1.5",
                   "line 1: field \"format\": expected a whole number"},
        Bad_Script{"image at=0,0 file=missing.png", "line 1: field \"file\": cannot read PNG"},
        Bad_Script{"image at=0,0 file=README.md", "line 1: field \"file\": cannot read PNG"},
        Bad_Script{"image at=0,0 file=x.png size=1x1", "line 1: field \"file\": given with"},
        Bad_Script{"shared at=0,0 size=1x1 data=FFFFFFFF transparent=1",
                   "line 1: field \"transparent\": expected yes or no"}),
    [](const ::testing::TestParamInfo<Bad_Script>& info) {
        // Script texts hold spaces, quotes and signs that Google Test does not allow in a test
        // name, so they are converted first.
        return test_case_name(info.param.text);
    });

// Gives each test a fresh folder holding six.png, three pixels wide and two high, and removes it
// afterwards.
class Png_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = scratch_root() / ("plot_script_png_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        // Three pixels a row, red, white, half-transparent dark blue; then black, grey, green.
        const BYTE rgba[] = {255, 0, 0, 255, 255, 255, 255, 255, 0, 0,   60, 128,
                             0,   0, 0, 255, 200, 200, 200, 255, 0, 255, 0,  255};
        // libpng's simplified interface needs a zeroed structure with its version set, or it
        // refuses to write. The row stride of 0 passed below means rows without padding, 3 * 4 =
        // 12 bytes each.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 3;
        image.height = 2;
        image.format = PNG_FORMAT_RGBA;
        ASSERT_TRUE(
            png_image_write_to_file(&image, (folder / "six.png").c_str(), 0, rgba, 0, nullptr));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The returned reference is kept alive by the members, and the next call replaces them. Finish
    // checking one kind before asking for another.
    const HT_Pixel_Image& image_of(const std::string& kind) {
        script = read_plot_script("image kind=" + kind + " at=1,2 file=six.png", "png.plot", 300,
                                  folder);
        loaded = std::get<Plot_Image>(script.primitives.at(0).shape).pixels.load();
        return *loaded;
    }

    std::filesystem::path folder;
    Plot_Script script;
    // Shares ownership of the decoded pixels, so they stay valid after image_of returns.
    std::shared_ptr<const HT_Pixel_Image> loaded;
};

TEST_F(Png_Test, APngFileGivesImagesOfEveryKind) {
    const HT_Pixel_Image& rgb = image_of("rgb32");
    ASSERT_EQ(rgb.width, 3);
    ASSERT_EQ(rgb.height, 2);
    EXPECT_EQ(rgb.color_at(0, 0), 0xFFFF0000u);
    // The top byte is alpha: the file's half-transparent pixel keeps its 128.
    EXPECT_EQ(rgb.color_at(2, 0) >> 24, 128u);
    EXPECT_EQ(rgb.color_at(2, 1), 0xFF00FF00u);

    const HT_Pixel_Image& indexed = image_of("index8");
    EXPECT_TRUE(indexed.is_consistent());
    // The mask drops the alpha byte, so only the palette's red, green and blue are compared.
    EXPECT_EQ(indexed.color_at(0, 0) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(indexed.color_at(0, 1) & 0xFFFFFF, 0x000000u);
    // The file's colours may be reduced: the grey stays a light grey.
    const DWORD grey = indexed.color_at(1, 1);
    EXPECT_EQ(grey & 0xFF, (grey >> 8) & 0xFF);
    // Allows 192 to 208 for the file's 200.
    EXPECT_NEAR(static_cast<int>(grey & 0xFF), 200, 8);

    const HT_Pixel_Image& bits = image_of("bitonal");
    // One bit a pixel, the leftmost in the highest bit, set for dark, and each row starts a new
    // byte. Dark, light, dark is 101, padded to 0xA0; dark, light, light is 100, padded to 0x80.
    ASSERT_TRUE(bits.is_consistent());
    // Dark: red, the blue, black; light: white, grey, green.
    EXPECT_EQ(bits.pixels, (std::vector<BYTE>{0xA0, 0x80}));
}

// Reading the script looks at a picture's header only: the pixels are decoded when the picture
// is drawn, and a file gone by then is named.
TEST_F(Png_Test, APictureIsDecodedWhenItIsDrawn) {
    // Both pictures name the same file. The second load must fail once the file is gone, which
    // also shows that it does not reuse the pixels of the first.
    script = read_plot_script("image at=1,2 file=six.png\nshared at=0,0 file=six.png", "png.plot",
                              300, folder);
    const auto& image = std::get<Plot_Image>(script.primitives.at(0).shape);
    const auto& shared = std::get<Plot_Shared_Image>(script.primitives.at(1).shape);
    EXPECT_EQ(image.pixels.load()->width, 3);
    std::filesystem::remove(folder / "six.png");
    try {
        shared.pixels.load();
        ADD_FAILURE() << "a picture was decoded before it was drawn";
    } catch (const std::runtime_error& failure) {
        // The message gives the full path, not the bare name written in the script.
        EXPECT_NE(std::string(failure.what()).find((folder / "six.png").string() + ": cannot read"),
                  std::string::npos)
            << failure.what();
    }
}

// One large picture is 4096 * 4096 = 16777216 pixels, and sixteen make 268435456, exactly the
// limit. The single inline pixel of the last line brings the total to 268435457, so inline data
// counts as well as files.
TEST_F(Png_Test, ThePicturesOfAScriptHaveATotalLimit) {
    {
        // 4096 x 4096, the largest picture: sixteen of them are the most a script may draw.
        std::vector<BYTE> grey(4096 * 4096, 0x80);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 4096;
        image.height = 4096;
        image.format = PNG_FORMAT_GRAY;
        ASSERT_TRUE(png_image_write_to_file(&image, (folder / "large.png").c_str(), 0, grey.data(),
                                            0, nullptr));
    }
    std::string text;
    for (int i = 0; i < 16; ++i)
        text += "image at=0,0 file=large.png\n";
    text += "shared at=0,0 size=1x1 data=FF000000\n";
    try {
        read_plot_script(text, "many.plot", 300, folder);
        ADD_FAILURE() << "seventeen pictures were taken";
    } catch (const Plot_Script_Error& error) {
        EXPECT_STREQ(error.what(), "many.plot: line 17: field \"size\": the pictures of the script "
                                   "come to more than 268435456 pixels in all (268435457 with "
                                   "this one)");
    }
    // Without its last line the script stands exactly at the limit, which is still allowed.
    text.resize(text.rfind("shared"));
    EXPECT_EQ(read_plot_script(text, "many.plot", 300, folder).primitives.size(), 16u);
}

TEST_F(Png_Test, APictureThatIsNoFileIsRefusedUnopened) {
    ASSERT_EQ(mkfifo((folder / "pipe.png").c_str(), 0600), 0);
    try {
        read_plot_script("image at=0,0 file=pipe.png", "png.plot", 300, folder);
        ADD_FAILURE() << "a pipe was taken for a picture";
    } catch (const Plot_Script_Error& error) {
        // The script's line and field come first, with the name as the script wrote it; the reason
        // checked below follows.
        EXPECT_NE(std::string(error.what())
                      .find("line 1: field \"file\": cannot read PNG file "
                            "\"pipe.png\": "),
                  std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("the picture is a FIFO, not a regular file"),
                  std::string::npos)
            << error.what();
    }
}

// Refused before anything opens them, a pipe above all, which would wait for a writer.
TEST(Plot_Script_File, WhatIsNoFileIsRefusedUnopened) {
    char pattern[] = "/tmp/orvan_scripts_XXXXXX";
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path pipe = folder / "pipe.plot";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::filesystem::path, std::string> cases[] = {
        {folder / "no-such.plot", "no-such.plot: the plot script does not exist"},
        {folder, ": the plot script is a folder, not a regular file"},
        {pipe, "pipe.plot: the plot script is a FIFO, not a regular file"}};
    // A fault in the script file itself arrives as Wrong_Input_Error without a line number,
    // whereas a picture named inside a script is reported as Plot_Script_Error with line and
    // field.
    for (const auto& [path, message] : cases) {
        try {
            read_plot_script_file(path, 300);
            ADD_FAILURE() << path << " was read";
        } catch (const Wrong_Input_Error& error) {
            // Whatever stands before the colon in a case is only a label. It is cut off and the
            // full path put in its place, so the whole message is compared.
            EXPECT_EQ(error.what(), path.string() + message.substr(message.find(':')));
        }
    }
    std::filesystem::remove_all(folder);
}

} // namespace
