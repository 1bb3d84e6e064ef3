// Eight-bit pixels that index a palette of 256 colours, each a 32-bit value the caller defines
// (the plug-in's are 0xAABBGGRR).
#pragma once

#include <atil/data_model.h>

#include <array>
#include <cstdint>
#include <span>

namespace Atil {

class RgbPaletteModel : public DataModel {
public:
    static constexpr int Entries = 256;

    // Takes the first 256 colours; entries the span does not reach are 0. The data type is 0.
    explicit RgbPaletteModel(std::span<const std::uint32_t> colours);

    DataModel* clone() const override;

    // 0 for an index outside the palette.
    std::uint32_t colour(int index) const;

private:
    RgbPaletteModel(const RgbPaletteModel&) = default;

    std::array<std::uint32_t, Entries> m_colours{};
};

} // namespace Atil
