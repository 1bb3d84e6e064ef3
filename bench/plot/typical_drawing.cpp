/*
 * Composes a reproducible drawing in memory and writes it out in two formats. A Composer draws on
 * one seeded random generator to fill a Typical_Drawing with lines, areas and images, and
 * make_typical_drawing hands the result out. Both writers take the same finished drawing, so
 * shapes, colours and stacking order agree between the plot script and the PostScript. Each emits
 * areas first, then lines, then images, and puts the image pixels in files beside its text.
 */
#include "typical_drawing.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <stdexcept>

namespace {

constexpr double Pi = 3.14159265358979;
// The sheet the drawing is composed for; other sheets scale it.
constexpr double Composed_Width = 584;

constexpr std::uint32_t Pens[] = {0x000000, 0xC00000, 0x0000C0, 0x008000,
                                  0x808000, 0x800080, 0x606060};
constexpr std::uint32_t Fills[] = {0xE0E0FF, 0xFFE0C0, 0xC0FFC0, 0xD0D0D0, 0xFFFFA0, 0x80C0FF};

// Good for a single compose(): the result is moved out of m_drawing, and the generator has
// advanced by then.
class Composer {
public:
    Composer(const Sheet& sheet, int lines)
        : m_sheet(sheet), m_scale(sheet.width_mm / Composed_Width), m_lines(lines) {}

    Typical_Drawing compose() {
        frame();
        // The shares add up to m_lines: 5000 gives 1000 for hatching, 500 for text, 12 from
        // frame() and 3488 free lines. The 12 must match the number of lines frame() pushes.
        const int hatch_lines = m_lines / 5, text_lines = m_lines / 10;
        const int free_lines = m_lines - hatch_lines - text_lines - 12;
        for (int i = 0; i < free_lines; ++i)
            free_line();
        for (int i = 0; i < m_lines / 20; ++i)
            area();
        // The last block takes the remainder, so 1000 lines become 33 blocks of 30 and one of 10,
        // and the total stays exact.
        for (int made = 0; made < hatch_lines;)
            made += hatching(std::min(30, hatch_lines - made));
        for (int made = 0; made < text_lines;)
            made += text_row(std::min(60, text_lines - made));
        image(0.25, 0.30, 70, 50);
        image(0.62, 0.70, 50, 35);
        return std::move(m_drawing);
    }

private:
    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(m_random);
    }
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    // Turns fractions of the printable area into millimetres; y grows upwards, so at(0.01, 0.01)
    // is near the lower-left corner.
    Drawing_Point at(double fx, double fy) const {
        return {fx * m_sheet.width_mm, fy * m_sheet.height_mm};
    }
    void line(Drawing_Point from, Drawing_Point to, double weight, std::uint32_t rgb) {
        m_drawing.lines.push_back({from, to, weight, rgb});
    }
    // Mostly hairlines and thin pens, as on a plan.
    double pen_weight() {
        // One draw decides: 50% hairlines, 30% at 0.25 mm, 15% at 0.5 mm and 5% at 1 mm.
        const double p = uniform(0, 1);
        return p < 0.5 ? 0 : p < 0.8 ? 0.25 : p < 0.95 ? 0.5 : 1.0;
    }

    // The border and a title block of 8 lines.
    void frame() {
        const Drawing_Point corners[] = {at(0.01, 0.01), at(0.99, 0.01), at(0.99, 0.99),
                                         at(0.01, 0.99)};
        // The modulo joins the last corner to the first, which closes the border.
        for (int i = 0; i < 4; ++i)
            line(corners[i], corners[(i + 1) % 4], 0.7, 0);
        for (int i = 0; i < 4; ++i) {
            // Rules at 0.03, 0.05, 0.07 and 0.09 of the height; the last one meets the tops of the
            // uprights drawn below.
            const double fy = 0.01 + 0.02 * (i + 1);
            line(at(0.70, fy), at(0.99, fy), 0.35, 0);
        }
        for (int i = 0; i < 4; ++i) {
            const double fx = 0.70 + 0.07 * i;
            line(at(fx, 0.01), at(fx, 0.09), 0.35, 0);
        }
    }

    void free_line() {
        const Drawing_Point from = at(uniform(0.02, 0.98), uniform(0.02, 0.98));
        // Lengths follow the sheet's width: 831 mm stretches them by 831 / 584, about 1.42. Only
        // the start is kept inside the sheet, so the far end may fall beyond the printable area.
        const double length = uniform(5, 150) * m_scale;
        // Plans are mostly drawn along the axes.
        const double angle = pick(4) < 3 ? pick(4) * Pi / 2 : uniform(0, 2 * Pi);
        line(from, {from.x + length * std::cos(angle), from.y + length * std::sin(angle)},
             pen_weight(), Pens[pick(std::size(Pens))]);
    }

    void area() {
        const Drawing_Point centre = at(uniform(0.05, 0.95), uniform(0.05, 0.95));
        const double radius = uniform(5, 40) * m_scale;
        // Three to six corners, spaced evenly round a circle, give a regular convex polygon.
        const int corners = 3 + pick(4);
        const double turn = uniform(0, 2 * Pi);
        Drawing_Area a{{}, Fills[pick(std::size(Fills))]};
        for (int k = 0; k < corners; ++k) {
            const double angle = turn + 2 * Pi * k / corners;
            a.outline.push_back(
                {centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
        }
        m_drawing.areas.push_back(std::move(a));
    }

    // Hairlines at 45 degrees, 1.5 mm apart, across a box; returns the lines made.
    int hatching(int count) {
        const Drawing_Point corner = at(uniform(0.05, 0.85), uniform(0.05, 0.85));
        const double size = 1.5 * count;
        const std::uint32_t pen = Pens[pick(std::size(Pens))];
        for (int i = 0; i < count; ++i) {
            // Rise and run are both size - d, which keeps the 45 degrees. With 30 lines size is 45
            // mm: the first line is the box's full diagonal and the last spans 1.5 mm each way.
            const double d = 1.5 * i;
            line({corner.x + d, corner.y}, {corner.x + size, corner.y + size - d}, 0, pen);
        }
        return count;
    }

    // Letters 2.5 mm high of two or three strokes each, 0.25 mm pen; returns the lines made.
    int text_row(int count) {
        Drawing_Point pen = at(uniform(0.05, 0.8), uniform(0.05, 0.95));
        for (int i = 0; i < count; ++i) {
            const double h = 2.5, w = 1.6;
            switch (pick(3)) {
            case 0:
                line(pen, {pen.x + w / 2, pen.y + h}, 0.25, 0);
                break;
            case 1:
                line(pen, {pen.x, pen.y + h}, 0.25, 0);
                break;
            default:
                line({pen.x, pen.y + h / 2}, {pen.x + w, pen.y + h / 2}, 0.25, 0);
                break;
            }
            // Three strokes share a letter position before the pen moves on by 2.4 mm, so 60
            // strokes make 20 letters over 48 mm. Unlike free lines, letters are not multiplied by
            // m_scale.
            if (i % 3 == 2)
                pen.x += w + 0.8;
        }
        return count;
    }

    // A smooth picture with some grain, as scanned photographs and renderings are.
    void image(double fx, double fy, double width_mm, double height_mm) {
        // Gives one image pixel per device pixel: at 600 dpi and scale 1, 70 x 50 mm becomes 1653
        // x 1181 pixels, the fractions being cut off.
        const double pixels_per_mm = m_sheet.dots_per_inch / 25.4;
        Drawing_Image picture{at(fx, fy),
                              static_cast<int>(width_mm * m_scale * pixels_per_mm),
                              static_cast<int>(height_mm * m_scale * pixels_per_mm),
                              {}};
        picture.rgb.reserve(static_cast<std::size_t>(picture.width) * picture.height * 3);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                // The ramps below stay under 255 and the grain changes only their low four bits,
                // so the result still fits a byte. Red and green share the same grain.
                const int grain = pick(16);
                picture.rgb.push_back(static_cast<std::uint8_t>(x * 255 / picture.width ^ grain));
                picture.rgb.push_back(static_cast<std::uint8_t>(y * 255 / picture.height ^ grain));
                // Diagonal bands without grain: the value rises by one every 8 pixels and wraps to
                // 0 after 2048.
                picture.rgb.push_back(static_cast<std::uint8_t>((x + y) / 8 % 256));
            }
        m_drawing.images.push_back(std::move(picture));
    }

    Sheet m_sheet;
    double m_scale;
    int m_lines;
    // The fixed seed makes each Composer repeat the same sequence. Adding, removing or reordering
    // a draw changes everything drawn after it, and so the figures measured with it.
    std::mt19937 m_random{20261225};
    Typical_Drawing m_drawing;
};

std::ofstream open_text(const std::string& path) {
    std::ofstream out(path);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    return out;
}

std::string colour_of(std::uint32_t rgb) {
    // Room for '#', six digits and the terminator; the mask below keeps it to six digits.
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", rgb & 0xFFFFFF);
    return text;
}

void write_png(const Drawing_Image& picture, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw std::runtime_error("cannot write " + path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng's default error handling jumps back here, so this must stand before the calls that
    // write. Keep objects with destructors out of the code below, since the jump would skip them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("cannot write " + path);
    }
    png_init_io(png, file);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width),
                 static_cast<png_uint_32>(picture.height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed without padding, width * 3 bytes each, starting with the top one as PNG
    // expects.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, picture.rgb.data() + static_cast<std::size_t>(y) * picture.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

std::string image_name(std::size_t i, const char* extension) {
    return "image" + std::to_string(i) + extension;
}

} // namespace

Typical_Drawing make_typical_drawing(const Sheet& sheet, int lines) {
    return Composer(sheet, lines).compose();
}

void write_plot_script(const Typical_Drawing& drawing, const std::string& folder) {
    std::ofstream out = open_text(folder + "/drawing.plot");
    out << "set units=mm\nclear\n";
    for (const Drawing_Area& a : drawing.areas) {
        out << "polygon color=" << colour_of(a.rgb) << " points=";
        for (std::size_t k = 0; k < a.outline.size(); ++k)
            out << (k ? ";" : "") << a.outline[k].x << ',' << a.outline[k].y;
        out << '\n';
    }
    for (const Drawing_Line& l : drawing.lines)
        out << "polyline color=" << colour_of(l.rgb) << " weight=" << l.weight_mm
            << " points=" << l.from.x << ',' << l.from.y << ';' << l.to.x << ',' << l.to.y << '\n';
    for (std::size_t i = 0; i < drawing.images.size(); ++i) {
        const Drawing_Image& picture = drawing.images[i];
        // The file goes into the folder, but the script names it without a path.
        write_png(picture, folder + "/" + image_name(i, ".png"));
        out << "image kind=rgb32 at=" << picture.top_left.x << ',' << picture.top_left.y
            << " file=" << image_name(i, ".png") << '\n';
    }
}

void write_postscript(const Typical_Drawing& drawing, const Sheet& sheet,
                      const std::string& folder) {
    constexpr double Points_Per_Mm = 72 / 25.4;
    std::ofstream out = open_text(folder + "/drawing.ps");
    // hdiplot draws a hairline one dot wide, and a dot above 400 dpi is a 4 x 4 block.
    const double hairline_mm = (sheet.dots_per_inch > 400 ? 4 : 0) * 25.4 / sheet.dots_per_inch;
    // setpagedevice resets the graphics state, so the scale to millimetres and the square line
    // caps have to come after it. The page is the printable area itself, which puts the origin at
    // its lower-left corner.
    out << "%!PS-Adobe-3.0\n"
        << "<< /PageSize [" << sheet.width_mm * Points_Per_Mm << ' '
        << sheet.height_mm * Points_Per_Mm << "] >> setpagedevice\n"
        << Points_Per_Mm << " dup scale 2 setlinecap\n"
        << "/L { setlinewidth setrgbcolor moveto lineto stroke } bind def\n"
        << "/C { setrgbcolor } bind def\n";
    // Colours are packed as 0xRRGGBB and PostScript wants 0 to 1: 0xC00000 is written as 0.752941
    // 0 0.
    auto rgb = [&](std::uint32_t c) {
        out << ((c >> 16) & 0xFF) / 255.0 << ' ' << ((c >> 8) & 0xFF) / 255.0 << ' '
            << (c & 0xFF) / 255.0;
    };
    for (const Drawing_Area& a : drawing.areas) {
        rgb(a.rgb);
        out << " C " << a.outline[0].x << ' ' << a.outline[0].y << " moveto";
        for (std::size_t k = 1; k < a.outline.size(); ++k)
            out << ' ' << a.outline[k].x << ' ' << a.outline[k].y << " lineto";
        out << " closepath fill\n";
    }
    for (const Drawing_Line& l : drawing.lines) {
        // L takes its operands from the top of the stack, width first, then colour, then the start
        // for moveto. The end point is needed last and is therefore written first.
        out << l.to.x << ' ' << l.to.y << ' ' << l.from.x << ' ' << l.from.y << ' ';
        rgb(l.rgb);
        // Weight 0 becomes 4 dots at 600 dpi, about 0.169 mm. Up to 400 dpi it stays 0, which
        // PostScript draws as its thinnest line.
        out << ' ' << (l.weight_mm > 0 ? l.weight_mm : hairline_mm) << " L\n";
    }
    const double mm_per_pixel = 25.4 / sheet.dots_per_inch;
    for (std::size_t i = 0; i < drawing.images.size(); ++i) {
        const Drawing_Image& picture = drawing.images[i];
        const std::string raw = folder + "/" + image_name(i, ".rgb");
        // The temporary stream closes the file at the end of the statement.
        std::ofstream(raw, std::ios::binary)
            .write(reinterpret_cast<const char*>(picture.rgb.data()),
                   static_cast<std::streamsize>(picture.rgb.size()));
        // PostScript paints an image into a unit square, so this moves to the picture's lower-left
        // corner and scales up to its size. The negative height in the matrix flips the rows,
        // which are stored from the top.
        out << "gsave " << picture.top_left.x << ' '
            << picture.top_left.y - picture.height * mm_per_pixel << " translate "
            << picture.width * mm_per_pixel << ' ' << picture.height * mm_per_pixel << " scale\n"
            << picture.width << ' ' << picture.height << " 8 [" << picture.width << " 0 0 -"
            << picture.height << " 0 " << picture.height << "] (" << raw
            << ") (r) file false 3 colorimage grestore\n";
    }
    out << "showpage\n";
}
