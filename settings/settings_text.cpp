/*
 * Finds elements by plain tag search and returns views into the caller's text, which must outlive
 * them. Validation narrows from the whole text to a section, a paper and a value, checking the
 * size at each step; extract_slot takes the same route down to the paper without size checks.
 */
#include "settings_text.h"

#include "tuning_entry.h"

#include <cstdio>

namespace {

std::optional<std::string_view> find_named(std::string_view text, std::string_view name,
                                           std::size_t limit) {
    const auto element = find_element(text, opening_tag(name), closing_tag(name));
    // Content of exactly limit characters still passes.
    if (!element || element->size() > limit)
        return std::nullopt;
    return element;
}

bool valid_paper(std::string_view paper) {
    // Checks presence and length only; whether a value is a number is not tested here.
    for (const Tuning_Field& field : Tuning_Fields) {
        if (!find_named(paper, field.name, Settings_Value_Limit))
            return false;
    }
    return true;
}

bool valid_section(std::string_view text, Print_Mode mode) {
    const auto section = find_named(text, section_name(mode), Settings_Section_Limit);
    if (!section)
        return false;
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        const auto element = find_named(*section, paper_name(paper), Settings_Paper_Limit);
        if (!element || !valid_paper(*element))
            return false;
    }
    return true;
}

} // namespace

const char* section_name(Print_Mode mode) {
    return mode == Print_Mode::speed ? "dpiSpeed" : "dpiQuality";
}

std::string paper_name(int paper) {
    // The number is padded to two digits, so 3 gives paper03, and the buffer has room for any int.
    char name[24];
    std::snprintf(name, sizeof name, "paper%02d", paper);
    return name;
}

std::string opening_tag(std::string_view name) {
    return "<" + std::string(name) + ">";
}

std::string closing_tag(std::string_view name) {
    return "</" + std::string(name) + ">";
}

std::optional<std::string_view> find_element(std::string_view text, std::string_view opening,
                                             std::string_view closing) {
    const std::size_t open = text.find(opening);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::size_t start = open + opening.size();
    // The search starts behind the opening tag, so an earlier closing tag is ignored. For a gamma
    // element holding 1 at the start of the text, start is 7 and close is 8, which leaves "1".
    const std::size_t close = text.find(closing, start);
    if (close == std::string_view::npos)
        return std::nullopt;
    return text.substr(start, close - start);
}

bool validate_settings_text(std::string_view text) {
    // The size is tested first, so an overlong text is rejected before any search.
    return text.size() <= Settings_Text_Limit && find_element(text, "<orvan>", "</orvan>") &&
           valid_section(text, Print_Mode::speed) && valid_section(text, Print_Mode::quality);
}

std::optional<std::string_view> extract_slot(std::string_view text, std::string_view paper,
                                             std::string_view mode) {
    const auto section = find_element(text, opening_tag(mode), closing_tag(mode));
    if (!section)
        return std::nullopt;
    return find_element(*section, opening_tag(paper), closing_tag(paper));
}
