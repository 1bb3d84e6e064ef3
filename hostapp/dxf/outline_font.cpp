/*
 * Turns the glyphs of a font file into closed polylines in font units. The constructor opens
 * FreeType and the face, then measures "H" and "p" through glyph_outlines, so the face has to be
 * open before any glyph is asked for. glyph_outlines answers from a store kept in Face and goes to
 * read_outlines only on a miss. There FreeType loads the glyph into the face's slot and walks its
 * outline, calling move_to, line_to, conic_to and cubic_to, which append points to one
 * Decomposition.
 */
#include "dxf/outline_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// FT_Error_String returns null when FreeType was built without its error texts, so the number
// stands in.
std::string freetype_message(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text ? text : "FreeType error " + std::to_string(error);
}

Plane_Point point_of(const FT_Vector* vector) {
    return {static_cast<double>(vector->x), static_cast<double>(vector->y)};
}

// Chords of equal parameter steps: a chord over a step h strays at most h^2 / 8 times the
// largest second derivative from the curve. A tolerance of zero or less gives the most chords.
int chord_count(double largest_second_derivative, double tolerance) {
    // With h = 1/n, solving h^2 / 8 * largest <= tolerance for n gives this root: 400 at a
    // tolerance of 0.5 needs sqrt(100) = 10 chords.
    const double needed = std::ceil(std::sqrt(largest_second_derivative / (8 * tolerance)));
    // Written as a negation so that NaN (root of a negative) and infinity (division by zero) also
    // end here, before the cast to int, which is undefined for them.
    if (!(needed < Max_Glyph_Curve_Chords))
        return Max_Glyph_Curve_Chords;
    // A curve with no second derivative needs 0 chords, yet one must remain to add its end point.
    return std::max(1, static_cast<int>(needed));
}

Plane_Point second_difference(Plane_Point a, Plane_Point b, Plane_Point c) {
    return {a.x - 2 * b.x + c.x, a.y - 2 * b.y + c.y};
}

struct Decomposition {
    std::vector<Plane_Path> contours;
    double tolerance;

    Plane_Point current() const { return contours.back().back(); }

    void add_quadratic(Plane_Point control, Plane_Point end) {
        // Copied before the loop, because current() moves with every point added.
        const Plane_Point start = current();
        const Plane_Point d = second_difference(start, control, end);
        // A quadratic's second derivative is constant, twice the second difference. From (0,0) by
        // (50,100) to (100,0) that is 2 * 200 = 400.
        const int chords = chord_count(2 * std::hypot(d.x, d.y), tolerance);
        // Starts at 1 since the start point is already in the contour; at i == chords t is exactly
        // 1, so the last point is `end` without rounding.
        for (int i = 1; i <= chords; ++i) {
            const double t = double(i) / chords;
            const double s = 1 - t;
            contours.back().push_back({s * s * start.x + 2 * s * t * control.x + t * t * end.x,
                                       s * s * start.y + 2 * s * t * control.y + t * t * end.y});
        }
    }

    void add_cubic(Plane_Point control1, Plane_Point control2, Plane_Point end) {
        const Plane_Point start = current();
        const Plane_Point d1 = second_difference(start, control1, control2);
        const Plane_Point d2 = second_difference(control1, control2, end);
        // A cubic's second derivative runs linearly from 6 * d1 to 6 * d2, so its length never
        // exceeds the longer of the two.
        const int chords =
            chord_count(6 * std::max(std::hypot(d1.x, d1.y), std::hypot(d2.x, d2.y)), tolerance);
        for (int i = 1; i <= chords; ++i) {
            const double t = double(i) / chords;
            const double s = 1 - t;
            const double a = s * s * s, b = 3 * s * s * t, c = 3 * s * t * t, e = t * t * t;
            contours.back().push_back({a * start.x + b * control1.x + c * control2.x + e * end.x,
                                       a * start.y + b * control1.y + c * control2.y + e * end.y});
        }
    }
};

Decomposition& decomposition_of(void* user) {
    return *static_cast<Decomposition*>(user);
}

int move_to(const FT_Vector* to, void* user) {
    // FreeType begins each contour with this call, which is why the other callbacks may use
    // contours.back() unchecked.
    decomposition_of(user).contours.push_back({point_of(to)});
    // Zero lets the walk go on; any other value would end FT_Outline_Decompose with that error.
    return 0;
}

int line_to(const FT_Vector* to, void* user) {
    decomposition_of(user).contours.back().push_back(point_of(to));
    return 0;
}

int conic_to(const FT_Vector* control, const FT_Vector* to, void* user) {
    decomposition_of(user).add_quadratic(point_of(control), point_of(to));
    return 0;
}

int cubic_to(const FT_Vector* control1, const FT_Vector* control2, const FT_Vector* to,
             void* user) {
    decomposition_of(user).add_cubic(point_of(control1), point_of(control2), point_of(to));
    return 0;
}

// FT_LOAD_NO_SCALE gives coordinates and advances in font units, so no character size is ever set
// on the face.
constexpr FT_Int32 Unscaled_Outline = FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
// Texts of one height ask for the same few glyphs at the same tolerance again and again; beyond
// this many kept, the kept ones are dropped and kept anew, so that a drawing of many heights
// costs no more memory than this.
constexpr std::size_t Max_Kept_Glyphs = 4096;

} // namespace

struct Outline_Font::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Outlines read before, by glyph and tolerance.
    std::map<std::pair<unsigned, double>, std::vector<Plane_Path>> kept;

    // The face goes first, since it belongs to the library. Either may still be null when the
    // constructor throws early.
    ~Face() {
        if (face)
            FT_Done_Face(face);
        if (library)
            FT_Done_FreeType(library);
    }
};

Outline_Font::Outline_Font(const std::filesystem::path& file) : m_face(std::make_unique<Face>()) {
    const auto failure = [&](const std::string& problem) {
        return std::runtime_error(file.string() + ": " + problem);
    };
    if (const FT_Error error = FT_Init_FreeType(&m_face->library))
        throw failure(freetype_message(error));
    if (const FT_Error error = FT_New_Face(m_face->library, file.c_str(), 0, &m_face->face))
        throw failure("cannot be read as a font (" + freetype_message(error) + ")");
    if (!FT_IS_SCALABLE(m_face->face))
        throw failure("is no outline font");
    // Starting from 0, the baseline, a glyph without contours yields 0, which the checks below
    // take as "not measured".
    const auto extent = [&](char32_t character, auto pick) {
        double found = 0;
        for (const Plane_Path& contour : glyph_outlines(glyph_index(character), 1))
            for (const Plane_Point& point : contour)
                found = pick(found, point.y);
        return found;
    };
    const double em = m_face->face->units_per_EM;
    m_cap_height = extent(U'H', [](double a, double b) { return std::max(a, b); });
    if (!(m_cap_height > 0))
        m_cap_height = m_face->face->ascender > 0 ? m_face->face->ascender : 0.7 * em;
    // The lowest y is negative below the baseline: -426 becomes a depth of 426.
    m_descender = -extent(U'p', [](double a, double b) { return std::min(a, b); });
    if (!(m_descender > 0))
        m_descender = std::abs(static_cast<double>(m_face->face->descender));
}

// Defined here, where Face is complete, as unique_ptr needs to delete it.
Outline_Font::~Outline_Font() = default;

unsigned Outline_Font::glyph_index(char32_t character) const {
    return FT_Get_Char_Index(m_face->face, character);
}

double Outline_Font::advance(unsigned glyph) const {
    FT_Fixed advance = 0;
    if (FT_Get_Advance(m_face->face, glyph, Unscaled_Outline, &advance))
        return 0;
    return static_cast<double>(advance);
}

double Outline_Font::kerning(unsigned left, unsigned right) const {
    FT_Vector kerning{};
    if (!FT_HAS_KERNING(m_face->face) ||
        FT_Get_Kerning(m_face->face, left, right, FT_KERNING_UNSCALED, &kerning))
        return 0;
    return static_cast<double>(kerning.x);
}

std::vector<Plane_Path> Outline_Font::glyph_outlines(unsigned glyph, double tolerance) const {
    // Tolerances match only when exactly equal; a slightly different one is a separate entry.
    const std::pair<unsigned, double> key{glyph, tolerance};
    if (const auto found = m_face->kept.find(key); found != m_face->kept.end())
        return found->second;
    std::vector<Plane_Path> outlines = read_outlines(glyph, tolerance);
    if (m_face->kept.size() >= Max_Kept_Glyphs)
        m_face->kept.clear();
    // Empty results are kept too, so a glyph that fails to load is not tried again while its entry
    // lasts.
    m_face->kept.emplace(key, outlines);
    return outlines;
}

std::vector<Plane_Path> Outline_Font::read_outlines(unsigned glyph, double tolerance) const {
    FT_Face face = m_face->face;
    // The slot's outline is meaningful only in the outline format, hence the check before it is
    // read.
    if (FT_Load_Glyph(face, glyph, Unscaled_Outline) ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};
    const FT_Outline_Funcs funcs{move_to, line_to, conic_to, cubic_to, 0, 0};
    Decomposition decomposition{{}, tolerance};
    if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &decomposition))
        return {};
    // Fewer than three points enclose no area, so there is nothing to fill.
    std::erase_if(decomposition.contours, [](const Plane_Path& path) { return path.size() < 3; });
    return decomposition.contours;
}

std::filesystem::path default_font_file() {
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
