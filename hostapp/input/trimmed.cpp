/*
 * Cuts a view down to its first and last non-blank characters without copying text.
 */
#include "input/trimmed.h"

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r";
    const std::size_t first = text.find_first_not_of(Blanks);
    // Empty or all-blank text has no first character to cut from.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}
