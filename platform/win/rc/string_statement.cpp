/*
 * Makes each STRING line a resource of its own, holding the UTF-16 text under a 16-bit id, so
 * nothing is left for finish to add.
 */
#include "string_statement.h"

#include <win/resource_format.h>

#include "number.h"

void String_Statement::line(const std::vector<Token>& arguments, int /*line_number*/,
                            Resource_Set& resources) {
    expect_arguments(arguments, {Token::Kind::word, Token::Kind::text}, "STRING <id> \"<text>\"");
    const std::uint32_t id = parse_number(arguments[0].word, 0xFFFF, "string id");
    Bytes data;
    put_utf16(data, arguments[1].text);
    resources.add(win_resource::Type_String, id, std::move(data), "STRING");
}
