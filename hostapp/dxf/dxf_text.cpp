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

// From font units of a line to drawing coordinates: the line's offset from the reference point
// (alignment), scaled (mirrored when negative), turned to the direction of its baseline (a unit
// vector) and moved to the reference point.
struct Text_Placement {
    Plane_Point offset;
    double x_scale = 1;
    double y_scale = 1;
    Plane_Point direction{1, 0};
    Plane_Point reference;

    Plane_Point operator()(Plane_Point p) const {
        const double x = (p.x + offset.x) * x_scale;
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
                                      double tolerance) {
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
    if (text.textGenerationFlags & 2)
        placement.x_scale = -placement.x_scale;
    if (text.textGenerationFlags & 4)
        placement.y_scale = -placement.y_scale;

    std::vector<Plane_Path> outlines;
    add_line_outlines(font, line, placement, tolerance, outlines);
    return outlines;
}

namespace {

// The glyphs `first` to `last` (excluded) of a line, as a line of their own.
Glyph_Line part_of(const Glyph_Line& line, std::size_t first, std::size_t last) {
    Glyph_Line part;
    if (first >= last)
        return part;
    const double start = line.glyphs[first].x;
    for (std::size_t i = first; i < last; ++i)
        part.glyphs.push_back({line.glyphs[i].glyph, line.glyphs[i].x - start});
    part.width = (last < line.glyphs.size() ? line.glyphs[last].x : line.width) - start;
    return part;
}

// A paragraph broken at spaces into lines no wider than `width` font units; a word wider than
// that stands on a line of its own. The paragraph is laid out once, so a long one costs no more
// than its glyphs.
std::vector<Glyph_Line> wrapped(const Outline_Font& font, const std::u32string& paragraph,
                                double width) {
    const Glyph_Line whole = laid_out(font, paragraph);
    if (!std::isfinite(width))
        return {whole};
    const auto end_of = [&](std::size_t last) {
        return last < whole.glyphs.size() ? whole.glyphs[last].x : whole.width;
    };
    std::vector<Glyph_Line> lines;
    std::size_t line_start = 0;
    std::size_t line_end = 0; // after the line's last word so far; line_start when none
    for (std::size_t word_start = 0; word_start <= paragraph.size();) {
        const std::size_t word_end = std::min(paragraph.find(U' ', word_start), paragraph.size());
        if (line_end > line_start && end_of(word_end) - whole.glyphs[line_start].x > width) {
            lines.push_back(part_of(whole, line_start, line_end));
            line_start = word_start;
        }
        line_end = word_end;
        word_start = word_end + 1;
    }
    lines.push_back(part_of(whole, line_start, paragraph.size()));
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

} // namespace

std::vector<Plane_Path> mtext_outlines(const Outline_Font& font, const DL_MTextData& text,
                                       double tolerance) {
    if (!(is_usable(text.height) && text.height > 0))
        return {};
    const double scale = text.height / font.cap_height();
    constexpr double Standard_Spacing = 5.0 / 3.0;
    const double spacing =
        Standard_Spacing * text.height * or_default(text.lineSpacingFactor, 1) / scale;
    const double wrap_width = is_usable(text.width) && text.width > 0
                                  ? text.width / scale
                                  : std::numeric_limits<double>::infinity();
    std::vector<Glyph_Line> lines;
    for (const std::u32string& paragraph : mtext_paragraphs(text.text))
        for (Glyph_Line& line : wrapped(font, paragraph, wrap_width))
            lines.push_back(std::move(line));

    const int attachment =
        text.attachmentPoint >= 1 && text.attachmentPoint <= 9 ? text.attachmentPoint : 1;
    const int column = (attachment - 1) % 3;
    const int row = (attachment - 1) / 3;
    // The block runs from the capitals' top of its first line to the descenders' bottom of its
    // last, as it does for a TEXT's middle and bottom.
    const double block = font.cap_height() + (lines.size() - 1) * spacing + font.descender();
    const double first_baseline = -font.cap_height() + (row == 0   ? 0
                                                        : row == 1 ? block / 2
                                                                   : block);

    std::vector<Plane_Path> outlines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double width = lines[i].width;
        const Text_Placement placement{{column == 0   ? 0
                                        : column == 1 ? -width / 2
                                                      : -width,
                                        first_baseline - i * spacing},
                                       scale,
                                       scale,
                                       mtext_direction(text),
                                       {text.ipx, text.ipy}};
        add_line_outlines(font, lines[i], placement, tolerance, outlines);
    }
    return outlines;
}
