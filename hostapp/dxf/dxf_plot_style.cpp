/*
 * Turns the style an entity is drawn with into the style it prints with, holding no state between
 * calls. plotted_style passes the paper's colour through untouched, settles the colour by the kind
 * of plot style, and treats the line weight last, so that hairlines and scaling also apply to a
 * weight a pen has set. The colour steps work on each 0xRRGGBB component in whole numbers.
 */
#include "dxf/dxf_plot_style.h"

#include <cmath>
#include <limits>

#include "dxf/dxf_colors.h"

namespace {

constexpr int Full_Screening = 100;

int red(DWORD color) {
    return static_cast<int>(color >> 16 & 0xFF);
}
int green(DWORD color) {
    return static_cast<int>(color >> 8 & 0xFF);
}
int blue(DWORD color) {
    return static_cast<int>(color & 0xFF);
}

DWORD grey(DWORD level) {
    return level << 16 | level << 8 | level;
}

bool is_grey_index(int index) {
    return index == 8 || index == 9 || (index >= 250 && index <= 255);
}

// The index colour a CAD program's colour picker would show nearest to a true colour, in plain
// RGB distance; 7 stands for black, the colour it prints on white paper.
int nearest_index(DWORD color) {
    int nearest = Dxf_Black_Index;
    long best = std::numeric_limits<long>::max();
    for (int index = 1; index <= 255; ++index) {
        const DWORD candidate = dxf_index_color(index);
        const long dr = red(candidate) - red(color), dg = green(candidate) - green(color),
                   db = blue(candidate) - blue(color);
        const long distance = dr * dr + dg * dg + db * db;
        // Strictly less, so among index colours at the same distance the lowest index is kept.
        if (distance < best) {
            best = distance;
            nearest = index;
        }
    }
    return nearest;
}

DWORD monochrome_color(const Dxf_Style& style, bool page_has_greys) {
    if (!page_has_greys || !is_grey_index(style.color_index))
        return 0x000000;
    // One component gives the level of a grey. The cap darkens just the light ones: 0xC0 prints as
    // 0xB3, 0x80 stays 0x80.
    return grey(std::min<DWORD>(static_cast<DWORD>(red(style.color)), Lightest_Plotted_Grey));
}

int pen_index(const Dxf_Style& style) {
    return style.color_index == Dxf_True_Color_Index ? nearest_index(style.color)
                                                     : style.color_index;
}

} // namespace

DWORD screened_color(DWORD color, int screening) {
    const auto screened = [&](int component) {
        const int ink = 0xFF - component;
        // Half of 100 is added to round to the nearest: a component of 0 at 50 percent has 255 of
        // ink, (12750 + 50) / 100 is 128, and 127 is left.
        return static_cast<DWORD>(0xFF - (ink * screening + Full_Screening / 2) / Full_Screening);
    };
    return screened(red(color)) << 16 | screened(green(color)) << 8 | screened(blue(color));
}

DWORD grayscale_color(DWORD color) {
    const double luminance = 0.299 * red(color) + 0.587 * green(color) + 0.114 * blue(color);
    // Pure yellow has a luminance of 225.93, rounded to 226, and so prints at the cap of 0xB3
    // (179).
    return grey(std::min(static_cast<DWORD>(std::lround(luminance)), Lightest_Plotted_Grey));
}

Dxf_Style plotted_style(const Dxf_Plot_Style& plot_style, Dxf_Style style) {
    if (style.color_index == Dxf_Paper_Index)
        return style;
    switch (plot_style.kind) {
    case Dxf_Plot_Style_Kind::as_is:
        break;
    case Dxf_Plot_Style_Kind::monochrome:
        style.color = monochrome_color(style, plot_style.page_has_greys);
        break;
    case Dxf_Plot_Style_Kind::grayscale:
        style.color = grayscale_color(style.color);
        break;
    case Dxf_Plot_Style_Kind::pen_table: {
        const Dxf_Pen& pen = plot_style.pens[static_cast<std::size_t>(pen_index(style))];
        // A pen without a colour still screens the entity's own.
        style.color = screened_color(pen.color.value_or(style.color), pen.screening);
        if (pen.line_weight)
            style.line_weight = *pen.line_weight;
        break;
    }
    }
    if (plot_style.line_weights == Dxf_Line_Weights::hairlines)
        style.line_weight = 0;
    else if (plot_style.line_weights == Dxf_Line_Weights::scaled)
        style.line_weight =
            static_cast<int>(std::lround(style.line_weight * plot_style.plot_scale));
    return style;
}
