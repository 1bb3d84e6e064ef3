#include "dxf/dxf_font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "dxf/outline_font.h"

namespace {

// The views point at string literals in the tables below, so copies of a Substitute stay valid
// without owning the text.
struct Substitute {
    std::string_view family;
    bool bold = false;
    bool italic = false;
};

struct Named_Substitute {
    std::string_view name;
    Substitute substitute;
};

// By the lower-case file name without its extension, and by the lower-case family.
constexpr Named_Substitute Metric_Substitutes[] = {
    {"arial", {"Liberation Sans"}},
    {"arialbd", {"Liberation Sans", true}},
    {"ariali", {"Liberation Sans", false, true}},
    {"arialbi", {"Liberation Sans", true, true}},
    {"helvetica", {"Liberation Sans"}},
    {"times", {"Liberation Serif"}},
    {"timesbd", {"Liberation Serif", true}},
    {"timesi", {"Liberation Serif", false, true}},
    {"timesbi", {"Liberation Serif", true, true}},
    {"times new roman", {"Liberation Serif"}},
    {"cour", {"Liberation Mono"}},
    {"courbd", {"Liberation Mono", true}},
    {"couri", {"Liberation Mono", false, true}},
    {"courbi", {"Liberation Mono", true, true}},
    {"courier", {"Liberation Mono"}},
    {"courier new", {"Liberation Mono"}},
};

// Used for each shape font whose stem is not in the table below: "romans" gives DejaVu Sans,
// "romanc" DejaVu Serif.
constexpr Substitute Shape_Default = {"DejaVu Sans"};
constexpr Named_Substitute Shape_Substitutes[] = {
    {"monotxt", {"DejaVu Sans Mono"}},
    {"romanc", {"DejaVu Serif"}},
    {"romant", {"DejaVu Serif"}},
    {"complex", {"DejaVu Serif"}},
    {"italic", {"DejaVu Sans", false, true}},
    {"italicc", {"DejaVu Sans", false, true}},
    {"italict", {"DejaVu Sans", false, true}},
    {"scripts", {"DejaVu Sans", false, true}},
    {"scriptc", {"DejaVu Sans", false, true}},
};

std::string lower(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The file name without the folders, which a drawing made on Windows separates with '\'.
std::string base_name(const std::string& file) {
    // The extension stays on: "C:\Fonts\ARIALBD.TTF" becomes "arialbd.ttf".
    const std::size_t slash = file.find_last_of("/\\");
    return lower(slash == std::string::npos ? file : file.substr(slash + 1));
}

// An exact comparison, so the caller must pass the name already in lower case.
std::optional<Substitute> named(std::span<const Named_Substitute> table, const std::string& name) {
    for (const Named_Substitute& entry : table)
        if (entry.name == name)
            return entry.substitute;
    return std::nullopt;
}

// One face as fontconfig describes it. The weight, slant and width given here stand where
// fontconfig has no integer to give.
struct Installed_Font {
    std::filesystem::path file;
    std::string base_name;
    std::vector<std::string> families; // lower case
    int weight = FC_WEIGHT_REGULAR;
    int slant = FC_SLANT_ROMAN;
    int width = FC_WIDTH_NORMAL;
};

} // namespace

// Kept out of the class definition, so that the fontconfig types stay in this file. An empty list
// is valid: each search then gives nullopt.
struct Dxf_Font_Lookup::Fonts {
    std::vector<Installed_Font> installed;

    // The face of the family nearest to the weight and slant asked for, normal width first.
    std::optional<std::filesystem::path> family(std::string_view name, bool bold,
                                                bool italic) const {
        const std::string key = lower(name);
        const int weight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
        const Installed_Font* best = nullptr;
        int best_distance = std::numeric_limits<int>::max();
        for (const Installed_Font& font : installed) {
            // A face can carry several family names, and a match with one of them is enough.
            if (std::find(font.families.begin(), font.families.end(), key) == font.families.end())
                continue;
            const bool slanted = font.slant != FC_SLANT_ROMAN;
            // The 1000 outweighs the step from regular (80) to bold (200), so slant decides before
            // weight. For a bold upright request, a regular upright face scores |80 - 200| = 120
            // and a bold italic one 1000, so the regular one is taken; a condensed bold upright
            // face scores only |75 - 100| = 25.
            const int distance = std::abs(font.weight - weight) + (slanted != italic) * 1000 +
                                 std::abs(font.width - FC_WIDTH_NORMAL);
            // Strictly less, so that among equal faces the first by path wins.
            if (distance < best_distance) {
                best = &font;
                best_distance = distance;
            }
        }
        if (!best)
            return std::nullopt;
        return best->file;
    }

    // Expects what base_name() returns, lower case with the extension.
    std::optional<std::filesystem::path> file(const std::string& name) const {
        for (const Installed_Font& font : installed)
            if (font.base_name == name)
                return font.file;
        return std::nullopt;
    }

    // Takes an optional so that the result of named() can be passed straight in: no table entry
    // and no installed face both come out as nullopt.
    std::optional<std::filesystem::path> substitute(const std::optional<Substitute>& s) const {
        if (!s)
            return std::nullopt;
        return family(s->family, s->bold, s->italic);
    }
};

Dxf_Font_Lookup::Dxf_Font_Lookup() : m_fonts(std::make_unique<Fonts>()) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    // Without a configuration the list stays empty and find() ends at default_font_file().
    if (!config)
        return;
    FcPattern* pattern = FcPatternCreate();
    // Only the properties named here are in the listed patterns, so one read in the loop below
    // must be added here too. The empty pattern restricts nothing.
    FcObjectSet* objects =
        FcObjectSetBuild(FC_FILE, FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_WIDTH, FC_OUTLINE, nullptr);
    FcFontSet* set = pattern && objects ? FcFontList(config, pattern, objects) : nullptr;
    for (int i = 0; set && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcChar8* file = nullptr;
        FcBool outline = FcFalse;
        // Bitmap fonts are left out, as are entries without a file.
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch ||
            FcPatternGetBool(font, FC_OUTLINE, 0, &outline) != FcResultMatch || !outline)
            continue;
        Installed_Font installed;
        // The string belongs to the pattern, so it is copied here, before the set is destroyed.
        installed.file = reinterpret_cast<const char*>(file);
        installed.base_name = base_name(installed.file.string());
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k)
            installed.families.push_back(lower(reinterpret_cast<const char*>(family)));
        FcPatternGetInteger(font, FC_WEIGHT, 0, &installed.weight);
        FcPatternGetInteger(font, FC_SLANT, 0, &installed.slant);
        FcPatternGetInteger(font, FC_WIDTH, 0, &installed.width);
        m_fonts->installed.push_back(std::move(installed));
    }
    // Fonts first in fontconfig's order of its folders, the same on every run.
    std::sort(m_fonts->installed.begin(), m_fonts->installed.end(),
              [](const Installed_Font& a, const Installed_Font& b) { return a.file < b.file; });
    if (set)
        FcFontSetDestroy(set);
    if (objects)
        FcObjectSetDestroy(objects);
    if (pattern)
        FcPatternDestroy(pattern);
    FcConfigDestroy(config);
}

// Defined here, where Fonts is a complete type, as deleting it through m_fonts requires.
Dxf_Font_Lookup::~Dxf_Font_Lookup() = default;

Dxf_Font_Choice Dxf_Font_Lookup::find(const Dxf_Font_Request& request) const {
    const Fonts& fonts = *m_fonts;
    const auto found = [](std::filesystem::path file) {
        return Dxf_Font_Choice{std::move(file), Dxf_Font_Match::found};
    };
    const Dxf_Font_Choice missing{default_font_file(), Dxf_Font_Match::missing};
    // A file name takes precedence: the family, bold and italic of the request are then not looked
    // at.
    if (!request.file.empty()) {
        const std::string name = base_name(request.file);
        const std::size_t dot = name.rfind('.');
        const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
        // A CAD program takes a name without extension for a shape font.
        if (extension == ".shx" || extension.empty()) {
            // Answers without looking for the file itself, so the result is a shape_substitute
            // even when only the default font is left.
            Substitute shape = named(Shape_Substitutes, stem).value_or(Shape_Default);
            return {fonts.substitute(shape).value_or(default_font_file()),
                    Dxf_Font_Match::shape_substitute};
        }
        if (auto file = fonts.file(name))
            return found(*file);
        // "arialbd.ttf" not installed has the stem "arialbd" and gives the bold face of Liberation
        // Sans; this counts as found, not as missing.
        if (auto file = fonts.substitute(named(Metric_Substitutes, stem)))
            return found(*file);
        return missing;
    }
    if (!request.family.empty()) {
        if (auto file = fonts.family(request.family, request.bold, request.italic))
            return found(*file);
        if (auto s = named(Metric_Substitutes, lower(request.family))) {
            // `s` is a copy, so the table is unchanged. Either side can ask for a style: "Times
            // New Roman" with italic set looks for an italic Liberation Serif.
            s->bold = s->bold || request.bold;
            s->italic = s->italic || request.italic;
            if (auto file = fonts.substitute(s))
                return found(*file);
        }
        return missing;
    }
    // Neither file nor family was asked for, so the default font counts as found.
    return found(default_font_file());
}
