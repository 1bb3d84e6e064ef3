// A TrueType or OpenType font read with FreeType, measured in its own font units: the outlines
// of its glyphs, their advance widths and the kerning between two of them. Drawing text with it
// is a matter of scaling font units to the text's height (dxf_text.h).
#pragma once

#include "geometry/plane_point.h"

#include <filesystem>
#include <memory>
#include <vector>

// However fine the tolerance, one curve of a glyph becomes at most this many chords, so that an
// absurd height or tolerance costs a coarse glyph, never the memory.
inline constexpr int Max_Glyph_Curve_Chords = 1024;

// Reading a glyph goes through the one glyph slot of the FreeType face, and the glyphs read are
// kept for the next text: a font is used by one thread at a time.
class Outline_Font {
public:
    // Throws std::runtime_error naming the file when it cannot be opened or holds no outlines.
    explicit Outline_Font(const std::filesystem::path& file);
    ~Outline_Font();
    Outline_Font(const Outline_Font&) = delete;
    Outline_Font& operator=(const Outline_Font&) = delete;

    // The font's notdef glyph, 0, for a character it has no glyph for.
    unsigned glyph_index(char32_t character) const;
    // The height of its capitals (the top of "H") and the depth of its descenders below the
    // baseline (the bottom of "p", positive), in font units.
    double cap_height() const { return m_cap_height; }
    double descender() const { return m_descender; }
    double advance(unsigned glyph) const;
    // What to add to the advance of `left` when `right` follows it (negative for "AV").
    double kerning(unsigned left, unsigned right) const;
    // The glyph's contours, in font units from its origin on the baseline, each ending where it
    // starts; filled with the nonzero rule. Curves are flattened so that no chord strays more
    // than `tolerance` font units from them. Nothing for a glyph the font cannot load.
    std::vector<Plane_Path> glyph_outlines(unsigned glyph, double tolerance) const;

private:
    std::vector<Plane_Path> read_outlines(unsigned glyph, double tolerance) const;

    struct Face;
    std::unique_ptr<Face> m_face;
    double m_cap_height = 0;
    double m_descender = 0;
};

// The font hdiplot draws text with when none is given: DejaVu Sans of fonts-dejavu-core.
std::filesystem::path default_font_file();
