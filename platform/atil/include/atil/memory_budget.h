// How much memory one image may keep per kind of tile storage. Past the raw budget the least
// recently used tiles are compressed; past the compressed budget the least recently used
// compressed tiles go to the image's temporary file. An image takes the budget in force when it
// is created.
#pragma once

#include <cstdint>

namespace Atil {

struct MemoryBudget {
    // A budget each image works out for itself when it is made (README.md, "Budgets"): raw tiles
    // an eighth of the address space the process has left, within 32 MB and 256 MB and never more
    // than the page; queued fills an eighth of the raw budget when that holds sixteen tiles.
    static constexpr std::uint64_t Page_Rule = UINT64_MAX - 1;
    static constexpr std::uint64_t Default_Raw = Page_Rule;
    static constexpr std::uint64_t Default_Compressed = 128ull << 20;
    static constexpr std::uint64_t Default_Queued = Page_Rule;
    static constexpr std::uint64_t Unlimited = UINT64_MAX;

    std::uint64_t rawBytes = Default_Raw;
    std::uint64_t compressedBytes = Default_Compressed;
    // Fills queued against tiles that are not raw; 0 brings every tile written back at once.
    std::uint64_t queuedBytes = Default_Queued;

    // From ATIL_RAW_BUDGET, ATIL_COMPRESSED_BUDGET and ATIL_QUEUED_BUDGET (bytes, optionally
    // followed by K, M or G); an absent or malformed value leaves that budget at its default.
    static MemoryBudget fromEnvironment();
};

// The budget given to setMemoryBudget, or else the one from the environment.
MemoryBudget memoryBudget();
void setMemoryBudget(const MemoryBudget& budget);

} // namespace Atil
