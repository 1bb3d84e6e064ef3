// The fonts of one plot: each text style's font looked up once and each font file read once, or
// one font for every text when the user names it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "dxf/dxf_font_lookup.h"
#include "dxf/outline_font.h"

struct Dxf_Used_Font {
    const Outline_Font* font = nullptr;
    // What the plot's summary says of the texts drawn in it ("in a substitute for "txt.shx""),
    // empty when it is the font asked for or one of its metrics.
    std::string note;
};

class Dxf_Fonts {
public:
    // Throws std::runtime_error naming the file when `every_text` cannot be read as a font.
    explicit Dxf_Fonts(const std::optional<std::filesystem::path>& every_text = std::nullopt);
    ~Dxf_Fonts();
    Dxf_Fonts(const Dxf_Fonts&) = delete;
    Dxf_Fonts& operator=(const Dxf_Fonts&) = delete;

    Dxf_Used_Font font(const Dxf_Font_Request& request);

private:
    const Outline_Font* loaded(const std::filesystem::path& file);

    std::unique_ptr<Outline_Font> m_every_text;
    std::unique_ptr<Dxf_Font_Lookup> m_lookup;
    std::map<std::filesystem::path, std::unique_ptr<Outline_Font>> m_loaded;
    std::map<std::tuple<std::string, std::string, bool, bool>, Dxf_Used_Font> m_chosen;
};
