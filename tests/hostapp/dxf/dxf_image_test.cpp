// IMAGEs read from a drawing with their definitions, their files found and read, and their pixels
// laid onto the page: each page pixel inside the frame and the clip shows the picture's pixel its
// centre falls on, found here the other way round, from each picture pixel's centre; a file that
// gives no pixels shows the frame and is named in the summary.
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_image_colors.h"
#include "dxf/dxf_image_file.h"
#include "dxf/dxf_layout_placement.h"
#include "dxf/dxf_reader.h"
#include "geometry/polygon_clipping.h"
#include "support/dxf_fixture.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace {

// Ten pixels a millimetre, on a page of 100 by 80 mm.
constexpr double Dpi = 254;
constexpr double Pixels_Per_Unit = 10;
const Dxf_Page Page{1000, 800, Dpi};

Dxf_Fonts& fonts() {
    static Dxf_Fonts fonts;
    return fonts;
}

struct Rgb {
    int red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A picture of `columns` by `rows`, each pixel a colour of its own, rows from the top.
std::vector<Rgb> distinct_pixels(int columns, int rows) {
    std::vector<Rgb> pixels;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            pixels.push_back({40 * column + 10, 60 * row + 20, 200 - 30 * column});
    return pixels;
}

void write_png(const std::filesystem::path& path, int columns, int rows,
               const std::vector<Rgb>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(columns);
    image.height = static_cast<png_uint_32>(rows);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> bytes;
    for (const Rgb& p : pixels)
        bytes.insert(bytes.end(),
                     {static_cast<unsigned char>(p.red), static_cast<unsigned char>(p.green),
                      static_cast<unsigned char>(p.blue)});
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, bytes.data(), 0, nullptr))
        << image.message;
}

// One colour all over, or grey when `grey`.
void write_jpeg(const std::filesystem::path& path, int columns, int rows, Rgb color, bool grey) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(columns);
    info.image_height = static_cast<JDIMENSION>(rows);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int column = 0; column < columns; ++column)
        if (grey)
            row.push_back(static_cast<JSAMPLE>(color.green));
        else
            row.insert(row.end(),
                       {static_cast<JSAMPLE>(color.red), static_cast<JSAMPLE>(color.green),
                        static_cast<JSAMPLE>(color.blue)});
    while (info.next_scanline < info.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

// How an image lies in the drawing: its insertion point and pixel vectors, drawing units.
struct Image_Placement {
    std::string name;
    Plane_Point insert, u, v;
};

// An IMAGE of the definition with handle 1A, and the groups it adds (a clip boundary).
std::string image_entity(const Image_Placement& p, int columns, int rows,
                         const std::string& more = "") {
    const auto n = [](double value) { return std::to_string(value); };
    return "0 IMAGE 8 0 10 " + n(p.insert.x) + " 20 " + n(p.insert.y) + " 11 " + n(p.u.x) + " 21 " +
           n(p.u.y) + " 12 " + n(p.v.x) + " 22 " + n(p.v.y) + " 13 " + std::to_string(columns) +
           " 23 " + std::to_string(rows) + " 340 1A 70 3 " + more;
}

std::string image_definition(const std::string& file, int columns, int rows) {
    return "0 IMAGEDEF 5 1A 1 " + file + " 10 " + std::to_string(columns) + " 20 " +
           std::to_string(rows);
}

// The page pixels the plot's pictures paint, and how often each is painted.
struct Canvas {
    std::map<std::pair<LONG, LONG>, Rgb> colors;
    std::map<std::pair<LONG, LONG>, int> paints;
    std::vector<Plot_Polyline> lines;
};

Canvas painted(const Dxf_Plot& plot) {
    Canvas canvas;
    for (const Plot_Primitive& primitive : plot.script.primitives) {
        if (const auto* line = std::get_if<Plot_Polyline>(&primitive.shape))
            canvas.lines.push_back(*line);
        const auto* image = std::get_if<Plot_Image>(&primitive.shape);
        if (!image)
            continue;
        const HT_Pixel_Image& pixels = *image->pixels.load();
        for (LONG row = 0; row < pixels.height; ++row)
            for (LONG column = 0; column < pixels.width; ++column) {
                const DWORD c = pixels.color_at(column, row);
                const std::pair<LONG, LONG> at{image->top_left.x + column, image->top_left.y - row};
                canvas.colors[at] = {static_cast<int>((c >> 16) & 0xFF),
                                     static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
                ++canvas.paints[at];
            }
    }
    return canvas;
}

// The page pixel a point of the drawing falls in, at 1:1 from the lower-left corner.
std::pair<LONG, LONG> page_pixel(Plane_Point p) {
    return {std::lround(p.x * Pixels_Per_Unit), std::lround(p.y * Pixels_Per_Unit)};
}

Plane_Point along(const Image_Placement& p, double x, double y) {
    return {p.insert.x + p.u.x * x + p.v.x * y, p.insert.y + p.u.y * x + p.v.y * y};
}

// The image's corners on the page, counter-clockwise from its insertion point.
Plane_Path page_frame(const Image_Placement& p, double columns, double rows) {
    Plane_Path frame;
    for (const Plane_Point& corner :
         {Plane_Point{0, 0}, {columns, 0}, {columns, rows}, {0, rows}}) {
        const Plane_Point q = along(p, corner.x, corner.y);
        frame.push_back({q.x * Pixels_Per_Unit, q.y * Pixels_Per_Unit});
    }
    return frame;
}

class Dxf_Image_Test : public ::testing::Test {
public:
    void SetUp() override {
        char pattern[] = "/tmp/hdiplot_dxf_image_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The drawing written into the test's folder and plotted at 1:1 from the lower-left corner.
    Dxf_Plot plot(const std::string& entities, const std::string& objects,
                  const Dxf_Placement_Options& given = {}) const {
        std::ofstream(folder / "drawing.dxf") << dxf_drawing(entities, "", "", "", "", "", objects);
        Dxf_Placement_Options options = given;
        if (!options.scale)
            options.scale = 1;
        return convert_dxf(read_dxf_file(folder / "drawing.dxf"), options, Page, fonts(),
                           "drawing.dxf");
    }

    std::filesystem::path folder;
};

TEST_F(Dxf_Image_Test, TheImageKeepsItsDefinitionsFileSizeClipAndAdjustments) {
    const std::string entities =
        "0 IMAGE 10 1 20 2 11 0.5 21 0 12 0 22 0.25 13 8 23 4 340 1A 280 1 281 70 282 30 "
        "283 20 71 1 91 2 14 -0.5 24 -0.5 14 7.5 24 3.5 "
        "0 IMAGE 11 1 21 0 12 0 22 1 340 2B 280 0 71 2 91 3 14 0 24 0 14 1 24 0 14 0 24 1 "
        "0 IMAGE 340 3C";
    const std::string objects = image_definition("C:\\Pictures\\plan~view.png", 6, 3) +
                                " 0 IMAGEDEF 5 2B 1 site.jpg 10 12 20 9";
    std::ofstream(folder / "drawing.dxf") << dxf_drawing(entities, "", "", "", "", "", objects);
    const Dxf_Drawing drawing = read_dxf_file(folder / "drawing.dxf");
    EXPECT_EQ(drawing.folder, folder);
    ASSERT_EQ(drawing.model.size(), 3u);
    const Dxf_Image& own = std::get<Dxf_Image>(drawing.model[0].shape);
    EXPECT_EQ(own.file, "C:\\Pictures\\plan view.png");
    EXPECT_EQ(own.columns, 8);
    EXPECT_EQ(own.rows, 4);
    EXPECT_EQ(own.brightness, 70);
    EXPECT_EQ(own.contrast, 30);
    EXPECT_EQ(own.fade, 20);
    // A rectangle round every pixel's centre is the image's frame: 4 by 1 units from (1, 2).
    ASSERT_EQ(own.clip.size(), 4u);
    std::vector<std::pair<double, double>> corners;
    for (const Plane_Point& p : own.clip)
        corners.emplace_back(p.x, p.y);
    std::sort(corners.begin(), corners.end());
    EXPECT_EQ(corners, (std::vector<std::pair<double, double>>{{1, 2}, {1, 3}, {5, 2}, {5, 3}}));
    // Without a size of its own the image takes its definition's; clipping off shows it whole.
    const Dxf_Image& defined = std::get<Dxf_Image>(drawing.model[1].shape);
    EXPECT_EQ(defined.file, "site.jpg");
    EXPECT_EQ(defined.columns, 12);
    EXPECT_EQ(defined.rows, 9);
    EXPECT_TRUE(defined.clip.empty());
    EXPECT_EQ(defined.brightness, 50);
    EXPECT_EQ(defined.contrast, 50);
    EXPECT_EQ(defined.fade, 0);
    // A definition the drawing lacks leaves the image without a file.
    EXPECT_TRUE(std::get<Dxf_Image>(drawing.model[2].shape).file.empty());
}

class Dxf_Image_Placement_Test : public Dxf_Image_Test,
                                 public ::testing::WithParamInterface<Image_Placement> {};

// Every picture pixel shows at its centre's place, nothing shows outside the frame, and no page
// pixel is painted twice.
TEST_P(Dxf_Image_Placement_Test, EachPicturePixelShowsWhereItsCentreFalls) {
    const Image_Placement& p = GetParam();
    constexpr int Columns = 3, Rows = 2;
    const std::vector<Rgb> pixels = distinct_pixels(Columns, Rows);
    write_png(folder / "picture.png", Columns, Rows, pixels);
    const Dxf_Plot drawn =
        plot(image_entity(p, Columns, Rows), image_definition("picture.png", Columns, Rows));
    EXPECT_TRUE(drawn.omitted.drawn_in_part.empty());
    const Canvas canvas = painted(drawn);
    for (int row = 0; row < Rows; ++row)
        for (int column = 0; column < Columns; ++column) {
            const auto at = page_pixel(along(p, column + 0.5, Rows - row - 0.5));
            ASSERT_TRUE(canvas.colors.contains(at)) << "pixel " << column << ", " << row;
            EXPECT_EQ(canvas.colors.at(at),
                      pixels[static_cast<std::size_t>(row * Columns + column)])
                << "pixel " << column << ", " << row;
        }
    const Plane_Path frame = page_frame(p, Columns, Rows);
    for (const auto& [at, count] : canvas.paints) {
        EXPECT_EQ(count, 1) << "at " << at.first << ", " << at.second;
        EXPECT_TRUE(
            inside_polygon(frame, {static_cast<double>(at.first), static_cast<double>(at.second)}))
            << "at " << at.first << ", " << at.second;
    }
    const double area = std::fabs(p.u.x * p.v.y - p.u.y * p.v.x) * Columns * Rows *
                        Pixels_Per_Unit * Pixels_Per_Unit;
    EXPECT_NEAR(static_cast<double>(canvas.paints.size()), area, 0.05 * area);
}

const double Cos30 = std::cos(std::numbers::pi / 6), Sin30 = std::sin(std::numbers::pi / 6);
INSTANTIATE_TEST_SUITE_P(
    Placements, Dxf_Image_Placement_Test,
    ::testing::Values(Image_Placement{"Upright", {10.03, 20.07}, {2, 0}, {0, 2}},
                      Image_Placement{"Scaled", {5.01, 5.02}, {7.5, 0}, {0, 4.25}},
                      Image_Placement{"Turned", {60.04, 10.02}, {0, 3}, {-3, 0}},
                      Image_Placement{"TurnedAndScaled",
                                      {40.01, 30.03},
                                      {5 * Cos30, 5 * Sin30},
                                      {-4 * Sin30, 4 * Cos30}},
                      Image_Placement{"Sheared", {20.02, 40.01}, {4, 1}, {1.5, 3.5}},
                      Image_Placement{"Mirrored", {90.01, 10.04}, {-5, 0}, {0, 5}}),
    [](const auto& info) { return info.param.name; });

// Only the pixels whose centres lie inside both the frame and the clip boundary are painted.
TEST_F(Dxf_Image_Test, AClipBoundaryKeepsThePixelsInsideIt) {
    constexpr int Columns = 8, Rows = 6;
    write_png(folder / "picture.png", Columns, Rows, distinct_pixels(Columns, Rows));
    const Image_Placement p{"", {10.02, 10.03}, {5, 0}, {0, 5}};
    // A polygon that does not lie on the pixels' grid, part of it beyond the image.
    const std::vector<Plane_Point> boundary = {
        {1.31, 0.23}, {9.71, 2.13}, {5.43, 5.17}, {0.21, 3.93}};
    std::string groups = "280 1 71 2 91 " + std::to_string(boundary.size());
    for (const Plane_Point& b : boundary)
        groups += " 14 " + std::to_string(b.x) + " 24 " + std::to_string(b.y);
    const Canvas canvas = painted(plot(image_entity(p, Columns, Rows, groups),
                                       image_definition("picture.png", Columns, Rows)));
    // The boundary's vertices are pixel coordinates from the top-left pixel's centre, rows down.
    Plane_Path clip;
    for (const Plane_Point& b : boundary) {
        const Plane_Point q = along(p, b.x + 0.5, Rows - b.y - 0.5);
        clip.push_back({q.x * Pixels_Per_Unit, q.y * Pixels_Per_Unit});
    }
    const Plane_Path frame = page_frame(p, Columns, Rows);
    long inside_both = 0;
    for (LONG y = 90; y <= 410; ++y)
        for (LONG x = 90; x <= 510; ++x) {
            const Plane_Point centre{static_cast<double>(x), static_cast<double>(y)};
            const bool shown = inside_polygon(frame, centre) && inside_polygon(clip, centre);
            inside_both += shown;
            ASSERT_EQ(canvas.colors.contains({x, y}), shown) << "at " << x << ", " << y;
        }
    EXPECT_GT(inside_both, 1000);
}

// Images of one file, each with its own adjustment: the one drawn first does not change what the
// file gives the next.
TEST_F(Dxf_Image_Test, ImagesOfOneFileKeepTheirOwnAdjustments) {
    const std::vector<Rgb> pixels = distinct_pixels(2, 2);
    write_png(folder / "picture.png", 2, 2, pixels);
    const Image_Placement first{"", {10.01, 10.02}, {5, 0}, {0, 5}},
        second{"", {40.01, 10.02}, {5, 0}, {0, 5}};
    const Canvas canvas =
        painted(plot(image_entity(first, 2, 2, "283 100") + " " + image_entity(second, 2, 2) + " " +
                         image_entity(first, 2, 2, "283 100"),
                     image_definition("picture.png", 2, 2)));
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            const Rgb given = pixels[static_cast<std::size_t>(row * 2 + column)];
            EXPECT_EQ(canvas.colors.at(page_pixel(along(first, column + 0.5, 1.5 - row))),
                      (Rgb{255, 255, 255}));
            EXPECT_EQ(canvas.colors.at(page_pixel(along(second, column + 0.5, 1.5 - row))), given);
        }
}

// A layout's viewport, 40 x 20 mm centred at (50, 25) mm onto the model's (0, 0) at 1:10, shows
// what of a larger image falls inside it, and fills itself with it.
TEST_F(Dxf_Image_Test, AViewportCutsTheImageToItsBoundary) {
    write_png(folder / "picture.png", 20, 10, distinct_pixels(20, 10));
    std::ofstream(folder / "drawing.dxf")
        << dxf_drawing("0 VIEWPORT 67 1 10 50 20 25 40 40 41 20 68 1 69 2 12 0 22 0 45 200 " +
                           image_entity({"", {-300.3, -150.4}, {30, 0}, {0, 30}}, 20, 10),
                       "", "", "", "", "", image_definition("picture.png", 20, 10));
    Dxf_Layout layout;
    layout.name = "Sheet";
    layout.block = Dxf_Active_Paper_Space;
    const Canvas canvas = painted(convert_dxf(read_dxf_file(folder / "drawing.dxf"),
                                              layout_placement({}, {}, layout).options, Page,
                                              fonts(), "drawing.dxf", {}, &layout));
    for (const auto& [at, color] : canvas.colors) {
        EXPECT_TRUE(at.first >= 300 && at.first <= 700 && at.second >= 150 && at.second <= 350)
            << "at " << at.first << ", " << at.second;
    }
    EXPECT_NEAR(static_cast<double>(canvas.colors.size()), 400.0 * 200, 0.02 * 400 * 200);
}

// A plot area that clips the drawing clips its images too.
TEST_F(Dxf_Image_Test, AWindowCutsTheImage) {
    write_png(folder / "picture.png", 4, 4, distinct_pixels(4, 4));
    Dxf_Placement_Options options;
    options.area = Dxf_Area::window;
    options.window.add(Plane_Point{0, 0});
    options.window.add(Plane_Point{30.04, 20.06});
    const Canvas canvas = painted(plot(image_entity({"", {10.01, 10.02}, {10, 0}, {0, 10}}, 4, 4),
                                       image_definition("picture.png", 4, 4), options));
    ASSERT_FALSE(canvas.colors.empty());
    for (const auto& [at, color] : canvas.colors) {
        EXPECT_LE(at.first, 300) << "at " << at.first << ", " << at.second;
        EXPECT_LE(at.second, 200) << "at " << at.first << ", " << at.second;
    }
    EXPECT_TRUE(canvas.colors.contains({300, 200}));
    EXPECT_TRUE(canvas.colors.contains({101, 101}));
}

TEST_F(Dxf_Image_Test, JpegFilesAreReadInColourAndInGrey) {
    const Rgb olive{120, 140, 30};
    write_jpeg(folder / "colour.jpg", 16, 16, olive, false);
    write_jpeg(folder / "grey.jpg", 16, 16, {0, 90, 0}, true);
    for (const auto& [file, expected] :
         {std::pair{"colour.jpg", olive}, std::pair{"grey.jpg", Rgb{90, 90, 90}}}) {
        const Canvas canvas =
            painted(plot(image_entity({"", {10.01, 10.02}, {1, 0}, {0, 1}}, 16, 16),
                         image_definition(file, 16, 16)));
        ASSERT_TRUE(canvas.colors.contains({180, 180})) << file;
        const Rgb seen = canvas.colors.at({180, 180});
        EXPECT_NEAR(seen.red, expected.red, 3) << file;
        EXPECT_NEAR(seen.green, expected.green, 3) << file;
        EXPECT_NEAR(seen.blue, expected.blue, 3) << file;
    }
}

// The stored path first, a relative one from the drawing's folder; then the name beside the
// drawing.
TEST_F(Dxf_Image_Test, TheFileIsFoundByItsStoredPathThenBesideTheDrawing) {
    std::filesystem::create_directories(folder / "pictures");
    std::ofstream(folder / "pictures" / "a.png") << "a";
    std::ofstream(folder / "b.png") << "b";
    const std::filesystem::path elsewhere = folder / "pictures" / "b.png";
    std::ofstream(elsewhere) << "elsewhere";
    const struct {
        std::string stored;
        std::optional<std::filesystem::path> found;
    } cases[] = {
        {"pictures\\a.png", folder / "pictures/a.png"},
        {"pictures/a.png", folder / "pictures/a.png"},
        {elsewhere.string(), elsewhere},
        {"C:\\Drawings\\b.png", folder / "b.png"},
        {(folder / "gone" / "b.png").string(), folder / "b.png"},
        {"C:\\Drawings\\c.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(find_image_file(c.stored, folder), c.found) << c.stored;
}

struct File_Problem {
    std::string name;
    std::string file;
    // The file's bytes; none for a file that is not there.
    std::optional<std::string> bytes;
    std::string said;
};

class Dxf_Image_File_Test : public Dxf_Image_Test,
                            public ::testing::WithParamInterface<File_Problem> {};

// The image shows as its frame, and the summary names the file and what is wrong with it.
TEST_P(Dxf_Image_File_Test, AFileThatGivesNoPixelsShowsTheFrame) {
    const File_Problem& problem = GetParam();
    if (problem.bytes)
        std::ofstream(folder / problem.file, std::ios::binary) << *problem.bytes;
    const Image_Placement p{"", {10, 20}, {2, 0}, {0, 1}};
    const Dxf_Plot drawn = plot(image_entity(p, 15, 10), image_definition(problem.file, 15, 10));
    ASSERT_EQ(drawn.omitted.drawn_in_part.size(), 1u);
    const std::string key = drawn.omitted.drawn_in_part.begin()->first;
    EXPECT_EQ(key.rfind("IMAGE as its frame (\"" + problem.file + "\" " + problem.said, 0), 0u)
        << key;
    const Canvas canvas = painted(drawn);
    EXPECT_TRUE(canvas.colors.empty());
    ASSERT_EQ(canvas.lines.size(), 1u);
    std::vector<std::pair<LONG, LONG>> corners, frame;
    for (const HT_DCI_Point& q : canvas.lines[0].points)
        corners.emplace_back(q.x, q.y);
    for (const Plane_Point& q : page_frame(p, 15, 10))
        frame.emplace_back(std::lround(q.x), std::lround(q.y));
    frame.push_back(frame.front());
    EXPECT_EQ(corners, frame);
}

const std::string Png_Start = "\x89PNG\r\n\x1a\n";
INSTANTIATE_TEST_SUITE_P(
    Problems, Dxf_Image_File_Test,
    ::testing::Values(
        File_Problem{"Missing", "missing.png", std::nullopt, "is not found)"},
        File_Problem{"OtherKind", "notes.png", "GIF89a not a picture",
                     "cannot be read: it is no PNG or JPEG file)"},
        File_Problem{"DamagedPng", "damaged.png", Png_Start + std::string(40, 'x'),
                     "cannot be read: "},
        File_Problem{"TruncatedJpeg", "cut.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10),
                     "cannot be read: "},
        File_Problem{"Empty", "empty.jpg", "", "cannot be read: it is no PNG or JPEG file)"}),
    [](const auto& info) { return info.param.name; });

TEST_F(Dxf_Image_Test, AFolderInTheFilesPlaceIsNoPicture) {
    std::filesystem::create_directories(folder / "folder.png");
    const Dxf_Plot drawn = plot(image_entity({"", {10, 20}, {2, 0}, {0, 1}}, 15, 10),
                                image_definition("folder.png", 15, 10));
    ASSERT_EQ(drawn.omitted.drawn_in_part.size(), 1u);
    EXPECT_NE(drawn.omitted.drawn_in_part.begin()->first.find("is a folder, not a regular file"),
              std::string::npos);
}

TEST_F(Dxf_Image_Test, AnImageWithoutItsDefinitionShowsTheFrame) {
    const Dxf_Plot drawn = plot(image_entity({"", {10, 20}, {2, 0}, {0, 1}}, 15, 10), "");
    EXPECT_EQ(skipped_text(drawn.omitted.drawn_in_part),
              "1 IMAGE as its frame (no image definition)");
    EXPECT_EQ(painted(drawn).lines.size(), 1u);
}

// The adjustments of the CAD program's image dialog: the defaults leave every colour as it is;
// full fade or brightness gives the paper's white, no brightness black, no contrast the middle
// grey; more contrast moves a colour away from the middle, half fade halves its way to white.
TEST(Dxf_Image_Colors, AdjustmentsMoveColoursAsTheDialogSays) {
    HT_Pixel_Image levels;
    levels.width = 256;
    levels.height = 1;
    for (int level = 0; level < 256; ++level)
        levels.pixels.insert(levels.pixels.end(),
                             {static_cast<BYTE>(level), static_cast<BYTE>(255 - level),
                              static_cast<BYTE>(level / 2), 0xFF});
    const auto adjusted = [&](int brightness, int contrast, int fade) {
        HT_Pixel_Image image = levels;
        Dxf_Image adjustment;
        adjustment.brightness = brightness;
        adjustment.contrast = contrast;
        adjustment.fade = fade;
        adjust_image_colors(image, adjustment);
        return image.pixels;
    };
    EXPECT_EQ(adjusted(50, 50, 0), levels.pixels);
    const std::vector<BYTE> faded = adjusted(50, 50, 100), bright = adjusted(100, 50, 0),
                            dark = adjusted(0, 50, 0), flat = adjusted(50, 0, 0),
                            sharp = adjusted(50, 80, 0), half = adjusted(50, 50, 50);
    for (std::size_t at = 0; at < levels.pixels.size(); ++at) {
        if (at % 4 == 3)
            continue;
        const int given = levels.pixels[at];
        EXPECT_EQ(faded[at], 255);
        EXPECT_EQ(bright[at], 255);
        EXPECT_EQ(dark[at], 0);
        EXPECT_NEAR(flat[at], 128, 1);
        EXPECT_GE(std::abs(sharp[at] - 127.5), std::abs(given - 127.5));
        EXPECT_NEAR(255 - half[at], (255 - given) / 2.0, 1);
    }
}

// Where the picture is transparent the paper shows; the pixels are opaque after.
TEST(Dxf_Image_Colors, TransparentPixelsShowThePaper) {
    HT_Pixel_Image image;
    image.width = 3;
    image.height = 1;
    image.pixels = {0, 0, 0, 0, 0, 0, 0, 128, 0, 0, 0, 255};
    adjust_image_colors(image, Dxf_Image{});
    EXPECT_EQ(image.pixels,
              (std::vector<BYTE>{255, 255, 255, 255, 127, 127, 127, 255, 0, 0, 0, 255}));
}

} // namespace
