// How a DXF drawing's colours and line weights print: as drawn, monochrome, in grey, or through
// a colour-dependent plot style table (a pen table: per colour index a print colour, a screening
// and a line weight), and with line weights as drawn, all hairlines or scaled with the plot.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "dxf/dxf_expansion.h"

enum class Dxf_Plot_Style_Kind { as_is, monochrome, grayscale, pen_table };
enum class Dxf_Line_Weights { as_drawn, hairlines, scaled };

// The lightest grey --grayscale prints, and monochrome prints the light greys with: a colour
// lighter than this (yellow, white drawn on purpose) would all but vanish on white paper.
constexpr DWORD Lightest_Plotted_Grey = 0xB3;

struct Dxf_Pen {
    // 0xRRGGBB; none prints the entity's own colour.
    std::optional<DWORD> color;
    // Percent of the colour's ink: 100 prints it as it is, 0 prints the paper's colour.
    int screening = 100;
    // Hundredths of a millimetre; none keeps the entity's own weight.
    std::optional<int> line_weight;
};

// A pen for each colour index 1 to 255 (element 0 is unused).
using Dxf_Pen_Table = std::array<Dxf_Pen, 256>;

struct Dxf_Plot_Style {
    Dxf_Plot_Style_Kind kind = Dxf_Plot_Style_Kind::as_is;
    Dxf_Pen_Table pens{};
    // A bitonal page has no greys: monochrome prints the greys black there too.
    bool page_has_greys = true;
    Dxf_Line_Weights line_weights = Dxf_Line_Weights::as_drawn;
    // Paper length per drawing length of the plot, for scaled line weights.
    double plot_scale = 1;
};

// The colour and line weight `style` prints with. An entity in a true colour takes the pen of
// the index colour nearest to it; the paper's colour (a wipeout) stays the paper's.
Dxf_Style plotted_style(const Dxf_Plot_Style& plot_style, Dxf_Style style);

// 0xRRGGBB lightened towards white paper: each component keeps `screening` percent of its ink.
DWORD screened_color(DWORD color, int screening);

// The grey of the colour's luminance (ITU-R BT.601 weights), no lighter than
// Lightest_Plotted_Grey.
DWORD grayscale_color(DWORD color);
