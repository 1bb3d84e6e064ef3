// A line of a text file without the blanks around it; a carriage return counts as one, so that a
// file written with Windows line ends reads as any other.
#pragma once

#include <string_view>

std::string_view trimmed(std::string_view text);
