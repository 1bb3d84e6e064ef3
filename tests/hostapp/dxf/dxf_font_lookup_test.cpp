// Text styles' fonts found through fontconfig among the fonts the install script installs: the
// font asked for, its metric substitute, a shape font's substitute, the default for the rest.
#include "dxf/dxf_font_lookup.h"
#include "dxf/dxf_fonts.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// fontconfig reads the user's configuration and fonts too: the tests see the system's alone.
void see_system_fonts_only() {
    // The third argument overwrites a HOME already set. fontconfig takes these variables in when
    // it loads its configuration, so this has to run before the first lookup is made.
    setenv("HOME", "/nonexistent", 1);
    // With the XDG variables unset, the per-user folders fall back to places under HOME, which now
    // lead nowhere.
    for (const char* name : {"FONTCONFIG_FILE", "FONTCONFIG_PATH", "FONTCONFIG_SYSROOT",
                             "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        unsetenv(name);
}

Dxf_Font_Request file(const char* name) {
    return {name, "", false, false};
}

// The file name stays empty, so the style comes from the two flags; in a request by file, such as
// ARIALBD.TTF, it can only come from the name.
Dxf_Font_Request family(const char* name, bool bold = false, bool italic = false) {
    return {"", name, bold, italic};
}

struct Lookup_Case {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    Dxf_Font_Request request;
    const char* file;
    Dxf_Font_Match match;
};

class Font_Lookup : public testing::TestWithParam<Lookup_Case> {
protected:
    // The environment is set before the lookup is constructed; that one lookup then serves every
    // case until TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        see_system_fonts_only();
        lookup = new Dxf_Font_Lookup();
    }
    static void TearDownTestSuite() { delete lookup; }
    static Dxf_Font_Lookup* lookup;
};

Dxf_Font_Lookup* Font_Lookup::lookup = nullptr;

TEST_P(Font_Lookup, FindsTheFontOrItsDocumentedSubstitute) {
    const Dxf_Font_Choice choice = lookup->find(GetParam().request);
    // Only the last path component is compared, so the folder the fonts are installed in does not
    // matter.
    EXPECT_EQ(choice.file.filename().string(), GetParam().file);
    // The file alone cannot tell the outcomes apart: txt, nosuchfont.ttf and an empty name all end
    // at DejaVuSans.ttf, as shape_substitute, missing and found.
    EXPECT_EQ(choice.match, GetParam().match);
}

using enum Dxf_Font_Match;

// A metric substitute counts as found, so arial.ttf giving LiberationSans-Regular.ttf is no miss.
INSTANTIATE_TEST_SUITE_P(
    Styles, Font_Lookup,
    testing::Values(
        Lookup_Case{"arial", file("arial.ttf"), "LiberationSans-Regular.ttf", found},
        Lookup_Case{"arial_bold_in_a_windows_folder", file("C:\\Windows\\Fonts\\ARIALBD.TTF"),
                    "LiberationSans-Bold.ttf", found},
        Lookup_Case{"times_italic", file("timesi.ttf"), "LiberationSerif-Italic.ttf", found},
        Lookup_Case{"courier_new", file("cour.ttf"), "LiberationMono-Regular.ttf", found},
        Lookup_Case{"installed_file", file("DejaVuSerif-Bold.ttf"), "DejaVuSerif-Bold.ttf", found},
        Lookup_Case{"family_bold_italic", family("Liberation Serif", true, true),
                    "LiberationSerif-BoldItalic.ttf", found},
        Lookup_Case{"family_regular", family("DejaVu Sans"), "DejaVuSans.ttf", found},
        Lookup_Case{"family_arial_bold", family("Arial", true), "LiberationSans-Bold.ttf", found},
        Lookup_Case{"simplex", file("simplex.shx"), "DejaVuSans.ttf", shape_substitute},
        Lookup_Case{"txt_without_extension", file("txt"), "DejaVuSans.ttf", shape_substitute},
        Lookup_Case{"romanc", file("ROMANC.SHX"), "DejaVuSerif.ttf", shape_substitute},
        Lookup_Case{"monotxt", file("monotxt.shx"), "DejaVuSansMono.ttf", shape_substitute},
        Lookup_Case{"unknown_shape_font", file("mine.shx"), "DejaVuSans.ttf", shape_substitute},
        Lookup_Case{"missing_file", file("nosuchfont.ttf"), "DejaVuSans.ttf", missing},
        Lookup_Case{"missing_family", family("No Such Family"), "DejaVuSans.ttf", missing},
        Lookup_Case{"no_font_named", file(""), "DejaVuSans.ttf", found}),
    [](const testing::TestParamInfo<Lookup_Case>& info) { return info.param.name; });

TEST(Dxf_Fonts, ReadsEachFontOnceAndSaysWhatStandsInForWhat) {
    see_system_fonts_only();
    Dxf_Fonts fonts;
    const Dxf_Used_Font arial = fonts.font(file("arial.ttf"));
    const Dxf_Used_Font liberation = fonts.font(file("LiberationSans-Regular.ttf"));
    // Both names lead to one file, so the pointers are equal: a font is shared by the file found,
    // not by the name asked for.
    EXPECT_EQ(arial.font, liberation.font);
    EXPECT_EQ(arial.note, "");
    EXPECT_EQ(fonts.font(file("simplex.shx")).note, "in a substitute for \"simplex.shx\"");
    const Dxf_Used_Font missing = fonts.font(family("No Such Family"));
    EXPECT_EQ(missing.note, "in the default font for \"No Such Family\" (not installed)");
    // A family that is not installed and a request naming no font share the default font's object;
    // only the note differs.
    EXPECT_EQ(missing.font, fonts.font(file("")).font);
}

TEST(Dxf_Fonts, TheUsersFontDrawsEveryText) {
    see_system_fonts_only();
    Dxf_Fonts fonts(std::filesystem::path("/usr/share/fonts/truetype/liberation2/"
                                          "LiberationMono-Regular.ttf"));
    const Dxf_Used_Font shape = fonts.font(file("simplex.shx"));
    EXPECT_EQ(shape.note, "");
    EXPECT_EQ(shape.font, fonts.font(file("arial.ttf")).font);
    // Without this, the equality above would also hold for two null pointers.
    EXPECT_NE(shape.font, nullptr);
    EXPECT_THROW(Dxf_Fonts(std::filesystem::path("/nonexistent/font.ttf")), std::runtime_error);
}

} // namespace
