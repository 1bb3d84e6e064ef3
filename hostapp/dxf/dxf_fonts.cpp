#include "dxf/dxf_fonts.h"

#include <stdexcept>

#include "input/quoted_input.h"

Dxf_Fonts::Dxf_Fonts(const std::optional<std::filesystem::path>& every_text) {
    if (every_text)
        m_every_text = std::make_unique<Outline_Font>(*every_text);
}

Dxf_Fonts::~Dxf_Fonts() = default;

Dxf_Used_Font Dxf_Fonts::font(const Dxf_Font_Request& request) {
    if (m_every_text)
        return {m_every_text.get(), {}};
    const auto key = std::tuple(request.file, request.family, request.bold, request.italic);
    if (const auto chosen = m_chosen.find(key); chosen != m_chosen.end())
        return chosen->second;
    // fontconfig reads its configuration and font list only for a drawing that names fonts.
    if (!m_lookup)
        m_lookup = std::make_unique<Dxf_Font_Lookup>();
    const Dxf_Font_Choice choice = m_lookup->find(request);
    const std::string asked = quoted_input(request.file.empty() ? request.family : request.file);
    Dxf_Used_Font used{loaded(choice.file), {}};
    if (choice.match == Dxf_Font_Match::shape_substitute)
        used.note = "in a substitute for " + asked;
    if (choice.match == Dxf_Font_Match::missing || !used.font) {
        used = {loaded(default_font_file()),
                "in the default font for " + asked + " (not installed)"};
    }
    return m_chosen[key] = used;
}

// A font file that cannot be read is no font: its texts take the default one. The default one
// belongs to the installation and is read or the plot fails.
const Outline_Font* Dxf_Fonts::loaded(const std::filesystem::path& file) {
    auto& font = m_loaded[file];
    if (!font) {
        try {
            font = std::make_unique<Outline_Font>(file);
        } catch (const std::runtime_error&) {
            if (file == default_font_file())
                throw;
            return nullptr;
        }
    }
    return font.get();
}
