// One kind of resource statement, named by the first word of its lines. A new kind of resource
// is a new statement class registered with the compiler; nothing else changes.
#pragma once

#include <vector>

#include "resource_set.h"
#include "script_line.h"

class Resource_Statement {
public:
    virtual ~Resource_Statement() = default;
    // The words and texts after the keyword; throws Script_Error for a malformed line.
    virtual void line(const std::vector<Token>& arguments, int line_number,
                      Resource_Set& resources) = 0;
    // After the last line: adds what the statement gathered over several lines.
    virtual void finish(Resource_Set& resources) = 0;
};

// Throws Script_Error unless the arguments are words and texts in exactly this order.
void expect_arguments(const std::vector<Token>& arguments, std::vector<Token::Kind> shape,
                      const char* usage);
