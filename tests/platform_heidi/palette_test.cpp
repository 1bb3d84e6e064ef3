/*
 * Tests a palette whose holders share one counted body and separate only when one of them writes.
 * Copying or assigning raises the reference count; a write to a shared body first makes a private
 * copy, while a write to an unshared one happens in place. Each successful write also raises the
 * entry's use count and takes a new change stamp, so the tests read counts, stamps and live bodies
 * to see which path was taken.
 */
#include <heidi/heidi.h>
#include <heidi/palette.h>

#include "census_fixture.h"

namespace {

using Palette_Test = Census_Test;

long live_bodies() {
    return HT_Census::live("HT_Palette_Body");
}

TEST_F(Palette_Test, EmptyPaletteReadsZeroAndGetsABodyOnFirstWrite) {
    HT_Palette palette;
    EXPECT_TRUE(palette.is_empty());
    EXPECT_EQ(palette.get_entry(5), 0u);
    // Reading does not create a body, so the reference count is still 0 after get_entry.
    EXPECT_EQ(palette.get_reference_count(), 0);
    ASSERT_TRUE(palette.set_entry(5, 0xFF102030));
    EXPECT_FALSE(palette.is_empty());
    EXPECT_EQ(palette.get_entry(5), 0xFF102030u);
    EXPECT_EQ(palette.get_use_count(5), 1);
    EXPECT_EQ(palette.get_use_count(4), 0);
    EXPECT_EQ(palette.get_reference_count(), 1);
}

TEST_F(Palette_Test, WritingThroughOneHolderLeavesTheOtherUnchanged) {
    HT_Palette first;
    first.set_entry(0, 0xFF000000);
    HT_Palette second = first;
    EXPECT_EQ(first.get_reference_count(), 2);
    EXPECT_EQ(second.get_change_stamp(), first.get_change_stamp());

    // The body has two holders here, so this write detaches second. Both bodies end up with a
    // count of 1.
    second.set_entry(0, 0xFFFFFFFF);
    EXPECT_EQ(first.get_entry(0), 0xFF000000u);
    EXPECT_EQ(second.get_entry(0), 0xFFFFFFFFu);
    EXPECT_EQ(first.get_reference_count(), 1);
    EXPECT_EQ(second.get_reference_count(), 1);
    // The private copy keeps the counts it had and counts its own write on top.
    EXPECT_EQ(first.get_use_count(0), 1);
    EXPECT_EQ(second.get_use_count(0), 2);
    EXPECT_GT(second.get_change_stamp(), first.get_change_stamp());
}

TEST_F(Palette_Test, EveryWriteTakesANewStampFromTheHeidiCounter) {
    HT_Palette palette;
    unsigned long previous = 0;
    for (int i = 0; i < 3; ++i) {
        palette.set_entry(i, 0xFF000000u | static_cast<DWORD>(i));
        EXPECT_GT(palette.get_change_stamp(), previous);
        // The stamp comes from a counter outside the palette, which is why stamps of different
        // palettes can be compared.
        EXPECT_EQ(palette.get_change_stamp(), HEIDI.last_change_stamp());
        previous = palette.get_change_stamp();
    }
    palette.set_entry(1, 7);
    palette.set_entry(1, 8);
    // Entry 1 was written once in the loop and twice here. Use counts add up writes, even when
    // they replace an earlier value.
    EXPECT_EQ(palette.get_use_count(1), 3);
}

TEST_F(Palette_Test, AnUnsharedBodyIsWrittenInPlace) {
    long before = live_bodies();
    HT_Palette palette;
    palette.set_entry(1, 1);
    {
        HT_Palette copy = palette;
        HT_Palette assigned;
        assigned = copy;
        // The holders are palette, copy and assigned. Once the block ends, palette is alone again
        // and its next write needs no new body.
        EXPECT_EQ(palette.get_reference_count(), 3);
    }
    EXPECT_EQ(palette.get_reference_count(), 1);
    palette.set_entry(2, 2);
    EXPECT_EQ(live_bodies(), before + 1);
    EXPECT_EQ(palette.get_entry(1), 1u);
}

TEST_F(Palette_Test, AssignmentReleasesTheBodyItReplaces) {
    long before = live_bodies();
    HT_Palette first;
    first.set_entry(0, 1);
    HT_Palette second;
    second.set_entry(0, 2);
    EXPECT_EQ(live_bodies(), before + 2);
    // The old body of second loses its last holder and is freed, so two live bodies become one.
    second = first;
    EXPECT_EQ(live_bodies(), before + 1);
    EXPECT_EQ(second.get_entry(0), 1u);
}

TEST_F(Palette_Test, IndicesOutsideThePaletteAreRefused) {
    HT_Palette palette;
    palette.set_entry(0, 9);
    unsigned long stamp = palette.get_change_stamp();
    // Valid indices run from 0 to 255, so -1 and 256 are the nearest misses. A refused write must
    // not take a stamp either, as the check after the loop shows.
    for (int index : {-1, 256, 100000}) {
        EXPECT_FALSE(palette.set_entry(index, 0xFFFFFFFF)) << index;
        EXPECT_EQ(palette.get_entry(index), 0u) << index;
        EXPECT_EQ(palette.get_use_count(index), 0) << index;
    }
    EXPECT_EQ(palette.get_change_stamp(), stamp);
    EXPECT_FALSE(HT_Palette().set_entry(-1, 0));
}

} // namespace
