/*
 * Checks a Windows bitmap file and returns what follows its file header, up to the last pixel row.
 * The checks run from the fixed header fields to the colour table and then the pixels, each
 * relying on the ones before, and a failure throws.
 */
#include "bitmap_file.h"

#include <win/resource_format.h>

#include <cstdint>

#include "script_error.h"

namespace {

constexpr std::size_t File_Header_Size = 14;
constexpr std::uint32_t Info_Header_Size = 40;
constexpr std::uint32_t Uncompressed = 0;

std::uint32_t u32_at(const Bytes& file, std::size_t at) {
    return win_resource::read_u32(file.data() + at);
}

std::uint32_t u16_at(const Bytes& file, std::size_t at) {
    return win_resource::read_u16(file.data() + at);
}

bool known_depth(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// A count of 0 means the full palette for the depth: 8 bits give 256 entries of 4 bytes, 1024 in
// all. Above 8 bits it means no table.
std::uint64_t colour_table_size(std::uint32_t bits, std::uint32_t colours_used) {
    if (colours_used)
        return std::uint64_t{colours_used} * 4;
    return bits <= 8 ? (std::uint64_t{1} << bits) * 4 : 0;
}

} // namespace

Bytes bitmap_resource_data(const Bytes& file) {
    // This minimum of 54 bytes covers the fixed-offset header reads below, the last of which ends
    // at byte 50.
    if (file.size() < File_Header_Size + Info_Header_Size || file[0] != 'B' || file[1] != 'M')
        throw Script_Error("is not a Windows bitmap file");
    const std::uint32_t pixels_at = u32_at(file, 10);
    const std::uint32_t header_size = u32_at(file, 14);
    const auto width = static_cast<std::int32_t>(u32_at(file, 18));
    const auto height = static_cast<std::int32_t>(u32_at(file, 22));
    const std::uint32_t planes = u16_at(file, 26);
    const std::uint32_t bits = u16_at(file, 28);
    if (header_size < Info_Header_Size || width <= 0 || height == 0 || planes != 1 ||
        !known_depth(bits))
        throw Script_Error("has a bitmap header this compiler does not know");
    if (u32_at(file, 30) != Uncompressed)
        throw Script_Error("is compressed; only uncompressed bitmaps are stored");
    const std::uint64_t table_end =
        File_Header_Size + std::uint64_t{header_size} + colour_table_size(bits, u32_at(file, 46));
    // The pixel offset is lost with the file header, so the pixels must start right where the
    // table ends: 14 + 40 + 1024 = 1078 for a full 8-bit palette.
    if (pixels_at != table_end)
        throw Script_Error("has pixels that do not follow its colour table");
    // Rows are padded to 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3 words, so 12
    // bytes.
    const std::uint64_t stride =
        (std::uint64_t{static_cast<std::uint32_t>(width)} * bits + 31) / 32 * 4;
    // A negative height marks rows stored top-down; widening first lets even the smallest 32-bit
    // value be negated.
    const std::uint64_t rows = height < 0 ? -std::int64_t{height} : height;
    const std::uint64_t end = table_end + stride * rows;
    if (end > file.size())
        throw Script_Error("is truncated");
    return Bytes(file.begin() + File_Header_Size, file.begin() + static_cast<std::ptrdiff_t>(end));
}
