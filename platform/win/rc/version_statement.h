// The module's version information, gathered over several lines:
//   VERSION TRANSLATION <language> <code page>
//   VERSION VALUE <Name> "<text>"
// and stored as one version resource (win/version_block.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "resource_statement.h"

class Version_Statement : public Resource_Statement {
public:
    void line(const std::vector<Token>& arguments, int line_number,
              Resource_Set& resources) override;
    // Throws Script_Error (at the first value) for values without a translation to reach them.
    void finish(Resource_Set& resources) override;

private:
    void translation(const std::vector<Token>& arguments);
    void value(const std::vector<Token>& arguments, int line_number);
    Bytes block() const;

    std::vector<std::uint32_t> m_translations;
    std::vector<std::pair<std::u16string, std::u16string>> m_values;
    int m_first_value_line = 0;
};
