/*
 * Parses a whole word as an unsigned number and tells a malformed word from one that is too large.
 */
#include "number.h"

#include <charconv>

#include "script_error.h"

std::uint32_t parse_number(const std::string& word, std::uint32_t maximum, const char* what) {
    // A bare "0x" is too short to count as hexadecimal; read as decimal it stops at the x and is
    // rejected.
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* first = word.data() + (hex ? 2 : 0);
    const char* last = word.data() + word.size();
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (word.empty() || (error != std::errc{} && error != std::errc::result_out_of_range) ||
        end != last)
        throw Script_Error(std::string(what) + " '" + word + "' is not a number");
    // Digits beyond 64 bits still consume the whole word, so they end up here.
    if (error == std::errc::result_out_of_range || value > maximum)
        throw Script_Error(std::string(what) + " " + word + " exceeds " + std::to_string(maximum));
    return static_cast<std::uint32_t>(value);
}
