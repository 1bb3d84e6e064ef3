// The media size names of a build against the size names of its capability file: every name of
// the lists begins exactly one size of the file, no size begins two names of one list, and every
// size of the file is selected by some list.
#include <win/text_conversion.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "module/media_names.h"

namespace {

// The sizes of the file's size section, but the user-defined ones.
std::vector<std::u16string> capability_sizes() {
    std::ifstream in(CAPABILITY_FILE);
    EXPECT_TRUE(in) << CAPABILITY_FILE;
    const std::regex size_line(R"re(^\s*"([^"]+)"\s*\{.*\bflag\s*=)re");
    std::vector<std::u16string> sizes;
    for (std::string line; std::getline(in, line);) {
        std::smatch match;
        if (std::regex_search(line, match, size_line) && match[1].str().rfind("User-", 0) != 0)
            sizes.push_back(win_text::utf8_to_utf16(match[1].str()));
    }
    return sizes;
}

bool begins(const std::u16string& size, const WCHAR* name) {
    return size.starts_with(name);
}

constexpr int Expected_Counts[Media_Device_Groups][Media_Paper_Sources] = {{20, 11, 4, 12},
                                                                           {27, 15, 3, 16}};

TEST(Media_Names, ListsHaveTheirLengths) {
    for (int group = 0; group < Media_Device_Groups; ++group) {
        for (int source = 0; source < Media_Paper_Sources; ++source)
            EXPECT_EQ(Media_Size_Names.lists[group][source].count, Expected_Counts[group][source])
                << "group " << group << " source " << source;
    }
}

TEST(Media_Names, MatchTheCapabilityFile) {
    const std::vector<std::u16string> sizes = capability_sizes();
    ASSERT_EQ(sizes.size(), 60u);
    std::vector<int> selected(sizes.size(), 0);
    for (int group = 0; group < Media_Device_Groups; ++group) {
        for (int source = 0; source < Media_Paper_Sources; ++source) {
            const Media_Name_List& list = Media_Size_Names.lists[group][source];
            for (std::size_t s = 0; s < sizes.size(); ++s) {
                int matches = 0;
                for (int entry = 0; entry < list.count; ++entry)
                    matches += begins(sizes[s], list.names[entry]) ? 1 : 0;
                EXPECT_LE(matches, 1) << win_text::utf16_to_utf8(sizes[s]);
                selected[s] += matches;
            }
            for (int entry = 0; entry < list.count; ++entry) {
                if (std::u16string(list.names[entry]) == User_Defined_Size_Name)
                    continue;
                int matches = 0;
                for (const std::u16string& size : sizes)
                    matches += begins(size, list.names[entry]) ? 1 : 0;
                EXPECT_EQ(matches, 1) << "group " << group << " source " << source << ": "
                                      << win_text::utf16_to_utf8(list.names[entry]);
            }
        }
    }
    for (std::size_t s = 0; s < sizes.size(); ++s)
        EXPECT_GT(selected[s], 0) << win_text::utf16_to_utf8(sizes[s]);
}

} // namespace
