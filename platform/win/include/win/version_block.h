// Layout of the version resource: the block that GetFileVersionInfoW hands out and
// VerQueryValueW reads, exactly as the resource compiler stores it. All numbers are 32-bit
// little-endian; offsets count from the block's start.
//
//   magic "VERS" | block size in bytes | translation count | value count
//   translation count x DWORD (language in the low half, code page in the high half)
//   value count x { offset of the name | offset of the value }
//   the names and values: UTF-16LE, each terminated by a zero character
//
// Every value belongs to every translation, so "\StringFileInfo\<any listed translation>\<Name>"
// finds it.
#pragma once

#include <cstdint>

namespace win_version {

inline constexpr std::uint32_t Block_Magic = 0x53524556; // "VERS" in file order
inline constexpr std::uint32_t Header_Size = 16;
inline constexpr std::uint32_t Translation_Size = 4;
inline constexpr std::uint32_t Value_Entry_Size = 8;

} // namespace win_version
