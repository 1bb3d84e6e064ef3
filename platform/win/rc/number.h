// Numbers in resource scripts: decimal or 0x hexadecimal.
#pragma once

#include <cstdint>
#include <string>

// Throws Script_Error naming `what` when the word is no number or exceeds `maximum`.
std::uint32_t parse_number(const std::string& word, std::uint32_t maximum, const char* what);
