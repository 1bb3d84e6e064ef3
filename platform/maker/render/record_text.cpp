/*
 * Turns an address from a record into a view of its text, or nothing when the text breaks its
 * bounds. The views point into the caller's storage and last only as long as it does.
 */
#include "record_text.h"

#include <win/text_conversion.h>

#include <cstring>

namespace {

// decode_utf8 moves i forward; the loop has no step of its own.
bool is_utf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        char32_t ignored = 0;
        if (!win_text::decode_utf8(text, i, ignored))
            return false;
    }
    return true;
}

} // namespace

std::optional<std::string_view> path_at(const unsigned char* address) {
    if (!address)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(address);
    const std::size_t length = strnlen(text, Path_Capacity);
    // No terminator was found in 260 bytes, so the longest accepted path has 259.
    if (length == Path_Capacity)
        return std::nullopt;
    return std::string_view(text, length);
}

std::optional<std::string_view> counted_text_at(const unsigned char* address,
                                                std::uint32_t length) {
    if (!address)
        return length == 0 ? std::optional<std::string_view>(std::string_view()) : std::nullopt;
    // Must come before length + 1 below, which would wrap to 0 for 0xFFFFFFFF.
    if (length >= Counted_Text_Capacity)
        return std::nullopt;
    const char* text = reinterpret_cast<const char*>(address);
    if (strnlen(text, length + 1) != length)
        return std::nullopt;
    const std::string_view view(text, length);
    if (!is_utf8(view))
        return std::nullopt;
    return view;
}
