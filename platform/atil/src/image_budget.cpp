/*
 * Turns budgets left to the page rule into byte counts, from the size of the page and the address
 * space the process has left. The raw budget is worked out first because the queued one is derived
 * from it.
 */
#include "image_budget.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace Atil::detail {

std::uint64_t addressSpaceLeft() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    unsigned long long pages = 0;
    const bool read = std::fscanf(statm, "%llu", &pages) == 1;
    std::fclose(statm);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (!read || pageSize <= 0)
        return 0;
    // The first field of statm counts mapped pages, so 262144 pages of 4096 bytes are 1 GB and
    // leave 3 GB.
    const std::uint64_t mapped = pages * static_cast<std::uint64_t>(pageSize);
    return mapped < Address_Space_32 ? Address_Space_32 - mapped : 0;
}

MemoryBudget imageBudget(MemoryBudget budget, const TileGeometry& geometry,
                         std::uint64_t spaceLeft) {
    if (budget.rawBytes == MemoryBudget::Page_Rule) {
        const std::uint64_t space = spaceLeft ? spaceLeft : Address_Space_32;
        const std::uint64_t page = std::uint64_t{geometry.tileCount()} * geometry.tileBytes;
        // The page size caps the result even below Min_Rule_Raw: with 2 GB left the eighth is 256
        // MB, yet a page of 20 MB gets 20 MB.
        budget.rawBytes = std::min(page, std::clamp(space / 8, Min_Rule_Raw, Max_Rule_Raw));
    }
    if (budget.queuedBytes == MemoryBudget::Page_Rule)
        budget.queuedBytes =
            budget.rawBytes / geometry.tileBytes < Min_Queueing_Tiles ? 0 : budget.rawBytes / 8;
    return budget;
}

} // namespace Atil::detail
