// Whether a file's name ends in an extension, in any case, as a user names "PLAN.DXF" or
// "page.Png".
#pragma once

#include <string_view>

// `extension` is given with its dot, in lower case: ".dxf".
bool has_extension(std::string_view name, std::string_view extension);
