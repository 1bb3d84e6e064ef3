// The texts a record points to. The driver's storage ends where the texts end, so nothing is read
// past the terminator the record promises.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A path is at most MAX_PATH bytes with its terminator.
inline constexpr std::size_t Path_Capacity = 260;
// A counted text lies in storage of 264 bytes, its terminator included.
inline constexpr std::uint32_t Counted_Text_Capacity = 264;

// Empty when the address is null or no terminator comes within the capacity.
std::optional<std::string_view> path_at(const unsigned char* address);

// Empty when the length does not fit the storage, the terminator is not where the length says,
// or the text is not UTF-8. A null address holds the empty text.
std::optional<std::string_view> counted_text_at(const unsigned char* address, std::uint32_t length);
