// BITMAP <id> "<file>": a Windows bitmap file, named relative to the script's folder.
#pragma once

#include "resource_statement.h"
#include "script_inputs.h"

class Bitmap_Statement : public Resource_Statement {
public:
    explicit Bitmap_Statement(Script_Inputs& inputs) : m_inputs(inputs) {}

    void line(const std::vector<Token>& arguments, int line_number,
              Resource_Set& resources) override;
    void finish(Resource_Set&) override {}

private:
    Script_Inputs& m_inputs;
};
