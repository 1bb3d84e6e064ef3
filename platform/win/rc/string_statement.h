// STRING <id> "<text>": one string of the module's string table.
#pragma once

#include "resource_statement.h"

class String_Statement : public Resource_Statement {
public:
    void line(const std::vector<Token>& arguments, int line_number,
              Resource_Set& resources) override;
    void finish(Resource_Set&) override {}
};
