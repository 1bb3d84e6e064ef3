// What a context or reader holds of its image: the image clears it when it goes, so that a
// context or reader outliving its image finds no storage instead of freed storage.
#pragma once

namespace Atil::detail {

class TileStore;

struct ImageLink {
    TileStore* store;
};

} // namespace Atil::detail
