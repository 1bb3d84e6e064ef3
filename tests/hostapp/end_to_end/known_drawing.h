// Where examples/known_drawing.plot puts its colours: centres of areas large enough to be found
// again on a page rendered at a low resolution, in millimetres from the lower-left corner of the
// printable area.
#pragma once

#include <string>
#include <vector>

#include "support/postscript_output.h"

struct Known_Place {
    std::string what;
    double x_mm;
    double y_mm;
    Rgb drawn;
    // What a bitonal page shows there. Only black areas print; the host's renderer turns a pixel
    // image into bits by brightness, the shared image's supplier into the nearer of black and
    // white.
    Rgb on_bitonal;
};

constexpr Rgb White{255, 255, 255};
constexpr Rgb Black{0, 0, 0};

// The picture of 480 pixels a side is smaller at a higher resolution, so its quadrants move.
inline std::vector<Known_Place> known_places(double dpi) {
    std::vector<Known_Place> places = {
        {"red square", 35, 235, {255, 0, 0}, White},
        {"green square", 105, 235, {0, 255, 0}, White},
        {"blue square", 175, 235, {0, 0, 255}, White},
        {"black square", 35, 155, Black, Black},
        {"wide line", 105, 100, Black, Black},
        {"paper below the lines", 105, 50, White, White},
        {"paper between squares", 70, 235, White, White},
        {"paper beside the squares", 35, 195, White, White},
    };
    const double quarter = 480 * 25.4 / dpi / 4;
    struct Picture {
        std::string kind;
        double left;
        bool by_brightness;
    };
    for (const Picture& picture :
         {Picture{"image", 80, true}, Picture{"shared image", 150, false}}) {
        const double left = picture.left;
        const Rgb magenta_bits = picture.by_brightness ? Black : White;
        places.push_back(
            {picture.kind + " cyan", left + quarter, 180 - quarter, {0, 255, 255}, White});
        places.push_back({picture.kind + " magenta",
                          left + 3 * quarter,
                          180 - quarter,
                          {255, 0, 255},
                          magenta_bits});
        places.push_back(
            {picture.kind + " yellow", left + quarter, 180 - 3 * quarter, {255, 255, 0}, White});
        places.push_back(
            {picture.kind + " black", left + 3 * quarter, 180 - 3 * quarter, Black, Black});
    }
    return places;
}
