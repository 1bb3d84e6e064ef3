/*
 * Checks the reference counting of HT_Smart_Pointer by counting destructor runs: a Tracked object
 * adds one to the test's own counter when it dies, which shows whether and how often the pointee
 * was deleted. Copies, moves, self-assignment, derived-to-base conversion and HT_Dynamic_Cast are
 * followed by checks of that counter, of use_count or of is_null.
 */
#include <heidi/smart_pointer.h>

#include <gtest/gtest.h>

namespace {

// The counter is borrowed and must outlive the object, so the tests declare it before their
// handles.
struct Tracked {
    explicit Tracked(int* deletions) : m_deletions(deletions) {}
    virtual ~Tracked() { ++*m_deletions; }
    int* m_deletions;
};

struct Other_Base {
    virtual ~Other_Base() = default;
    int padding = 0;
};

// Derived from two polymorphic bases, so that its Tracked part does not sit at its start.
struct Derived : Other_Base, Tracked {
    using Tracked::Tracked;
};

TEST(Smart_Pointer, DeletesOnceWhenTheLastHandleGoes) {
    int deletions = 0;
    {
        HT_Smart_Pointer<Tracked> first(new Tracked(&deletions));
        {
            HT_Smart_Pointer<Tracked> second = first;
            HT_Smart_Pointer<Tracked> third;
            third = second;
            EXPECT_EQ(first.use_count(), 3);
        }
        EXPECT_EQ(deletions, 0);
        EXPECT_EQ(first.use_count(), 1);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(Smart_Pointer, MovedFromHandleReleasesNothing) {
    int deletions = 0;
    HT_Smart_Pointer<Tracked> first(new Tracked(&deletions));
    HT_Smart_Pointer<Tracked> second(std::move(first));
    EXPECT_TRUE(first.is_null());
    EXPECT_EQ(second.use_count(), 1);
    // second holds the only count, so the object dies here and not at the end of the test.
    second.reset();
    EXPECT_EQ(deletions, 1);
}

TEST(Smart_Pointer, SelfAssignmentKeepsTheObject) {
    int deletions = 0;
    HT_Smart_Pointer<Tracked> handle(new Tracked(&deletions));
    HT_Smart_Pointer<Tracked>& alias = handle;
    handle = alias;
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(handle.use_count(), 1);
}

TEST(Smart_Pointer, BaseAndDerivedHandlesShareOneCount) {
    int deletions = 0;
    HT_Smart_Pointer<Derived> derived(new Derived(&deletions));
    HT_Smart_Pointer<Tracked> base = derived;
    // The addresses must differ, or the checks below would not show that a handle with a shifted
    // pointer still shares the count.
    ASSERT_NE(static_cast<void*>(base.get()), static_cast<void*>(derived.get()));
    EXPECT_EQ(base.use_count(), 2);
    EXPECT_EQ(derived.use_count(), 2);
    derived.reset();
    EXPECT_EQ(deletions, 0);
    HT_Smart_Pointer<Derived> back = HT_Dynamic_Cast<Derived>(base);
    ASSERT_FALSE(back.is_null());
    EXPECT_EQ(back.use_count(), 2);
    base.reset();
    back.reset();
    EXPECT_EQ(deletions, 1);
}

TEST(Smart_Pointer, FailedDynamicCastGivesAnEmptyHandle) {
    int deletions = 0;
    HT_Smart_Pointer<Tracked> base(new Tracked(&deletions));
    // The empty result must not take a share, so the count stays at 1.
    EXPECT_TRUE(HT_Dynamic_Cast<Derived>(base).is_null());
    EXPECT_EQ(base.use_count(), 1);
}

} // namespace
