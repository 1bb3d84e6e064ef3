// Entries registered by the executable itself (as a test that links a module's code statically
// has them) run only through Platform_Attach_Executable.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
    char entry;
    DWORD reason;
    HINSTANCE instance;
};

// Both entries append here, so the order of the elements is the order of the calls.
std::vector<Call> Calls;
// What entry B answers to an attach. FALSE makes the whole attach fail; a detach ignores it.
BOOL Second_Answer = TRUE;

BOOL first_entry(HINSTANCE instance, DWORD reason, LPVOID) {
    Calls.push_back({'A', reason, instance});
    return TRUE;
}

BOOL second_entry(HINSTANCE instance, DWORD reason, LPVOID) {
    Calls.push_back({'B', reason, instance});
    return reason == DLL_PROCESS_ATTACH ? Second_Answer : TRUE;
}

// The constructor runs during static initialisation, before any test. Registered is defined after
// the two variables it passes on, and A is registered before B, the order the traces rely on.
struct Registrations {
    Registrations() {
        Platform_Register_Dll_Entry(&Calls, first_entry);
        Platform_Register_Dll_Entry(&Second_Answer, second_entry);
    }
} const Registered;

// "A1" is entry A attached, "B0" entry B detached.
std::string trace() {
    std::string text;
    for (const Call& call : Calls)
        text += std::string(1, call.entry) + std::to_string(call.reason) + " ";
    return text;
}

class Executable_Attach : public testing::Test {
protected:
    void SetUp() override {
        Calls.clear();
        Second_Answer = TRUE;
    }
    // Leaves the executable detached for the next test. Calls made here are wiped by the next
    // SetUp.
    void TearDown() override { Platform_Detach_Executable(); }
};

TEST_F(Executable_Attach, NothingRunsUntilAsked) {
    EXPECT_TRUE(Calls.empty());
}

TEST_F(Executable_Attach, AttachesInOrderAndDetachesInReverse) {
    EXPECT_TRUE(Platform_Attach_Executable());
    EXPECT_EQ(trace(), "A1 B1 ");
    for (const Call& call : Calls)
        EXPECT_EQ(call.instance, GetModuleHandleW(nullptr));

    EXPECT_TRUE(Platform_Attach_Executable()); // already attached: nothing runs again
    EXPECT_EQ(trace(), "A1 B1 ");
    Platform_Detach_Executable();
    EXPECT_EQ(trace(), "A1 B1 B0 A0 ");
    Platform_Detach_Executable();
    EXPECT_EQ(trace(), "A1 B1 B0 A0 ");
}

TEST_F(Executable_Attach, RefusalDetachesTheEntriesThatAccepted) {
    // B refuses, so only A, which had accepted, is detached again: "A0" follows and no "B0".
    Second_Answer = FALSE;
    EXPECT_FALSE(Platform_Attach_Executable());
    EXPECT_EQ(trace(), "A1 B1 A0 ");
    Platform_Detach_Executable(); // not attached: nothing to undo
    EXPECT_EQ(trace(), "A1 B1 A0 ");

    Second_Answer = TRUE;
    // A failed attach leaves nothing behind that blocks another try; both entries run again from
    // the first.
    EXPECT_TRUE(Platform_Attach_Executable());
    EXPECT_EQ(trace(), "A1 B1 A0 A1 B1 ");
}

} // namespace
