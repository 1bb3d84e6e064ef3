/*
 * Keeps its own copy of at most Entries colours for 8-bit pixels; surplus colours are ignored, and
 * an index outside the table reads as 0.
 */
#include <atil/rgb_palette_model.h>

#include <algorithm>

namespace Atil {

RgbPaletteModel::RgbPaletteModel(std::span<const std::uint32_t> colours)
    : DataModel(PixelType::k8Bit, 0) {
    std::copy_n(colours.begin(), std::min<std::size_t>(colours.size(), Entries), m_colours.begin());
}

DataModel* RgbPaletteModel::clone() const {
    return new RgbPaletteModel(*this);
}

std::uint32_t RgbPaletteModel::colour(int index) const {
    return index >= 0 && index < Entries ? m_colours[static_cast<std::size_t>(index)] : 0;
}

} // namespace Atil
