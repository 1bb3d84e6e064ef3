/*
 * Reads a bitmap's dimensions from its resource header without touching the pixels, and yields 0 x
 * 0 for a header it cannot use.
 */
#include "bitmap_resource.h"

#include <win/resource_format.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr DWORD Info_Header_Size = 40;

std::int32_t i32_at(const BYTE* data, std::size_t at) {
    return static_cast<std::int32_t>(win_resource::read_u32(data + at));
}

} // namespace

Bitmap_Size bitmap_resource_size(HINSTANCE instance, UINT id) {
    const HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(id), RT_BITMAP);
    // Width and height sit at bytes 4 and 8, so this check keeps both reads inside the resource.
    if (!resource || SizeofResource(instance, resource) < Info_Header_Size)
        return {};
    const auto* header = static_cast<const BYTE*>(LockResource(LoadResource(instance, resource)));
    if (!header)
        return {};
    const std::int32_t width = i32_at(header, 4);
    // A negative height is a bitmap stored top row first.
    const std::int64_t height = std::llabs(std::int64_t{i32_at(header, 8)});
    // A stored height of -2147483648 becomes 2147483648 in 64 bits, more than an int holds, and is
    // refused.
    if (width <= 0 || height == 0 || height > std::numeric_limits<int>::max())
        return {};
    return {width, static_cast<int>(height)};
}
