/*
 * Turns one BITMAP line into a resource: it checks the arguments, resolves the file against the
 * script's folder, reads it, strips it to the resource form and adds it under its id. Since each
 * line is complete in itself, nothing is gathered between lines.
 */
#include "bitmap_statement.h"

#include <win/resource_format.h>
#include <win/text_conversion.h>

#include <fstream>
#include <iterator>

#include "bitmap_file.h"
#include "number.h"
#include "script_error.h"

namespace {

Bytes read_file(const std::filesystem::path& path, const std::string& name) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Script_Error("bitmap file '" + name + "' cannot be read");
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

} // namespace

void Bitmap_Statement::line(const std::vector<Token>& arguments, int /*line_number*/,
                            Resource_Set& resources) {
    expect_arguments(arguments, {Token::Kind::word, Token::Kind::text}, "BITMAP <id> \"<file>\"");
    const std::uint32_t id = parse_number(arguments[0].word, 0xFFFF, "bitmap id");
    const std::string name = win_text::utf16_to_utf8(arguments[1].text);
    const std::filesystem::path path = m_inputs.folder / name;
    // Recorded before the read, so the shared list names the file even when reading it fails.
    m_inputs.files.push_back(path.string());
    const Bytes file = read_file(path, name);
    Bytes data;
    try {
        data = bitmap_resource_data(file);
    } catch (const Script_Error& error) {
        // The inner messages start with a verb, so they complete this sentence: "bitmap file
        // 'x.bmp' is truncated".
        throw Script_Error("bitmap file '" + name + "' " + error.what());
    }
    resources.add(win_resource::Type_Bitmap, id, std::move(data), "BITMAP");
}
