/*
 * Converts text in the ANSI code page to UTF-8 by way of UTF-16, into the driver's own
 * Utf8_Buffer, and shortens UTF-8 text in place. Both cuts step back to a character boundary, so
 * no partial character is left at the end. Each conversion overwrites the buffer's previous
 * content.
 */
#include <windows.h>

#include <algorithm>
#include <string>

#include "module_state.h"
#include "raster.h"

namespace {

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

std::u16string wide_of(const char* text) {
    // The length -1 makes the count include the terminator, so an empty text gives 1 and pop_back
    // leaves an empty string; 0 means failure.
    const int units = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (units <= 0)
        return {};
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide.data(), units);
    wide.pop_back();
    return wide;
}

std::string utf8_of(const std::u16string& wide) {
    const int length = static_cast<int>(wide.size()) + 1;
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string text(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), length, text.data(), bytes, nullptr, nullptr);
    text.pop_back();
    return text;
}

} // namespace

// A text longer than the buffer keeps its first whole characters: 259 units, then 259 bytes.
LONG RASTER_Driver::to_utf8(const char* text) {
    std::u16string wide = wide_of(text ? text : "");
    if (wide.size() >= Utf8_Buffer_Size) {
        std::size_t cut = Utf8_Buffer_Size - 1;
        if (is_high_surrogate(wide[cut - 1]))
            --cut;
        wide.resize(cut);
    }
    const std::string utf8 = utf8_of(wide);
    std::size_t length = std::min<std::size_t>(utf8.size(), Utf8_Buffer_Size - 1);
    // If the first byte left out is a continuation byte, the cut splits a character. With a limit
    // of 259 and a three-byte character at 257 to 259, length steps back to 257.
    while (length < utf8.size() && length > 0 && is_continuation(utf8[length]))
        --length;
    std::copy_n(utf8.begin(), length, Utf8_Buffer);
    Utf8_Buffer[length] = '\0';
    return static_cast<LONG>(length + 1);
}

void RASTER_Driver::truncate_utf8(char* text, LONG length, LONG limit) {
    if (!text || limit < 0 || length <= limit)
        return;
    // Since length exceeds limit, text[limit] is still inside the text. Bytes 61 C3 A9 with limit
    // 2 are cut at 1, leaving only 61.
    LONG cut = limit;
    while (cut > 0 && is_continuation(text[cut]))
        --cut;
    text[cut] = '\0';
}
