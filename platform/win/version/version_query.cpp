/*
 * Answers a query path such as \StringFileInfo\040904B0\ProductName from a version block. The path
 * is cut at its backslashes, the language part becomes a translation DWORD and the name is looked
 * up through Version_Block_View. The answers point into the caller's block, so it must outlive
 * them. Two forms are known, the translation list and a single string; other paths, the root
 * included, give FALSE.
 */
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "version_block_view.h"

namespace {

std::vector<std::u16string> path_parts(std::u16string_view path) {
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos)
            end = path.size();
        // Empty parts are dropped, so a leading or doubled backslash changes nothing.
        if (end > start)
            parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool same_name(const std::u16string& a, const char16_t* b) {
    return lstrcmpiW(a.c_str(), b) == 0;
}

std::optional<unsigned> hex_digit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return std::nullopt;
}

// "040904B0" (language, then code page) as the translation DWORD: code page in the high half.
std::optional<DWORD> translation_of(const std::u16string& name) {
    // Eight hex digits fill the 32 bits of the value exactly, so the shifts below lose none.
    if (name.size() != 8)
        return std::nullopt;
    DWORD value = 0;
    for (char16_t c : name) {
        const auto digit = hex_digit(c);
        if (!digit)
            return std::nullopt;
        value = value << 4 | *digit;
    }
    // 040904B0 is read as 0x040904B0, and swapping the halves gives 0x04B00409.
    return value >> 16 | (value & 0xFFFF) << 16;
}

BOOL answer(LPVOID* value, UINT* length, const void* data, UINT size) {
    *value = const_cast<void*>(data);
    if (length)
        *length = size;
    return TRUE;
}

} // namespace

BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length) {
    if (!value || !sub_block)
        return FALSE;
    *value = nullptr;
    if (length)
        *length = 0;
    // The block states its own size; GetFileVersionInfoW checked it when it handed it out.
    const auto* bytes = static_cast<const BYTE*>(block);
    const auto view = Version_Block_View::check(bytes, bytes ? ~std::size_t{0} : 0);
    if (!view)
        return FALSE;
    const auto parts = path_parts(sub_block);
    // The length is in bytes here: two translations give 8.
    if (parts.size() == 2 && same_name(parts[0], u"VarFileInfo") &&
        same_name(parts[1], u"Translation") && view->translation_count() > 0)
        return answer(value, length, view->translations(),
                      view->translation_count() * static_cast<UINT>(sizeof(DWORD)));
    if (parts.size() == 3 && same_name(parts[0], u"StringFileInfo")) {
        const auto translation = translation_of(parts[1]);
        // The translation is just a condition: the block has one list of values, whichever
        // translation was asked for.
        const WCHAR* text =
            translation && view->has_translation(*translation) ? view->value(parts[2]) : nullptr;
        // The length is in characters here, with the terminator: "1.0" gives 4.
        if (text)
            return answer(value, length, text, static_cast<UINT>(lstrlenW(text) + 1));
    }
    return FALSE;
}
