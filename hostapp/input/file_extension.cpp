/*
 * Compares the tail of the name with the extension, lowering only the name's characters.
 */
#include "input/file_extension.h"

#include <algorithm>
#include <cctype>

bool has_extension(std::string_view name, std::string_view extension) {
    // The sizes are compared first, as a shorter name has no such tail to point at.
    return name.size() >= extension.size() &&
           std::equal(extension.begin(), extension.end(), name.end() - extension.size(),
                      [](char wanted, char given) {
                          return wanted == std::tolower(static_cast<unsigned char>(given));
                      });
}
