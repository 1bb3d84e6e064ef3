/*
 * Drives a compile line by line: a line is cut into tokens, its first word picks a statement
 * object, and that object adds to a shared resource set or keeps what it read. The objects live
 * for the whole script, so one that gathers over several lines can add its result in finish, which
 * has to run before the set becomes a blob.
 */
#include "resource_compiler.h"

#include <map>
#include <memory>
#include <string>

#include "bitmap_statement.h"
#include "dialog_statement.h"
#include "script_error.h"
#include "string_statement.h"
#include "version_statement.h"

namespace {

using Statement_Table = std::map<std::string, std::unique_ptr<Resource_Statement>>;

Statement_Table statement_table(Script_Inputs& inputs) {
    Statement_Table table;
    table.emplace("BITMAP", std::make_unique<Bitmap_Statement>(inputs));
    table.emplace("DIALOG", std::make_unique<Dialog_Statement>());
    table.emplace("STRING", std::make_unique<String_Statement>());
    table.emplace("VERSION", std::make_unique<Version_Statement>());
    return table;
}

// A script saved by a Windows editor may begin with a byte order mark.
void drop_byte_order_mark(std::string& line) {
    if (line.rfind("\xEF\xBB\xBF", 0) == 0)
        line.erase(0, 3);
}

Resource_Statement& statement_for(Statement_Table& statements, const Token& keyword) {
    if (keyword.kind != Token::Kind::word)
        throw Script_Error("a line must start with a statement keyword");
    auto found = statements.find(keyword.word);
    if (found == statements.end())
        throw Script_Error("unknown statement '" + keyword.word + "'");
    return *found->second;
}

} // namespace

Bytes compile_resource_script(std::istream& script, Script_Inputs& inputs) {
    Statement_Table statements = statement_table(inputs);
    Resource_Set resources;
    std::string text;
    int line_number = 0;
    while (std::getline(script, text)) {
        if (++line_number == 1)
            drop_byte_order_mark(text);
        try {
            const std::vector<Token> tokens = split_script_line(text);
            // Blank and comment lines stop here, already counted, so later faults still report the
            // right line.
            if (tokens.empty())
                continue;
            const std::vector<Token> arguments(tokens.begin() + 1, tokens.end());
            statement_for(statements, tokens[0]).line(arguments, line_number, resources);
        } catch (const Script_Error& error) {
            // Zero means the statement gave no line, so the current one is filled in; a line it
            // did give is kept.
            throw Script_Error(error.what(), error.line ? error.line : line_number);
        }
    }
    // This runs outside the try, so a fault from finish carries just the line the statement gave
    // it.
    for (auto& [keyword, statement] : statements)
        statement->finish(resources);
    return resources.blob();
}
