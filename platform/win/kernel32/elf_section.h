// Reads one section of an ELF32 little-endian file straight from the disk.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The contents of the section called `name`. Nothing when the file cannot be read, is not such
// a file, has no such section, or any header, name or section does not lie inside the file.
std::optional<std::vector<BYTE>> read_elf_section(const std::string& posix_path,
                                                  std::string_view name);
