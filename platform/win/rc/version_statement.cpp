/*
 * Gathers VERSION lines from anywhere in the script into a single resource once the script ends.
 * The line method only checks and stores, keeping translations and values in the order given;
 * finish decides whether there is anything to add and has block lay it out. That layout is a head,
 * the translations, a table of offsets, and the texts the offsets point to.
 */
#include "version_statement.h"

#include <win/resource_format.h>
#include <win/text_conversion.h>
#include <win/version_block.h>

#include <algorithm>

#include "number.h"
#include "script_error.h"

namespace {

// Folds only A to Z, so "CompanyName" equals "companyname" while other letters must match exactly.
// Names of different lengths are never equal.
bool same_name(const std::u16string& a, const std::u16string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? c + 0x20 : c; };
        return lower(x) == lower(y);
    });
}

} // namespace

void Version_Statement::line(const std::vector<Token>& arguments, int line_number,
                             Resource_Set& /*resources*/) {
    if (arguments.empty() || arguments[0].kind != Token::Kind::word)
        throw Script_Error("VERSION takes TRANSLATION or VALUE");
    const std::vector<Token> rest(arguments.begin() + 1, arguments.end());
    if (arguments[0].word == "TRANSLATION")
        translation(rest);
    else if (arguments[0].word == "VALUE")
        value(rest, line_number);
    else
        throw Script_Error("VERSION takes TRANSLATION or VALUE, not " + arguments[0].word);
}

void Version_Statement::translation(const std::vector<Token>& arguments) {
    expect_arguments(arguments, {Token::Kind::word, Token::Kind::word},
                     "VERSION TRANSLATION <language> <code page>");
    const std::uint32_t language = parse_number(arguments[0].word, 0xFFFF, "language");
    const std::uint32_t code_page = parse_number(arguments[1].word, 0xFFFF, "code page");
    // The code page takes the high half: language 0x0409 with code page 1200 (0x04B0) gives
    // 0x04B00409. The 0xFFFF limits keep the halves from overlapping.
    const std::uint32_t entry = code_page << 16 | language;
    // Packed numbers are compared, not spellings, so 1033 and 0x409 are the same language.
    if (std::find(m_translations.begin(), m_translations.end(), entry) != m_translations.end())
        throw Script_Error("translation " + arguments[0].word + " " + arguments[1].word +
                           " is listed twice");
    m_translations.push_back(entry);
}

void Version_Statement::value(const std::vector<Token>& arguments, int line_number) {
    expect_arguments(arguments, {Token::Kind::word, Token::Kind::text},
                     "VERSION VALUE <Name> \"<text>\"");
    const std::u16string name = win_text::utf8_to_utf16(arguments[0].word);
    for (const auto& [known, text] : m_values) {
        if (same_name(known, name))
            throw Script_Error("version value " + arguments[0].word + " is defined twice");
    }
    m_values.emplace_back(name, arguments[1].text);
    // Lines count from 1, so 0 means no value has been seen.
    if (!m_first_value_line)
        m_first_value_line = line_number;
}

void Version_Statement::finish(Resource_Set& resources) {
    // A script without VERSION lines gets no version resource; translations alone still make one.
    if (m_translations.empty() && m_values.empty())
        return;
    if (m_translations.empty())
        throw Script_Error("VERSION VALUE needs a VERSION TRANSLATION", m_first_value_line);
    resources.add(win_resource::Type_Version, win_resource::Version_Id, block(), "VERSION");
}

Bytes Version_Statement::block() const {
    using namespace win_version;
    Bytes out;
    put_u32(out, Block_Magic);
    put_u32(out, 0); // size, known at the end
    put_u32(out, static_cast<std::uint32_t>(m_translations.size()));
    put_u32(out, static_cast<std::uint32_t>(m_values.size()));
    for (std::uint32_t translation : m_translations)
        put_u32(out, translation);
    const std::size_t entries = out.size();
    out.resize(entries + m_values.size() * Value_Entry_Size);
    auto put_text = [&](const std::u16string& text) {
        // Offsets count from the start of the block, so the size is read before the text is
        // appended.
        const auto offset = static_cast<std::uint32_t>(out.size());
        put_utf16(out, text + u'\0');
        return offset;
    };
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        // Entries are addressed by position rather than by pointer, because put_text grows the
        // buffer and may move it.
        set_u32(out, entries + i * Value_Entry_Size, put_text(m_values[i].first));
        set_u32(out, entries + i * Value_Entry_Size + 4, put_text(m_values[i].second));
    }
    pad_to(out, 4);
    // The total goes into the second field, at byte 4, and includes the padding.
    set_u32(out, 4, static_cast<std::uint32_t>(out.size()));
    return out;
}
