// Which slot of the store and which row of the built-in table a media of the dialog uses, and
// moving entries in and out of the slots.
#include "settings/advanced_settings.h"
#include "settings/default_tuning_table.h"
#include "settings/tuning_slots.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "test_case_name.h"

namespace {

// The fields stand in the order of the arguments of find_tuning_slot and tuning_row, so a case
// reads like a call.
struct Media {
    LONG index;
    float resolution;
    LONG cartrige_opt;
    bool color_output;
};

// The second case of the slot test prints as "media 11 600dpi cartridge0 colour".
std::ostream& operator<<(std::ostream& out, const Media& m) {
    return out << "media " << m.index << " " << m.resolution << "dpi cartridge" << m.cartrige_opt
               << (m.color_output ? " colour" : " monochrome");
}

// An empty paper means that the media has no slot; the mode is then only a filler and is not
// compared.
struct Slot_Case {
    Media media;
    std::optional<int> paper;
    Print_Mode mode;
};

void PrintTo(const Slot_Case& c, std::ostream* out) {
    *out << c.media;
}

class Find_Tuning_Slot : public testing::TestWithParam<Slot_Case> {};

TEST_P(Find_Tuning_Slot, MapsTheMediaToItsPaperAndMode) {
    const Slot_Case& c = GetParam();
    const Media& m = c.media;
    const auto slot = find_tuning_slot(m.index, m.resolution, m.cartrige_opt, m.color_output);
    // Has to end the test on a mismatch, since *c.paper below may be read only when a paper is
    // expected.
    ASSERT_EQ(slot.has_value(), c.paper.has_value());
    if (slot) {
        EXPECT_EQ(slot->paper, *c.paper);
        EXPECT_EQ(slot->mode, c.mode);
    }
}

constexpr auto Speed = Print_Mode::speed;
constexpr auto Quality = Print_Mode::quality;

// Colour media 0 to 11 are papers 1 to 12, and monochrome media 0 to 7 are papers 13 to 20, so
// monochrome index 7 gives 13 + 7 = 20. 300 dpi is speed and 600 is quality; 300.5 shows that the
// resolution is not rounded. A cartridge option other than 0 has no slot.
INSTANTIATE_TEST_SUITE_P(Cases, Find_Tuning_Slot,
                         testing::Values(Slot_Case{{0, 300, 0, true}, 1, Speed},
                                         Slot_Case{{11, 600, 0, true}, 12, Quality},
                                         Slot_Case{{12, 300, 0, true}, std::nullopt, Speed},
                                         Slot_Case{{-1, 300, 0, true}, std::nullopt, Speed},
                                         Slot_Case{{0, 300, 0, false}, 13, Speed},
                                         Slot_Case{{7, 600, 0, false}, 20, Quality},
                                         Slot_Case{{8, 600, 0, false}, std::nullopt, Speed},
                                         Slot_Case{{0, 300, 1, true}, std::nullopt, Speed},
                                         Slot_Case{{0, 600, -1, false}, std::nullopt, Speed},
                                         Slot_Case{{0, 1200, 0, true}, std::nullopt, Speed},
                                         Slot_Case{{0, 300.5f, 0, true}, std::nullopt, Speed}),
                         Printed_Case_Name());

struct Row_Case {
    Media media;
    int row;
};

void PrintTo(const Row_Case& c, std::ostream* out) {
    *out << c.media;
}

class Tuning_Row_Of_Media : public testing::TestWithParam<Row_Case> {};

TEST_P(Tuning_Row_Of_Media, FindsTheBlockAndTheIndex) {
    const Media& m = GetParam().media;
    EXPECT_EQ(tuning_row(m.index, m.resolution, m.cartrige_opt, m.color_output), GetParam().row);
}

// The rows form four blocks of 20: colour at 300 and 600 dpi, then monochrome at 300 and 600.
// Option 1 follows option 0 within a block, 12 rows in for colour and 8 for monochrome: {11, 600,
// 1, false} is 60 + 8 + 11 = 79. Unlike the slots, 1200 dpi finds a row, the one for 300. An index
// past its group must not run into the next block, as colour 8 with option 1 would at 12 + 8 = 20,
// and LONG_MAX would overflow if the offset were added before the range check.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tuning_Row_Of_Media,
    testing::Values(Row_Case{{0, 300, 0, true}, 0}, Row_Case{{11, 600, 0, true}, 31},
                    Row_Case{{0, 300, 0, false}, 40}, Row_Case{{7, 600, 0, false}, 67},
                    Row_Case{{0, 300, 1, true}, 12}, Row_Case{{7, 600, 1, true}, 39},
                    Row_Case{{11, 600, 1, false}, 79}, Row_Case{{0, 1200, 0, true}, 0},
                    Row_Case{{8, 300, 1, true}, No_Tuning_Row},
                    Row_Case{{12, 300, 1, false}, No_Tuning_Row},
                    Row_Case{{20, 300, 0, true}, No_Tuning_Row},
                    Row_Case{{-1, 300, 0, true}, No_Tuning_Row},
                    Row_Case{{LONG_MAX, 300, 1, true}, No_Tuning_Row}),
    Printed_Case_Name());

TEST(Default_Tuning_Table, OnlyTheColourPhotoPapersHaveASingleDensity) {
    for (int row = 0; row < Default_Tuning_Row_Count; ++row) {
        // Indexes 8 to 11 of the two colour blocks; the second block starts at row 20, which gives
        // 28 to 31.
        const bool photo = (row >= 8 && row <= 11) || (row >= 28 && row <= 31);
        EXPECT_EQ(Default_Tuning_Table[row].single_density, photo ? 1 : 0) << "row " << row;
    }
}

TEST(Default_Tuning_Table, RowsBeyondTheMkMediaAreAllZero) {
    for (int row = 0; row < Default_Tuning_Row_Count; ++row) {
        const int index = row % 20;
        // The first 12 rows of a colour block and the first 8 of a monochrome one. Row 47 has
        // index 7 and counts; row 48 has index 8 and has to be zero.
        const bool mk = index < (row < 40 ? 12 : 8);
        if (!mk)
            EXPECT_EQ(Default_Tuning_Table[row].entry, Tuning_Entry{}) << "row " << row;
        else
            EXPECT_EQ(Default_Tuning_Table[row].entry.gamma, 1) << "row " << row;
    }
}

// Returns a reference into the global store, so a test can set a slot through it as well as read
// it.
std::string& slot(int paper, Print_Mode mode) {
    return Advanced_Settings.slots[Tuning_Slot{paper, mode}.index()];
}

class Tuning_Slots : public testing::Test {
protected:
    // The store outlives each test, so entries stored by one would otherwise be seen by the next.
    void SetUp() override { Advanced_Settings = Advanced_Settings_Store{}; }
};

TEST_F(Tuning_Slots, AnEntryStoredIsLoadedBack) {
    const Tuning_Entry entry{1, 0, -20, 5, 0, 0, 0, 2, 0, 40};
    ASSERT_TRUE(store_tuning_entry(3, 600.0f, 0, false, entry));
    // Monochrome index 3 is paper 13 + 3 = 16. Looking into the slot itself shows that the entry
    // went to the right place, which a matching store and load could both get wrong.
    EXPECT_EQ(slot(16, Print_Mode::quality), format_tuning_entry(entry));
    Tuning_Entry loaded;
    ASSERT_TRUE(load_tuning_entry(3, 600.0f, 0, false, loaded));
    EXPECT_EQ(loaded, entry);
    EXPECT_TRUE(slot(16, Print_Mode::speed).empty());
}

TEST_F(Tuning_Slots, AMediaWithoutSlotChangesNothing) {
    const Tuning_Entry entry{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_FALSE(store_tuning_entry(0, 300.0f, 1, true, entry));
    EXPECT_FALSE(store_tuning_entry(0, 1200.0f, 0, true, entry));
    for (const std::string& slot : Advanced_Settings.slots)
        EXPECT_TRUE(slot.empty());
    // Filled with 2 rather than left at zero, so that a failed load that cleared its output would
    // show.
    Tuning_Entry loaded{2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
    // Index 12 is the first past the twelve colour media.
    EXPECT_FALSE(load_tuning_entry(12, 300.0f, 0, true, loaded));
    EXPECT_EQ(loaded, (Tuning_Entry{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(Tuning_Slots, FillingKeepsASlotWhosePaperIsMissing) {
    slot(2, Print_Mode::speed) = "kept";
    // The contents are no tuning values, so the slots have to take the text between the tags as it
    // stands. Paper02 appears only under quality: a search not kept within its section would put
    // "two" into the speed slot as well, in place of "kept".
    fill_tuning_slots("<dpiSpeed><paper01>one</paper01></dpiSpeed>"
                      "<dpiQuality><paper02>two</paper02></dpiQuality>");
    EXPECT_EQ(slot(1, Print_Mode::speed), "one");
    EXPECT_EQ(slot(2, Print_Mode::speed), "kept");
    EXPECT_EQ(slot(2, Print_Mode::quality), "two");
    EXPECT_TRUE(slot(1, Print_Mode::quality).empty());
}

} // namespace
