// The budgets an image works out for itself from the page and the process it is made in, where
// the budget in force asks for the rule (MemoryBudget::Page_Rule); README.md gives the reasons.
#pragma once

#include "tile_geometry.h"

#include <atil/memory_budget.h>

#include <cstdint>

namespace Atil::detail {

// What a 32-bit process has: 4 GB on a 64-bit system.
constexpr std::uint64_t Address_Space_32 = 4ull << 30;
constexpr std::uint64_t Min_Rule_Raw = 32ull << 20;
constexpr std::uint64_t Max_Rule_Raw = 256ull << 20;
// A raw budget of fewer tiles queues nothing: each fill there brings its tile back.
constexpr std::uint64_t Min_Queueing_Tiles = 16;

// The 32-bit address space less what the process has mapped now; 0 when that cannot be read.
std::uint64_t addressSpaceLeft();

// `budget` with its rule budgets worked out: raw tiles an eighth of `spaceLeft` (the whole 32-bit
// space when it is 0), within Min_Rule_Raw and Max_Rule_Raw and never more than the whole page;
// queued fills an eighth of the raw budget when that holds Min_Queueing_Tiles tiles, else none.
MemoryBudget imageBudget(MemoryBudget budget, const TileGeometry& geometry,
                         std::uint64_t spaceLeft);

} // namespace Atil::detail
