/*
 * Converts driver paths to UTF-8 with forward slashes and asks the file system what they name.
 * Both queries go through stat_path, so they share that conversion.
 */
#include "module_files.h"

#include <win/text_conversion.h>

#include <sys/stat.h>

namespace {

// Code page 1252 differs from Latin-1 in 0x80 to 0x9F; its five unassigned bytes keep their
// code point, as Windows converts them.
constexpr char16_t High_Controls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x80 picks entry 0 and becomes U+20AC, while 0xE9 equals its code point and passes
// unchanged.
char32_t from_cp1252(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0)
        return High_Controls[byte - 0x80];
    return byte;
}

// info holds meaningful data only when this returns true, so callers test it before looking at the
// mode.
bool stat_path(std::string_view cp1252_path, struct stat& info) {
    return !cp1252_path.empty() && stat(posix_path(cp1252_path).c_str(), &info) == 0;
}

} // namespace

std::string posix_path(std::string_view cp1252_path) {
    std::string out;
    // Only a starting size: bytes from 0x80 up take two or three bytes in UTF-8.
    out.reserve(cp1252_path.size());
    for (const char c : cp1252_path)
        win_text::append_utf8(out, c == '\\' ? U'/' : from_cp1252(static_cast<unsigned char>(c)));
    return out;
}

bool is_file(std::string_view cp1252_path) {
    struct stat info {};
    return stat_path(cp1252_path, info) && S_ISREG(info.st_mode);
}

bool is_file_or_directory(std::string_view cp1252_path) {
    struct stat info {};
    return stat_path(cp1252_path, info) && (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode));
}
