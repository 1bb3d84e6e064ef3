/*
 * Turns a tuning entry into the tagged text of a settings slot and back. Writing and reading walk
 * the same table of names and member pointers, so they agree on tags and order. Nothing is kept
 * between calls; parsing writes into the caller's entry field by field.
 */
#include "tuning_entry.h"

#include "settings_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// A new field of Tuning_Entry takes part in the text only once it has a row here and
// Tuning_Field_Count is raised with it. A count larger than the rows would leave a null name at
// the end.
const Tuning_Field Tuning_Fields[Tuning_Field_Count] = {
    {"gamma", &Tuning_Entry::gamma},
    {"bothway", &Tuning_Entry::bothway},
    {"inkdensity", &Tuning_Entry::inkdensity},
    {"inkdensity2", &Tuning_Entry::inkdensity2},
    {"feedoffset", &Tuning_Entry::feedoffset},
    {"vacuum", &Tuning_Entry::vacuum},
    {"rolltension", &Tuning_Entry::rolltension},
    {"paperthick", &Tuning_Entry::paperthick},
    {"gap", &Tuning_Entry::gap},
    {"pagedrying", &Tuning_Entry::pagedrying},
};

namespace {

bool is_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// As the C library's atoi reads a number, except that a value beyond 32 bits stops at the
// nearest limit instead of being undefined.
LONG element_number(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && is_space(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // The limit is a magnitude, 2147483648 for a negative number and 2147483647 otherwise; the
    // first does not fit a LONG, hence 64 bits.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<LONG>::min()}
                                        : std::numeric_limits<LONG>::max();
    std::int64_t magnitude = 0;
    // Clamping at every digit keeps the product inside 64 bits however long the text is:
    // "99999999999" reaches 2147483647 at its tenth digit and stays there.
    for (; at < text.size() && is_digit(text[at]); ++at)
        magnitude = std::min(limit, magnitude * 10 + (text[at] - '0'));
    return static_cast<LONG>(negative ? -magnitude : magnitude);
}

} // namespace

std::string format_tuning_entry(const Tuning_Entry& entry) {
    std::string line;
    for (const Tuning_Field& field : Tuning_Fields) {
        line += opening_tag(field.name);
        line += std::to_string(entry.*field.value);
        line += closing_tag(field.name);
    }
    return line;
}

bool parse_tuning_entry(std::string_view slot, Tuning_Entry& entry) {
    for (const Tuning_Field& field : Tuning_Fields) {
        const auto text = find_element(slot, opening_tag(field.name), closing_tag(field.name));
        if (!text)
            return false;
        entry.*field.value = element_number(*text);
    }
    return true;
}
