#include "dxf/dxf_text.h"

#include "dxf/dxf_text_codes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace {

// A line of glyphs laid out in font units from its start on the baseline.
struct Placed_Glyph {
    unsigned glyph;
    double x;
};

struct Glyph_Line {
    std::vector<Placed_Glyph> glyphs;
    double width = 0;
};

Glyph_Line laid_out(const Outline_Font& font, const std::u32string& characters) {
    Glyph_Line line;
    bool first = true;
    unsigned previous = 0;
    for (const char32_t character : characters) {
        const unsigned glyph = font.glyph_index(character);
        if (!first)
            line.width += font.kerning(previous, glyph);
        line.glyphs.push_back({glyph, line.width});
        line.width += font.advance(glyph);
        previous = glyph;
        first = false;
    }
    return line;
}

// From font units of a line to drawing coordinates: sheared by the slant of its letters, the
// line's offset from the reference point (alignment), scaled (mirrored when negative), turned to
// the direction of its baseline (a unit vector) and moved to the reference point.
struct Text_Placement {
    Plane_Point offset;
    double x_scale = 1;
    double y_scale = 1;
    Plane_Point direction{1, 0};
    Plane_Point reference;
    double slant = 0;

    Plane_Point operator()(Plane_Point p) const {
        const double x = (p.x + p.y * slant + offset.x) * x_scale;
        const double y = (p.y + offset.y) * y_scale;
        return {reference.x + direction.x * x - direction.y * y,
                reference.y + direction.y * x + direction.x * y};
    }

    double font_tolerance(double tolerance) const {
        return tolerance / std::max(std::abs(x_scale), std::abs(y_scale));
    }
};

void add_line_outlines(const Outline_Font& font, const Glyph_Line& line,
                       const Text_Placement& placement, double tolerance,
                       std::vector<Plane_Path>& outlines) {
    const double font_tolerance = placement.font_tolerance(tolerance);
    for (const Placed_Glyph& placed : line.glyphs)
        for (Plane_Path& contour : font.glyph_outlines(placed.glyph, font_tolerance)) {
            for (Plane_Point& point : contour)
                point = placement({point.x + placed.x, point.y});
            outlines.push_back(std::move(contour));
        }
}

bool is_usable(double value) {
    return std::isfinite(value);
}

Plane_Point direction_of(double angle) {
    return is_usable(angle) ? Plane_Point{std::cos(angle), std::sin(angle)} : Plane_Point{1, 0};
}

double or_default(double value, double fallback) {
    return is_usable(value) && value > 0 ? value : fallback;
}

enum Horizontal { left, center, right, aligned, middle, fit };
enum Vertical { baseline, bottom, vertical_middle, top };

// Where the line starts and its baseline lie from the reference point, in font units.
Plane_Point alignment_offset(const Outline_Font& font, double width, int horizontal, int vertical) {
    if (horizontal == middle)
        return {-width / 2, -(font.cap_height() - font.descender()) / 2};
    if (horizontal == aligned || horizontal == fit)
        return {0, 0};
    const double x = horizontal == center ? -width / 2 : horizontal == right ? -width : 0;
    const double y = vertical == bottom            ? font.descender()
                     : vertical == vertical_middle ? -font.cap_height() / 2
                     : vertical == top             ? -font.cap_height()
                                                   : 0;
    return {x, y};
}

} // namespace

std::vector<Plane_Path> text_outlines(const Outline_Font& font, const DL_TextData& text,
                                      double tolerance, double oblique) {
    if (!(is_usable(text.height) && text.height > 0))
        return {};
    const Glyph_Line line = laid_out(font, text_characters(text.text));
    const double scale = text.height / font.cap_height();
    const double width_factor = or_default(text.xScaleFactor, 1);
    const Plane_Point insertion{text.ipx, text.ipy};
    const bool has_alignment_point = is_usable(text.apx) && is_usable(text.apy);
    const Plane_Point alignment = has_alignment_point ? Plane_Point{text.apx, text.apy} : insertion;
    int horizontal =
        text.hJustification >= left && text.hJustification <= fit ? text.hJustification : left;
    const int vertical = text.vJustification >= baseline && text.vJustification <= top
                             ? text.vJustification
                             : baseline;

    Text_Placement placement{{}, scale * width_factor, scale, direction_of(text.angle), insertion};
    if (horizontal == aligned || horizontal == fit) {
        const double length = std::hypot(alignment.x - insertion.x, alignment.y - insertion.y);
        if (length > 0 && line.width > 0) {
            placement.direction = {(alignment.x - insertion.x) / length,
                                   (alignment.y - insertion.y) / length};
            placement.x_scale = length / line.width;
            // Aligned keeps the glyphs' proportions (the height follows the length); fit keeps
            // the height and stretches the width.
            placement.y_scale = horizontal == aligned ? placement.x_scale / width_factor : scale;
        } else {
            horizontal = left;
        }
    } else if (horizontal != left || vertical != baseline) {
        placement.reference = alignment;
    }
    placement.offset = alignment_offset(font, line.width, horizontal, vertical);
    // The shear that slants the letters by the angle on the page, whatever their width.
    if (is_usable(oblique) && placement.x_scale != 0)
        placement.slant = std::tan(oblique * std::numbers::pi / 180) *
                          std::abs(placement.y_scale / placement.x_scale);
    if (text.textGenerationFlags & 2)
        placement.x_scale = -placement.x_scale;
    if (text.textGenerationFlags & 4)
        placement.y_scale = -placement.y_scale;

    std::vector<Plane_Path> outlines;
    add_line_outlines(font, line, placement, tolerance, outlines);
    return outlines;
}

namespace {

// Stacked parts are drawn at this share of the height around them, as the CAD program's stack
// properties have it unless told otherwise; the parts of a fraction or tolerance stand this share
// of their height apart from the bar between them.
constexpr double Stack_Size = 0.7;
constexpr double Stack_Gap = 0.2;
// Underlines and overlines lie this share of the height below the baseline or above the
// capitals, bars and lines of this thickness.
constexpr double Line_Offset = 0.2;
constexpr double Line_Thickness = 1.0 / 15;

struct Laid_Glyph {
    const Outline_Font* font;
    unsigned glyph;
    // The origin, and the scales and slant from font units, in the cell's coordinates.
    double x, y, x_scale, y_scale, slant;
};

// What a line is made of: a character, or a stack, in the coordinates of its origin on its
// baseline; its bars are filled quadrilaterals.
struct Cell {
    double width = 0;
    double height = 0; // of its capitals, or of the stack
    double depth = 0;  // of its descenders
    int alignment = 0;
    bool space = false;
    std::size_t run = 0;
    std::vector<Laid_Glyph> glyphs;
    std::vector<Plane_Path> bars;
};

Plane_Path bar(double x0, double y0, double x1, double y1, double thickness) {
    const double length = std::hypot(x1 - x0, y1 - y0);
    if (!(length > 0))
        return {};
    const double nx = -(y1 - y0) / length * thickness / 2, ny = (x1 - x0) / length * thickness / 2;
    return {{x0 + nx, y0 + ny},
            {x1 + nx, y1 + ny},
            {x1 - nx, y1 - ny},
            {x0 - nx, y0 - ny},
            {x0 + nx, y0 + ny}};
}

// A string's glyphs from `x` on a baseline `y` at the format's height (times `size`).
double lay_string(const Outline_Font& font, const Mtext_Format& format, const std::u32string& text,
                  double size, double x, double y, std::vector<Laid_Glyph>& glyphs) {
    const double scale = format.height * size / font.cap_height();
    const double x_scale = scale * format.width_factor;
    const double slant = std::tan(format.oblique * std::numbers::pi / 180);
    unsigned previous = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned glyph = font.glyph_index(text[i]);
        if (i > 0)
            x += font.kerning(previous, glyph) * x_scale;
        glyphs.push_back({&font, glyph, x, y, x_scale, scale, slant});
        x += font.advance(glyph) * x_scale * format.tracking;
        previous = glyph;
    }
    return x;
}

Cell stack_cell(const Outline_Font& font, const Mtext_Run& run, std::size_t index) {
    Cell cell;
    cell.run = index;
    cell.alignment = run.format.alignment;
    const double part = run.format.height * Stack_Size;
    const double gap = part * Stack_Gap;
    const double thickness = run.format.height * Line_Thickness;
    std::vector<Laid_Glyph> above, below;
    const double above_width = lay_string(font, run.format, run.text, Stack_Size, 0, 0, above);
    const double below_width = lay_string(font, run.format, run.below, Stack_Size, 0, 0, below);
    double above_x = 0, below_x = 0, above_y = part + 2 * gap;
    if (run.stack == Mtext_Stack::diagonal) {
        const double slash = part;
        above_y = part;
        below_x = above_width + slash;
        cell.width = below_x + below_width;
        cell.height = 2 * part;
        cell.bars.push_back(bar(above_width, 0, above_width + slash, 2 * part, thickness));
    } else {
        cell.width = std::max(above_width, below_width);
        cell.height = 2 * part + 2 * gap;
        if (run.stack == Mtext_Stack::fraction) {
            above_x = (cell.width - above_width) / 2;
            below_x = (cell.width - below_width) / 2;
            cell.bars.push_back(bar(0, part + gap, cell.width, part + gap, thickness));
        }
    }
    for (Laid_Glyph& g : above)
        cell.glyphs.push_back(
            {g.font, g.glyph, g.x + above_x, above_y, g.x_scale, g.y_scale, g.slant});
    for (Laid_Glyph& g : below)
        cell.glyphs.push_back({g.font, g.glyph, g.x + below_x, 0, g.x_scale, g.y_scale, g.slant});
    return cell;
}

// A paragraph's cells, kerned within each run.
std::vector<Cell> paragraph_cells(const Mtext_Fonts& fonts, const std::vector<Mtext_Run>& runs) {
    std::vector<Cell> cells;
    for (std::size_t index = 0; index < runs.size(); ++index) {
        const Mtext_Run& run = runs[index];
        const Outline_Font& font = fonts(run.format);
        if (run.stack != Mtext_Stack::none) {
            cells.push_back(stack_cell(font, run, index));
            continue;
        }
        const double height = run.format.height;
        const double depth = height * font.descender() / font.cap_height();
        std::vector<Laid_Glyph> glyphs;
        const double end = lay_string(font, run.format, run.text, 1, 0, 0, glyphs);
        for (std::size_t i = 0; i < glyphs.size(); ++i) {
            Cell cell;
            cell.run = index;
            cell.alignment = run.format.alignment;
            cell.height = height;
            cell.depth = depth;
            cell.space = run.text[i] == U' ';
            const double next = i + 1 < glyphs.size() ? glyphs[i + 1].x : end;
            cell.width = next - glyphs[i].x;
            Laid_Glyph glyph = glyphs[i];
            glyph.x = 0;
            cell.glyphs.push_back(glyph);
            const double thickness = height * Line_Thickness;
            if (run.format.underline)
                cell.bars.push_back(
                    bar(0, -Line_Offset * height, cell.width, -Line_Offset * height, thickness));
            if (run.format.overline)
                cell.bars.push_back(bar(0, (1 + Line_Offset) * height, cell.width,
                                        (1 + Line_Offset) * height, thickness));
            cells.push_back(std::move(cell));
        }
    }
    return cells;
}

struct Text_Line {
    std::vector<Cell> cells;
    double width = 0;
};

// Broken at spaces into lines no wider than `width`; a word wider than that stands on a line of
// its own; the spaces a line ends with do not count.
std::vector<Text_Line> wrapped(std::vector<Cell> cells, double width) {
    std::vector<double> reach{0}; // before each cell
    for (const Cell& cell : cells)
        reach.push_back(reach.back() + cell.width);
    std::vector<Text_Line> lines;
    const auto finish = [&](std::size_t first, std::size_t last) {
        while (last > first && cells[last - 1].space)
            --last;
        Text_Line line;
        line.cells.assign(
            std::make_move_iterator(cells.begin() + static_cast<std::ptrdiff_t>(first)),
            std::make_move_iterator(cells.begin() + static_cast<std::ptrdiff_t>(last)));
        line.width = reach[last] - reach[first];
        lines.push_back(std::move(line));
    };
    std::size_t line_start = 0;
    std::size_t line_end = 0; // after the line's last word so far; line_start when none
    for (std::size_t word_start = 0; word_start <= cells.size();) {
        std::size_t word_end = word_start;
        while (word_end < cells.size() && !cells[word_end].space)
            ++word_end;
        if (line_end > line_start && reach[word_end] - reach[line_start] > width) {
            finish(line_start, line_end);
            line_start = word_start;
        }
        line_end = word_end;
        word_start = word_end + 1;
    }
    finish(line_start, cells.size());
    return lines;
}

// The x-axis direction (11) when the entity gives one, else the rotation (50), in degrees as the
// drawing holds it.
Plane_Point mtext_direction(const DL_MTextData& text) {
    const double length = std::hypot(text.dirx, text.diry);
    if (is_usable(length) && length > 0)
        return {text.dirx / length, text.diry / length};
    return direction_of(text.angle * std::numbers::pi / 180);
}

std::vector<Plane_Path>& piece_for(std::vector<Mtext_Piece>& pieces, const Mtext_Format& format) {
    for (Mtext_Piece& piece : pieces)
        if (piece.color_index == format.color_index && piece.true_color == format.true_color)
            return piece.outlines;
    pieces.push_back({{}, format.color_index, format.true_color});
    return pieces.back().outlines;
}

} // namespace

std::vector<Mtext_Piece> mtext_outlines(const Mtext_Fonts& fonts, const DL_MTextData& text,
                                        const Mtext_Format& style_format, double tolerance) {
    if (!(is_usable(text.height) && text.height > 0))
        return {};
    Mtext_Format initial = style_format;
    initial.height = text.height;
    const double wrap_width = is_usable(text.width) && text.width > 0
                                  ? text.width
                                  : std::numeric_limits<double>::infinity();
    const double spacing = 5.0 / 3.0 * or_default(text.lineSpacingFactor, 1);
    const std::vector<std::vector<Mtext_Run>> paragraphs = mtext_paragraphs(text.text, initial);

    // Each line's cells with the runs they draw, and where its baseline lies below the top.
    struct Placed_Line {
        Text_Line line;
        const std::vector<Mtext_Run>* runs;
        double top = 0, baseline = 0;
    };
    std::vector<Placed_Line> lines;
    double top = 0, bottom = 0;
    for (const std::vector<Mtext_Run>& runs : paragraphs) {
        const Outline_Font& paragraph_font = fonts(runs.empty() ? initial : runs.front().format);
        const double empty_height = runs.empty() ? initial.height : runs.front().format.height;
        for (Text_Line& line : wrapped(paragraph_cells(fonts, runs), wrap_width)) {
            double height = 0, depth = 0;
            for (const Cell& cell : line.cells) {
                height = std::max(height, cell.height);
                depth = std::max(depth, cell.depth);
            }
            if (line.cells.empty()) {
                height = empty_height;
                depth = height * paragraph_font.descender() / paragraph_font.cap_height();
            }
            lines.push_back({std::move(line), &runs, top, top - height});
            bottom = top - height - depth;
            top -= spacing * height;
        }
    }

    const int attachment =
        text.attachmentPoint >= 1 && text.attachmentPoint <= 9 ? text.attachmentPoint : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    // The block runs from the capitals' top of its first line to the descenders' bottom of its
    // last, as it does for a TEXT's middle and bottom.
    const double lift = row * -bottom / 2;
    const Plane_Point direction = mtext_direction(text);
    const Plane_Point insertion{text.ipx, text.ipy};
    const auto placed = [&](double x, double y) {
        return Plane_Point{insertion.x + direction.x * x - direction.y * y,
                           insertion.y + direction.y * x + direction.x * y};
    };

    std::vector<Mtext_Piece> pieces;
    for (const Placed_Line& placed_line : lines) {
        double x = column == 0   ? 0
                   : column == 1 ? -placed_line.line.width / 2
                                 : -placed_line.line.width;
        double line_height = placed_line.top - placed_line.baseline;
        for (const Cell& cell : placed_line.line.cells) {
            const double y = lift + (cell.alignment == 2 ? placed_line.top - cell.height
                                     : cell.alignment == 1
                                         ? placed_line.baseline + (line_height - cell.height) / 2
                                         : placed_line.baseline);
            std::vector<Plane_Path>& out = piece_for(pieces, (*placed_line.runs)[cell.run].format);
            for (const Laid_Glyph& g : cell.glyphs) {
                const double font_tolerance =
                    tolerance / std::max(std::abs(g.x_scale), std::abs(g.y_scale));
                for (Plane_Path& contour : g.font->glyph_outlines(g.glyph, font_tolerance)) {
                    for (Plane_Point& p : contour)
                        p = placed(x + g.x + p.x * g.x_scale + p.y * g.y_scale * g.slant,
                                   y + g.y + p.y * g.y_scale);
                    out.push_back(std::move(contour));
                }
            }
            for (Plane_Path contour : cell.bars) {
                for (Plane_Point& p : contour)
                    p = placed(x + p.x, y + p.y);
                if (!contour.empty())
                    out.push_back(std::move(contour));
            }
            x += cell.width;
        }
    }
    std::erase_if(pieces, [](const Mtext_Piece& piece) { return piece.outlines.empty(); });
    return pieces;
}
