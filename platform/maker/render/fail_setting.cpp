/*
 * Decides for each call of an export whether it must fail artificially. injected_failure compares
 * the environment variable with the text parsed last, parses again only on a change, counts the
 * call and then searches the items. The parsed items and the counts share one object, Current, so
 * replacing it on a change also restarts the counting.
 */
#include "fail_setting.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr const char* Variable = "ORVAN_MAKER_FAIL";
constexpr std::string_view Export_Names[] = {
    "InitJob", "InitPage", "BandOut", "TerminatePageEx", "DestroyJob", "TerminatePage", "ResetJob"};

struct Failure_Item {
    std::string export_name;
    std::int32_t result;
    std::uint32_t call; // 0: every call
};

struct Failure_Setting {
    std::string text;
    std::vector<Failure_Item> items;
    std::map<std::string, std::uint32_t, std::less<>> calls;
};

Failure_Setting Current;

// Accepts a decimal number only if it fills the whole text and lies within low to high. value may
// be overwritten even when the answer is false.
bool read_integer(const std::string& text, long long low, long long high, long long& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && value >= low && value <= high;
}

bool is_export(std::string_view name) {
    for (const std::string_view known : Export_Names)
        if (name == known)
            return true;
    return false;
}

std::optional<Failure_Item> parse_item(const std::string& item) {
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos || !is_export(item.substr(0, colon)))
        return std::nullopt;
    const std::size_t at = item.find('@', colon);
    long long result = 0;
    long long call = 0;
    // For "BandOut:-4@3" the colon is at 7 and the @ at 10, so 10 - 7 - 1 = 2 characters give
    // "-4". Without an @, npos as the count takes the rest. A result of 0 is refused because it
    // would mean success.
    if (!read_integer(item.substr(colon + 1, at == std::string::npos ? at : at - colon - 1),
                      INT32_MIN, INT32_MAX, result) ||
        result == 0)
        return std::nullopt;
    // Without an @ part call stays 0, which stands for every call; an explicit @0 is therefore
    // refused.
    if (at != std::string::npos && !read_integer(item.substr(at + 1), 1, UINT32_MAX, call))
        return std::nullopt;
    return Failure_Item{item.substr(0, colon), static_cast<std::int32_t>(result),
                        static_cast<std::uint32_t>(call)};
}

void parse(const std::string& text) {
    Current = Failure_Setting{text, {}, {}};
    std::size_t start = 0;
    // The bound includes text.size(), so a trailing comma yields one last empty item, which is
    // reported like other unreadable ones.
    while (start <= text.size() && !text.empty()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string item = text.substr(start, comma - start);
        if (std::optional<Failure_Item> parsed = parse_item(item))
            Current.items.push_back(*parsed);
        else
            std::fprintf(stderr, "K_VRM5AT.DLL: %s item \"%s\" ignored\n", Variable, item.c_str());
        start = comma + 1;
    }
}

} // namespace

std::optional<std::int32_t> injected_failure(std::string_view export_name) {
    const char* value = std::getenv(Variable);
    const std::string text = value ? value : "";
    if (text != Current.text)
        parse(text);
    // Adds a zero count at the first call and otherwise keeps the existing one.
    const auto counted = Current.calls.try_emplace(std::string(export_name), 0).first;
    const std::uint32_t call = ++counted->second;
    // The first matching item wins, so an earlier item for every call hides a later numbered one.
    for (const Failure_Item& item : Current.items)
        if (item.export_name == export_name && (item.call == 0 || item.call == call))
            return item.result;
    return std::nullopt;
}
