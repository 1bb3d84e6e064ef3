// A piece of the user's input as error messages show it: in double quotes, at most 80
// characters of it, with control characters, quotes and backslashes escaped, so that a message
// stays one readable line whatever the input holds (terminal escape sequences, a NUL, a word of
// megabytes). Characters that show nothing (a byte-order mark, zero-width and direction marks)
// are escaped as their bytes, so that the message shows they are there.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr std::size_t Max_Quoted_Characters = 80;

// A longer text is cut after the 80th character and followed by "..." and its size in bytes.
std::string quoted_input(std::string_view text);
