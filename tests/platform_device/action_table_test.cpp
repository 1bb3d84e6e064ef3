/*
 * Checks the table in which a plotter device keeps, for each action index, a routine with its
 * owner, its data and an enabled flag. The tests set entries through the untyped call that takes
 * an index, or through the template that knows the signature of its index, and read them back
 * whole or as a routine ready to call. Small routines that record their arguments show that a call
 * through the table arrives unchanged.
 */
#include "test_device.h"

#include <gtest/gtest.h>

namespace {

// The pointers are kept as they came, so a test can tell that the very same objects were passed
// on; the point is copied.
struct Dot_Call {
    HT_Plotter_Device_Data* device = nullptr;
    const HT_Rendition* rendition = nullptr;
    HT_DCI_Point point;
    const DWORD* color = nullptr;
};

// The routines are plain functions and cannot carry state of their own, so they leave their
// results in these globals, which are not reset between tests.
Dot_Call Last_Dot;
int Clears = 0;

void record_dot(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                const HT_DCI_Point& point, const DWORD* color) {
    Last_Dot = Dot_Call{device, &rendition, point, color};
}

// Does nothing; it only has to be a routine with another address than record_dot.
void other_dot(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&, const DWORD*) {}

void count_clear(HT_Plotter_Device_Data*) {
    ++Clears;
}

// The untyped table holds one pointer type for routines of different signatures. Such a pointer
// may be stored and compared, but must be cast back to its real type before it is called.
HT_Action_Routine generic(HT_Dot_Routine routine) {
    return reinterpret_cast<HT_Action_Routine>(routine);
}

void expect_entry(const HT_Action_Entry& entry, HT_Plotter_Device_Data* owner,
                  HT_Action_Routine routine, void* data, bool enabled) {
    EXPECT_EQ(entry.owner, owner);
    EXPECT_EQ(entry.routine, routine);
    EXPECT_EQ(entry.data, data);
    EXPECT_EQ(entry.enabled, enabled);
}

class Action_Table_Test : public ::testing::Test {
protected:
    Test_Device device;
    Test_Device other;
    int data = 0;
};

// The flag for the standard actions is separate from the entries and starts out true while the
// table is empty.
TEST_F(Action_Table_Test, AFreshTableHoldsNoActionsAndUsesTheStandardOnes) {
    for (int index = 0; index < HT_Action_Count; ++index)
        expect_entry(device.get_action(index), nullptr, nullptr, nullptr, false);
    EXPECT_TRUE(device.get_standard_actions());
    device.set_standard_actions(false);
    EXPECT_FALSE(device.get_standard_actions());
}

TEST_F(Action_Table_Test, SettingWritesAllFourFields) {
    ASSERT_TRUE(device.set_action(HT_Action_Draw_DCI_Dot, &device, generic(record_dot), &data));
    expect_entry(device.get_action(HT_Action_Draw_DCI_Dot), &device, generic(record_dot), &data,
                 true);
}

// A null routine switches the action off and ignores the other arguments: the entry keeps its
// first owner, routine and data, not those of this call. The typed lookup gives null for a
// disabled entry, although the routine is still stored.
TEST_F(Action_Table_Test, ANullRoutineOnlyClearsEnabled) {
    device.set_action(HT_Action_Draw_DCI_Dot, &device, generic(record_dot), &data);
    ASSERT_TRUE(device.set_action(HT_Action_Draw_DCI_Dot, &other, nullptr, nullptr));
    expect_entry(device.get_action(HT_Action_Draw_DCI_Dot), &device, generic(record_dot), &data,
                 false);
    EXPECT_EQ(device.get_routine<HT_Action_Draw_DCI_Dot>(), nullptr);
}

// The entry is disabled in between, so the last call must replace what was left there and enable
// it again, even though its data is null.
TEST_F(Action_Table_Test, SettingAgainReplacesTheEntry) {
    device.set_action(HT_Action_Draw_DCI_Dot, &device, generic(record_dot), &data);
    device.set_action(HT_Action_Draw_DCI_Dot, &other, nullptr, nullptr);
    device.set_action(HT_Action_Draw_DCI_Dot, &other, generic(other_dot), nullptr);
    expect_entry(device.get_action(HT_Action_Draw_DCI_Dot), &other, generic(other_dot), nullptr,
                 true);
}

TEST_F(Action_Table_Test, EveryIndexHasAnEntryOfItsOwn) {
    static int payload[HT_Action_Count];
    // The dot routine is stored under indices with other signatures too, which is fine as long as
    // it is just compared and not called. The address in payload differs for each index, so
    // entries sharing storage would show.
    for (int index = 0; index < HT_Action_Count; ++index)
        ASSERT_TRUE(device.set_action(index, &device, generic(record_dot), &payload[index]));
    // Even indices are switched off and odd ones must stay enabled, so clearing index 2 may not
    // touch 1 or 3.
    for (int index = 0; index < HT_Action_Count; index += 2)
        device.set_action(index, &device, nullptr, nullptr);
    for (int index = 0; index < HT_Action_Count; ++index)
        expect_entry(device.get_action(index), &device, generic(record_dot), &payload[index],
                     index % 2 == 1);
}

TEST_F(Action_Table_Test, IndicesOutsideTheTableChangeNothing) {
    // The first two values lie just outside either end. Setting there is refused, and reading
    // gives an empty, disabled entry.
    for (int index : {-1, HT_Action_Count, 1000, -1000}) {
        EXPECT_FALSE(device.set_action(index, &device, generic(record_dot), &data)) << index;
        expect_entry(device.get_action(index), nullptr, nullptr, nullptr, false);
    }
    // A refused call must not have landed in some valid entry either.
    for (int index = 0; index < HT_Action_Count; ++index)
        EXPECT_FALSE(device.get_action(index).enabled) << index;
}

TEST_F(Action_Table_Test, TheRendererCallsARoutineInTheSignatureOfItsIndex) {
    // The template takes the routine in the signature of its index, so no cast is needed and a
    // wrong routine does not compile.
    ASSERT_TRUE(device.set_action<HT_Action_Draw_DCI_Dot>(&device, record_dot));
    ASSERT_TRUE(device.set_action<HT_Action_Clear_Drawing_Buffer>(&device, count_clear, &data));
    EXPECT_EQ(device.get_action(HT_Action_Clear_Drawing_Buffer).data, &data);

    // This is an address to recognise and not a real rendition; it works because record_dot takes
    // the address of the reference and never reads through it.
    const HT_Rendition* rendition = reinterpret_cast<const HT_Rendition*>(&data);
    const DWORD color = 0xFF102030;
    const HT_Action_Entry dot = device.get_action(HT_Action_Draw_DCI_Dot);
    device.get_routine<HT_Action_Draw_DCI_Dot>()(dot.owner, *rendition, HT_DCI_Point{4, 5, 6},
                                                 &color);
    EXPECT_EQ(Last_Dot.device, &device);
    EXPECT_EQ(Last_Dot.rendition, rendition);
    EXPECT_EQ(Last_Dot.point.x, 4);
    EXPECT_EQ(Last_Dot.point.y, 5);
    EXPECT_EQ(Last_Dot.point.z, 6);
    EXPECT_EQ(Last_Dot.color, &color);

    // The counter may hold calls from earlier runs, so the test looks at the difference.
    const int clears = Clears;
    device.get_routine<HT_Action_Clear_Drawing_Buffer>()(&device);
    EXPECT_EQ(Clears, clears + 1);
}

} // namespace
