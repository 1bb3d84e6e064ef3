// The bench's typical CAD drawing, made up the same way in every run: a frame and title block,
// lines of mixed weights in a few pen colours, filled areas, hatched areas, rows of text-like
// strokes and two raster images. The drawing is laid out in fractions of the printable area, so
// that it is the same drawing on every sheet. It is written twice: as hdiplot's plot script and
// as PostScript for Ghostscript, the same shapes at the same places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Sheet {
    double width_mm; // of the printable area
    double height_mm;
    int dots_per_inch;
};

struct Drawing_Point {
    double x, y; // millimetres from the lower-left corner of the printable area
};

struct Drawing_Line {
    Drawing_Point from, to;
    double weight_mm; // 0 is a hairline
    std::uint32_t rgb;
};

struct Drawing_Area {
    std::vector<Drawing_Point> outline;
    std::uint32_t rgb;
};

// One image pixel per device pixel, 8-bit RGB rows from the top.
struct Drawing_Image {
    Drawing_Point top_left;
    int width, height;
    std::vector<std::uint8_t> rgb;
};

struct Typical_Drawing {
    std::vector<Drawing_Line> lines;
    std::vector<Drawing_Area> areas;
    std::vector<Drawing_Image> images;
};

// About `lines` lines in all (hatching and text strokes included) and a filled area for every
// twenty of them.
Typical_Drawing make_typical_drawing(const Sheet& sheet, int lines);

// `folder` receives drawing.plot with its images as PNG files, and drawing.ps with its images as
// raw RGB files that the PostScript reads (Ghostscript needs read permission for the folder).
void write_plot_script(const Typical_Drawing& drawing, const std::string& folder);
void write_postscript(const Typical_Drawing& drawing, const Sheet& sheet,
                      const std::string& folder);
