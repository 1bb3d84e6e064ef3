// Where the font of a DXF text style is on this machine, found through fontconfig. A style names
// its font by a file ("arial.ttf", "OpenSans-Regular.ttf", "simplex.shx") or, in its extended
// data, by a family with bold and italic. An installed font of that file name, or of that family,
// is taken as it is; the fonts CAD programs use most, which are not free, are drawn in free fonts
// of the same metrics; single-stroke shape fonts (SHX), which are no outline fonts, in a free
// font of the same kind of letter:
//
//   Arial, Helvetica (arial.ttf, arialbd.ttf, ariali.ttf, arialbi.ttf)    Liberation Sans
//   Times New Roman, Times (times.ttf, timesbd.ttf, timesi.ttf, ...)      Liberation Serif
//   Courier New, Courier (cour.ttf, courbd.ttf, couri.ttf, courbi.ttf)    Liberation Mono
//   txt, simplex, romans, romand, isocp, isoct, iso, complex, gdt, ...    DejaVu Sans
//   romanc, romant, complex serif letters (romanc.shx, romant.shx)        DejaVu Serif
//   italic, italicc, italict, scripts, scriptc                            DejaVu Sans Oblique
//   monotxt                                                               DejaVu Sans Mono
//
// (any other SHX font: DejaVu Sans). A font that is found nowhere is drawn in DejaVu Sans, the
// default, and said so.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Dxf_Font_Request {
    // As the style stores it (group 3), with or without a folder; empty when it names a family.
    std::string file;
    // Its extended data's family (ACAD 1000) and style flags (1071).
    std::string family;
    bool bold = false;
    bool italic = false;
};

enum class Dxf_Font_Match {
    // The font asked for, or one of the same metrics standing in for it.
    found,
    // A single-stroke shape font, drawn in an outline font of the table.
    shape_substitute,
    // Found nowhere: drawn in the default font.
    missing,
};

struct Dxf_Font_Choice {
    std::filesystem::path file;
    Dxf_Font_Match match = Dxf_Font_Match::found;
};

// Reads fontconfig's configuration and font list once; a lookup then costs no file access.
class Dxf_Font_Lookup {
public:
    Dxf_Font_Lookup();
    ~Dxf_Font_Lookup();
    Dxf_Font_Lookup(const Dxf_Font_Lookup&) = delete;
    Dxf_Font_Lookup& operator=(const Dxf_Font_Lookup&) = delete;

    Dxf_Font_Choice find(const Dxf_Font_Request& request) const;

private:
    struct Fonts;
    std::unique_ptr<Fonts> m_fonts;
};
