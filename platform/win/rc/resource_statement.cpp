/*
 * Checks a statement's arguments against the expected kinds, so that callers can index them
 * afterwards without checks of their own.
 */
#include "resource_statement.h"

#include <string>

#include "script_error.h"

namespace {

const char* kind_name(Token::Kind kind) {
    return kind == Token::Kind::word ? "a word" : "a quoted text";
}

} // namespace

void expect_arguments(const std::vector<Token>& arguments, std::vector<Token::Kind> shape,
                      const char* usage) {
    // The counts must agree before the loop, which indexes both vectors with one counter.
    if (arguments.size() != shape.size())
        throw Script_Error(std::string("expected ") + usage);
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (arguments[i].kind != shape[i])
            throw Script_Error(std::string("expected ") + usage + " (argument " +
                               std::to_string(i + 1) + " must be " + kind_name(shape[i]) + ")");
    }
}
