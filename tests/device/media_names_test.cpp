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

struct File_Size {
    std::u16string name;
    double paper_width;     // from the name, "_(W_x_L_mm)"
    double printable_sides; // min_x + max_x: the paper width when both margins are equal
};

struct File_Variant {
    int id;
    double widest_sheet;
    std::u16string unlisted;
};

std::string capability_text() {
    std::ifstream in(CAPABILITY_FILE);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<File_Size> capability_widths() {
    const std::string text = capability_text();
    const std::regex size_line(
        R"re("([^"]+_\(([0-9.]+)_x_[0-9.]+_mm\))"\s*\{\s*min_x\s*=\s*([0-9.]+)\s+max_x\s*=\s*([0-9.]+)[^}]*flag\s*=\s*false)re");
    std::vector<File_Size> sizes;
    for (std::sregex_iterator at(text.begin(), text.end(), size_line), end; at != end; ++at)
        sizes.push_back({win_text::utf8_to_utf16((*at)[1].str()), std::stod((*at)[2].str()),
                         std::stod((*at)[3].str()) + std::stod((*at)[4].str())});
    return sizes;
}

std::vector<File_Variant> capability_variants() {
    const std::string text = capability_text();
    const std::size_t start = text.find("device_variants {");
    EXPECT_NE(start, std::string::npos) << "no device_variants in " << CAPABILITY_FILE;
    const std::string section =
        start == std::string::npos ? "" : text.substr(start, text.find("\n}", start) - start);
    const std::regex variant_line(
        R"re("([0-9]+)"\s*\{\s*widest_sheet\s*=\s*([0-9.]+)(?:\s+unlisted\s*=\s*"([^"]*)")?\s*\})re");
    std::vector<File_Variant> variants;
    for (std::sregex_iterator at(section.begin(), section.end(), variant_line), end; at != end;
         ++at)
        variants.push_back({std::stoi((*at)[1].str()), std::stod((*at)[2].str()),
                            win_text::utf8_to_utf16((*at)[3].str())});
    return variants;
}

// The device identifiers of each size list group, as the print output chooses them.
int group_of(int device_id) {
    return device_id == 2 ? 1 : 0;
}

bool listed(int group, const std::u16string& size) {
    for (int source = 0; source < Media_Paper_Sources; ++source) {
        const Media_Name_List& list = Media_Size_Names.lists[group][source];
        for (int entry = 0; entry < list.count; ++entry)
            if (begins(size, list.names[entry]))
                return true;
    }
    return false;
}

// The host tells before a plot which sizes a device variant prints from the capability file's
// device variants alone (a size no wider than the widest sheet, and not left out by name): that
// must be exactly what the print output's size lists hold.
TEST(Media_Names, DeviceVariantsOfTheCapabilityFileAreTheSizeLists) {
    const std::vector<File_Size> sizes = capability_widths();
    ASSERT_EQ(sizes.size(), 60u);
    const std::vector<File_Variant> variants = capability_variants();
    ASSERT_EQ(variants.size(), 3u);
    for (int id = 0; id < 3; ++id)
        EXPECT_EQ(variants[id].id, id);
    for (const File_Size& size : sizes) {
        EXPECT_NEAR(size.printable_sides, size.paper_width, 0.05)
            << win_text::utf16_to_utf8(size.name);
        for (const File_Variant& variant : variants) {
            const bool by_file =
                size.printable_sides <= variant.widest_sheet + 0.05 &&
                (variant.unlisted.empty() || !size.name.starts_with(variant.unlisted));
            EXPECT_EQ(by_file, listed(group_of(variant.id), size.name))
                << win_text::utf16_to_utf8(size.name) << " on variant " << variant.id;
        }
    }
}

} // namespace
