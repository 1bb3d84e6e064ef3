// The reader of the settings text: tags found by searching, the rules that make a text valid and
// the store's limits, the slots and the values of the elements.
#include "settings/settings_text.h"
#include "settings/tuning_entry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "settings_folder.h"

namespace {

// One search and its outcome. In expected, nullopt means that no element was found, while an empty
// string means an element that was found with nothing in it.
struct Find_Case {
    const char* name;
    const char* text;
    const char* opening;
    const char* closing;
    std::optional<std::string> expected;
};

// GoogleTest picks this up by argument type and prints the case's name in place of the raw bytes
// of the struct.
void PrintTo(const Find_Case& c, std::ostream* out) {
    *out << c.name;
}

class Find_Element : public testing::TestWithParam<Find_Case> {};

TEST_P(Find_Element, YieldsTheTextBetweenTheFirstTags) {
    const Find_Case& c = GetParam();
    // The found text is copied into a string so that both sides have the same optional type and a
    // failure shows the two texts.
    const auto found = find_element(c.text, c.opening, c.closing);
    EXPECT_EQ(found ? std::optional<std::string>(*found) : std::nullopt, c.expected);
}

// Tags are matched as plain text, without counting nesting: an element inside another of the same
// name ends at the first closing tag, so the result still contains the inner opening tag. A
// closing tag counts only when it comes after the opening one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Find_Element,
    testing::Values(
        Find_Case{"Between", "x<a>1</a>y", "<a>", "</a>", "1"},
        Find_Case{"Empty", "<a></a>", "<a>", "</a>", ""},
        Find_Case{"FirstOpeningCounts", "<a>1</a><a>2</a>", "<a>", "</a>", "1"},
        Find_Case{"ClosingBeforeOpeningIsSkipped", "</a><a>1</a>", "<a>", "</a>", "1"},
        Find_Case{"ClosingOnlyBefore", "</a><a>1", "<a>", "</a>", std::nullopt},
        Find_Case{"NoOpening", "1</a>", "<a>", "</a>", std::nullopt},
        Find_Case{"CaseMatters", "<A>1</A>", "<a>", "</a>", std::nullopt},
        Find_Case{"LongerNameIsNoMatch", "<inkdensity2>5</inkdensity2><inkdensity>3</inkdensity>",
                  "<inkdensity>", "</inkdensity>", "3"},
        Find_Case{"NestedReachesTheFirstClose", "<a><a>1</a></a>", "<a>", "</a>", "<a>1"}),
    [](const auto& info) { return info.param.name; });

// Builds a settings text in any order of sections and papers, with the entry lines given.
using Entry_Line = std::string (*)(int paper);

// Sections and papers follow the order of the vectors, with no white space between tags. Leaving a
// section out of the vector gives a text that lacks it.
std::string built_text(const std::vector<Print_Mode>& sections, const std::vector<int>& papers,
                       Entry_Line line) {
    std::string text = "<orvan>";
    for (Print_Mode mode : sections) {
        text += opening_tag(section_name(mode));
        for (int paper : papers)
            text += opening_tag(paper_name(paper)) + line(paper) + closing_tag(paper_name(paper));
        text += closing_tag(section_name(mode));
    }
    return text + "</orvan>";
}

// The density equals the paper's number, so an extracted line shows which paper it came from:
// paper 7 gives a density of 7. It does not show the section, as both sections get the same lines.
std::string forward_line(int paper) {
    return "<gamma>1</gamma><bothway>1</bothway><inkdensity>" + std::to_string(paper) +
           "</inkdensity><inkdensity2>0</inkdensity2><feedoffset>0</feedoffset><vacuum>0</vacuum>"
           "<rolltension>0</rolltension><paperthick>1</paperthick><gap>0</gap>"
           "<pagedrying>0</pagedrying>";
}

// Takes the paper number only to fit Entry_Line; the ten elements are the same for each paper.
std::string reversed_line(int) {
    return "<pagedrying>0</pagedrying><gap>0</gap><paperthick>1</paperthick>"
           "<rolltension>0</rolltension><vacuum>0</vacuum><feedoffset>0</feedoffset>"
           "<inkdensity2>0</inkdensity2><inkdensity>0</inkdensity><bothway>1</bothway>"
           "<gamma>1</gamma>";
}

const std::vector<int> Papers_Forward = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
// Built from Papers_Forward, which must therefore be defined above it: objects at this level are
// initialised in order of definition.
const std::vector<int> Papers_Reversed(Papers_Forward.rbegin(), Papers_Forward.rend());

// The position just after the opening tags of the path (section, paper, element), each searched
// after the previous one, as the reader searches.
std::size_t inside(const std::string& text, const std::vector<std::string>& path) {
    // In a built text that starts with the speed section, the root tag takes 7 characters, so
    // dpiSpeed leads to 17 and paper01 after it to 26. An empty path gives 0. Each tag of the path
    // has to be present, since the result of the search is used unchecked.
    std::size_t at = 0;
    for (const std::string& name : path)
        at = text.find(opening_tag(name), at) + opening_tag(name).size();
    return at;
}

// Replaces the first `from` within the element of the path.
std::string edited(std::string text, const std::vector<std::string>& path, const std::string& from,
                   const std::string& to) {
    // The search starts inside the element but does not stop at its closing tag, so the wanted
    // text has to occur in it. If it occurs nowhere after that point, replace throws, and a case
    // cannot run on an unedited text.
    const std::size_t at = text.find(from, inside(text, path));
    return text.replace(at, from.size(), to);
}

// Spaces before the element's closing tag, so that its text is `length` bytes long.
std::string padded(std::string text, const std::vector<std::string>& path, std::size_t length) {
    const std::size_t start = inside(text, path);
    const std::size_t close = text.find(closing_tag(path.back()), start);
    // An element holding 1 byte that is to have 5 gets 4 spaces. The requested length must not be
    // below the present one, as the subtraction is unsigned.
    return text.insert(close, length - (close - start), ' ');
}

struct Validity_Case {
    const char* name;
    std::string text;
    bool valid;
};

void PrintTo(const Validity_Case& c, std::ostream* out) {
    *out << c.name;
}

class Settings_Validity : public testing::TestWithParam<Validity_Case> {};

TEST_P(Settings_Validity, FollowsTheSearchRulesAndTheLimits) {
    // The verdict is the whole result: the validator is given the text and nothing else, so no
    // file or store is involved.
    EXPECT_EQ(validate_settings_text(GetParam().text), GetParam().valid);
}

std::vector<Validity_Case> validity_cases() {
    const std::string file = default_file_text();
    const std::vector<std::string> paper01_speed = {"dpiSpeed", "paper01"};
    const std::vector<std::string> paper17_quality = {"dpiQuality", "paper17"};
    std::string one_line;
    // Removes the line breaks and spaces of the default file, to show that layout plays no part in
    // validity.
    for (char c : file) {
        if (c != '\n' && c != ' ')
            one_line += c;
    }
    // The added paper01 holds a gamma alone and stands before the complete one. The first match is
    // used, so the text is invalid although a full paper01 follows.
    std::string duplicate = file;
    duplicate.insert(inside(file, {"dpiSpeed"}), "<paper01><gamma>1</gamma></paper01>");
    // Each limit is tried at its exact length, which is valid, and one byte beyond. Most other
    // invalid cases take away or rename a single tag. Paper05 disappears from the speed section
    // only, so its twin in the quality section must not stand in for it; likewise inkdensity2 must
    // not pass for a missing inkdensity.
    return {
        {"DefaultFile", file, true},
        {"QualityBeforeSpeed",
         built_text({Print_Mode::quality, Print_Mode::speed}, Papers_Forward, forward_line), true},
        {"PapersInReverseOrder",
         built_text({Print_Mode::speed, Print_Mode::quality}, Papers_Reversed, forward_line), true},
        {"ElementsInReverseOrder",
         built_text({Print_Mode::speed, Print_Mode::quality}, Papers_Forward, reversed_line), true},
        {"NoLineBreaksOrIndentation", one_line, true},
        {"OtherTextAndElementsBetween",
         edited(file, paper01_speed, "<gap>", "junk<other>x</other><gap>"), true},
        {"OnlySpeedSection", built_text({Print_Mode::speed}, Papers_Forward, forward_line), false},
        {"GapMissingInPaper17Quality", edited(file, paper17_quality, "<gap>0</gap>", ""), false},
        {"GapMissingInPaper17Speed", edited(file, {"dpiSpeed", "paper17"}, "<gap>0</gap>", ""),
         false},
        {"Paper05MissingInSpeed", edited(file, {"dpiSpeed"}, "<paper05>", "<paper5>"), false},
        {"RootNotClosed", edited(file, {}, "</orvan>", ""), false},
        {"RootNotOpened", edited(file, {}, "<orvan>", ""), false},
        {"TagInOtherCase", edited(file, paper01_speed, "<gamma>", "<Gamma>"), false},
        {"OnlyTheSecondDensity", edited(file, paper01_speed, "<inkdensity>0</inkdensity>", ""),
         false},
        {"ClosingTagBeforeItsOpening", edited(file, paper01_speed, "<gap>0</gap>", "</gap><gap>0"),
         false},
        {"FirstOfTwoPapersCounts", duplicate, false},
        {"FileAtItsLimit", file + std::string(Settings_Text_Limit - file.size(), ' '), true},
        {"FileBeyondItsLimit", file + std::string(Settings_Text_Limit + 1 - file.size(), ' '),
         false},
        {"SectionAtItsLimit", padded(file, {"dpiSpeed"}, Settings_Section_Limit), true},
        {"SectionBeyondItsLimit", padded(file, {"dpiQuality"}, Settings_Section_Limit + 1), false},
        {"PaperAtItsLimit", padded(file, paper01_speed, Settings_Paper_Limit), true},
        {"PaperBeyondItsLimit", padded(file, paper17_quality, Settings_Paper_Limit + 1), false},
        {"ValueAtItsLimit",
         padded(file, {"dpiSpeed", "paper20", "pagedrying"}, Settings_Value_Limit), true},
        {"ValueBeyondItsLimit",
         padded(file, {"dpiQuality", "paper01", "gamma"}, Settings_Value_Limit + 1), false},
    };
}

INSTANTIATE_TEST_SUITE_P(Cases, Settings_Validity, testing::ValuesIn(validity_cases()),
                         [](const auto& info) { return info.param.name; });

// Quality comes first in the text, so a search that ignored the sections would meet the wrong
// paper07.
TEST(Extract_Slot, TakesThePaperFromItsModeSectionOnly) {
    std::string text =
        built_text({Print_Mode::quality, Print_Mode::speed}, Papers_Forward, forward_line);
    EXPECT_EQ(extract_slot(text, "paper07", "dpiSpeed"), forward_line(7));
    // Both sections hold the same line for paper 7, so only this renaming shows that the lookup
    // stays in its section: speed now has no slot, while quality still has its own.
    text = edited(text, {"dpiSpeed"}, "<paper07>", "<paper7>");
    EXPECT_FALSE(extract_slot(text, "paper07", "dpiSpeed"));
    EXPECT_EQ(extract_slot(text, "paper07", "dpiQuality"), forward_line(7));
    EXPECT_FALSE(extract_slot(text, "paper07", "dpiOther"));
}

struct Value_Case {
    const char* name;
    const char* text;
    LONG expected;
};

void PrintTo(const Value_Case& c, std::ostream* out) {
    *out << c.name;
}

class Element_Value : public testing::TestWithParam<Value_Case> {};

TEST_P(Element_Value, ReadsTheNumberTheTextBeginsWith) {
    Tuning_Entry entry;
    // No case expects 77, so a gap that the parser left untouched would show, even where the
    // expected value is 0.
    entry.gap = 77;
    const std::string slot = edited(forward_line(1), {}, "<gap>0</gap>",
                                    std::string("<gap>") + GetParam().text + "</gap>");
    EXPECT_TRUE(parse_tuning_entry(slot, entry));
    EXPECT_EQ(entry.gap, GetParam().expected);
}

// White space, an optional sign and then digits are read up to the first other character. Text
// without a number gives 0, as does a space between sign and digits. Values out of range stop at
// the nearest 32-bit limit, so 99999999999 becomes 2147483647. The smallest value is written as a
// subtraction because 2147483648 does not fit an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, Element_Value,
    testing::Values(Value_Case{"LeadingSpace", " 7", 7},
                    Value_Case{"LeadingWhiteSpace", "\t\n\r 3", 3}, Value_Case{"PlusSign", "+5", 5},
                    Value_Case{"LettersAfter", "12abc", 12}, Value_Case{"Empty", "", 0},
                    Value_Case{"LettersOnly", "abc", 0}, Value_Case{"SignAlone", "-", 0},
                    Value_Case{"SpaceAfterSign", "- 5", 0}, Value_Case{"Negative", "-20", -20},
                    Value_Case{"LeadingZeros", "007", 7},
                    Value_Case{"Largest", "2147483647", 2147483647},
                    Value_Case{"Smallest", "-2147483648", -2147483647 - 1},
                    Value_Case{"BeyondLargest", "99999999999", 2147483647},
                    Value_Case{"BeyondSmallest", "-99999999999", -2147483647 - 1}),
    [](const auto& info) { return info.param.name; });

TEST(Parse_Tuning_Entry, StopsAtTheFirstMissingElement) {
    Tuning_Entry entry{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
    // The four elements before the gap in the line are stored: 1, 1, 4 and 0. The other six fields
    // keep their 7, even though five of their elements are present further on. A failed parse can
    // thus leave an entry partly overwritten.
    const std::string slot = edited(forward_line(4), {}, "<feedoffset>0</feedoffset>", "");
    EXPECT_FALSE(parse_tuning_entry(slot, entry));
    EXPECT_EQ(entry, (Tuning_Entry{1, 1, 4, 0, 7, 7, 7, 7, 7, 7}));
}

TEST(Format_Tuning_Entry, WritesTheTenElementsInFieldOrder) {
    // All ten values differ, so two exchanged fields would show in the line. Reading the line back
    // must then give the same entry, negative numbers included.
    const Tuning_Entry entry{1, 0, -20, 5, -1, 2, 3, 4, 6, 40};
    const std::string line = format_tuning_entry(entry);
    EXPECT_EQ(line, "<gamma>1</gamma><bothway>0</bothway><inkdensity>-20</inkdensity>"
                    "<inkdensity2>5</inkdensity2><feedoffset>-1</feedoffset><vacuum>2</vacuum>"
                    "<rolltension>3</rolltension><paperthick>4</paperthick><gap>6</gap>"
                    "<pagedrying>40</pagedrying>");
    Tuning_Entry read;
    EXPECT_TRUE(parse_tuning_entry(line, read));
    EXPECT_EQ(read, entry);
}

} // namespace
