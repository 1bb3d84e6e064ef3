// The name of one case of a parameterised test, made from a description of the case: what
// ctest lists and `ctest -R` picks, so it is short, the same in every build (never a printed
// value, which may hold addresses) and made of letters, digits and '_' as GoogleTest requires.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

// Letters and digits kept, a byte beyond ASCII as x and its two hex digits, every other run of
// characters one '_'; at most 44 characters, so that a ctest line stays within 120 columns.
inline std::string test_case_name(std::string_view description) {
    constexpr std::size_t Max_Characters = 44;
    constexpr char Hex[] = "0123456789ABCDEF";
    std::string name;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        const bool kept =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (kept)
            name += c;
        else if (byte >= 0x80)
            name += std::string{'x', Hex[byte >> 4], Hex[byte & 0x0F]};
        else if (!name.empty() && name.back() != '_')
            name += '_';
        if (name.size() >= Max_Characters) {
            name.resize(Max_Characters);
            break;
        }
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    return name.empty() ? "empty" : name;
}

// A suite's name generator for parameters that print as a description of the case (a PrintTo
// of their own, a number, a text).
struct Printed_Case_Name {
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return test_case_name(testing::PrintToString(info.param));
    }
};

// For a table whose cases may read alike once shortened (texts that differ in a quote or past
// the 44th character): the case's place in the table first, in the same 44 characters.
inline std::string numbered_case_name(std::size_t index, std::string_view description) {
    std::string name = std::to_string(index) + "_" + test_case_name(description);
    name.resize(std::min<std::size_t>(name.size(), 44));
    while (name.back() == '_')
        name.pop_back();
    return name;
}
