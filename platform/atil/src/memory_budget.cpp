/*
 * Supplies the memory budget in force: the one the program has set, else one read from the
 * environment, where a missing or malformed variable falls back to its own default.
 */
#include <atil/memory_budget.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Atil {

namespace {

// Empty until setMemoryBudget is called; from then on it replaces the environment's budget as a
// whole, not field by field.
std::optional<MemoryBudget> g_set_budget;

std::optional<std::uint64_t> parseBytes(const char* text) {
    if (!text)
        return std::nullopt;
    const char* end = text + std::strlen(text);
    std::uint64_t value = 0;
    auto [rest, error] = std::from_chars(text, end, value);
    if (error != std::errc() || rest == text)
        return std::nullopt;
    unsigned shift = 0;
    if (rest != end) {
        const char* units = "KMG";
        // At most one upper-case unit letter may follow the digits: 64M finds index 1, so the
        // shift is 20 and the result 67108864.
        const char* unit = rest[1] == '\0' ? std::strchr(units, *rest) : nullptr;
        if (!unit)
            return std::nullopt;
        shift = 10 * static_cast<unsigned>(unit - units + 1);
    }
    // Tested before shifting, since bits lost at the top would turn a huge budget into a small
    // one.
    if (value > (UINT64_MAX >> shift))
        return std::nullopt;
    return value << shift;
}

} // namespace

MemoryBudget MemoryBudget::fromEnvironment() {
    MemoryBudget budget;
    budget.rawBytes = parseBytes(std::getenv("ATIL_RAW_BUDGET")).value_or(Default_Raw);
    budget.compressedBytes =
        parseBytes(std::getenv("ATIL_COMPRESSED_BUDGET")).value_or(Default_Compressed);
    budget.queuedBytes = parseBytes(std::getenv("ATIL_QUEUED_BUDGET")).value_or(Default_Queued);
    return budget;
}

MemoryBudget memoryBudget() {
    return g_set_budget.value_or(MemoryBudget::fromEnvironment());
}

void setMemoryBudget(const MemoryBudget& budget) {
    g_set_budget = budget;
}

} // namespace Atil
