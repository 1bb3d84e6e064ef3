// A fault in a resource script. The compiler adds the file and line where the statement does
// not know them.
#pragma once

#include <stdexcept>
#include <string>

struct Script_Error : std::runtime_error {
    explicit Script_Error(const std::string& message, int at_line = 0)
        : std::runtime_error(message), line(at_line) {}
    int line;
};
