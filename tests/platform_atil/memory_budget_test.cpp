/*
 * Checks how memory budgets are chosen: parsed from environment variables, set by a call, or
 * worked out for one image from its tile geometry and the address space left. The environment
 * tests change state of the whole process, so they unset their variables, and the test that calls
 * the setter puts the former budget back. The image rule is tested as a plain function of its
 * arguments, with the space left passed in, so its results don't depend on the process running the
 * tests.
 */
#include "image_budget.h"

#include <atil/memory_budget.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_case_name.h"

using Atil::MemoryBudget;

namespace {

struct EnvironmentCase {
    const char* value;
    // For malformed text this holds the raw default as a marker. That includes numbers too big for
    // 64 bits: 17179869184G is 2^34 times 2^30, or 2^64, which would wrap to 0.
    std::uint64_t bytes;
};

class BudgetFromEnvironment : public testing::TestWithParam<EnvironmentCase> {
protected:
    void TearDown() override {
        unsetenv("ATIL_RAW_BUDGET");
        unsetenv("ATIL_COMPRESSED_BUDGET");
    }
};

TEST_P(BudgetFromEnvironment, EachVariableSetsItsOwnBudget) {
    const EnvironmentCase& c = GetParam();
    setenv("ATIL_RAW_BUDGET", c.value, 1);
    // One variable is set at a time, so a value that reached the wrong budget would show up
    // against the other's default.
    unsetenv("ATIL_COMPRESSED_BUDGET");
    MemoryBudget raw = MemoryBudget::fromEnvironment();
    EXPECT_EQ(raw.rawBytes, c.bytes);
    EXPECT_EQ(raw.compressedBytes, MemoryBudget::Default_Compressed);

    unsetenv("ATIL_RAW_BUDGET");
    setenv("ATIL_COMPRESSED_BUDGET", c.value, 1);
    MemoryBudget compressed = MemoryBudget::fromEnvironment();
    EXPECT_EQ(compressed.rawBytes, MemoryBudget::Default_Raw);
    // Turns the table's marker into the compressed default. A well-formed value equal to the raw
    // default would be taken for malformed here, so the table must not hold one.
    EXPECT_EQ(compressed.compressedBytes,
              c.bytes == MemoryBudget::Default_Raw ? MemoryBudget::Default_Compressed : c.bytes);
}

// Malformed values fall back to the default, written here as the raw default.
INSTANTIATE_TEST_SUITE_P(
    Values, BudgetFromEnvironment,
    testing::Values(EnvironmentCase{"1048576", 1048576}, EnvironmentCase{"0", 0},
                    EnvironmentCase{"512K", 512ull << 10}, EnvironmentCase{"64M", 64ull << 20},
                    EnvironmentCase{"3G", 3ull << 30},
                    EnvironmentCase{"", MemoryBudget::Default_Raw},
                    EnvironmentCase{"abc", MemoryBudget::Default_Raw},
                    EnvironmentCase{"-5", MemoryBudget::Default_Raw},
                    EnvironmentCase{"12MB", MemoryBudget::Default_Raw},
                    EnvironmentCase{"7 M", MemoryBudget::Default_Raw},
                    EnvironmentCase{"99999999999999999999", MemoryBudget::Default_Raw},
                    EnvironmentCase{"17179869184G", MemoryBudget::Default_Raw}),
    [](const testing::TestParamInfo<EnvironmentCase>& info) {
        // googletest allows only letters, digits and underscores in these names, which values such
        // as "-5" and "7 M" break.
        return test_case_name(std::string("value ") + info.param.value);
    });

TEST(MemoryBudgetSetting, TheCallOverridesTheEnvironment) {
    // Read before the variable is set, so that 1M can't find its way into the budget restored
    // below.
    MemoryBudget saved = Atil::memoryBudget();
    setenv("ATIL_RAW_BUDGET", "1M", 1);
    Atil::setMemoryBudget({4096, 8192});
    MemoryBudget budget = Atil::memoryBudget();
    Atil::setMemoryBudget(saved);
    unsetenv("ATIL_RAW_BUDGET");
    EXPECT_EQ(budget.rawBytes, 4096u);
    EXPECT_EQ(budget.compressedBytes, 8192u);
}

TEST(MemoryBudgetSetting, TheQueuedBudgetHasItsOwnVariable) {
    setenv("ATIL_QUEUED_BUDGET", "3M", 1);
    MemoryBudget set = MemoryBudget::fromEnvironment();
    setenv("ATIL_QUEUED_BUDGET", "3 M", 1);
    MemoryBudget malformed = MemoryBudget::fromEnvironment();
    unsetenv("ATIL_QUEUED_BUDGET");
    EXPECT_EQ(set.queuedBytes, 3ull << 20);
    EXPECT_EQ(set.rawBytes, MemoryBudget::Default_Raw);
    EXPECT_EQ(malformed.queuedBytes, MemoryBudget::Default_Queued);
}

constexpr std::uint64_t MB = 1ull << 20;
// Put in a budget field, this asks the image to work that budget out.
constexpr std::uint64_t Rule = MemoryBudget::Page_Rule;

struct RuleCase {
    const char* name;
    int width, height; // of a true-colour page of 64 KB tiles (256 x 64 pixels)
    // 0 means unknown, and expects the same budgets as ample space.
    std::uint64_t spaceLeft;
    MemoryBudget asked;
    // The worked-out raw values fit an eighth of the space left, kept between 32 MB and 256 MB but
    // no larger than the page: 1 GB left gives 128 MB, 100 MB left gives 32 MB. The worked-out
    // queue is an eighth of raw, or 0 for the page of 15 tiles.
    std::uint64_t raw, queued;
};

// An A1 page at 600 dpi is 1.1 GB of 32-bit pixels; 10 x 10 tiles are 6.25 MB, 40 x 40 are 100 MB.
const RuleCase Rule_Cases[] = {
    {"whole_small_page", 2560, 640, 3ull << 30, {Rule, 0, Rule}, 100 * 64 * 1024, 100 * 8 * 1024},
    {"a1_with_room", 14000, 19900, 3ull << 30, {Rule, 0, Rule}, 256 * MB, 32 * MB},
    {"a1_in_a_crowded_process", 14000, 19900, 1ull << 30, {Rule, 0, Rule}, 128 * MB, 16 * MB},
    {"a1_nearly_out_of_space", 14000, 19900, 100 * MB, {Rule, 0, Rule}, 32 * MB, 4 * MB},
    {"a1_space_unknown", 14000, 19900, 0, {Rule, 0, Rule}, 256 * MB, 32 * MB},
    {"page_bigger_than_the_floor", 10240, 2560, 100 * MB, {Rule, 0, Rule}, 32 * MB, 4 * MB},
    {"too_few_tiles_to_queue", 256, 64 * 15, 3ull << 30, {Rule, 0, Rule}, MB * 15 / 16, 0},
    {"raw_set", 14000, 19900, 3ull << 30, {64 * MB, 0, Rule}, 64 * MB, 8 * MB},
    {"both_set", 14000, 19900, 3ull << 30, {64 * MB, 0, 5 * MB}, 64 * MB, 5 * MB},
};

class BudgetRule : public testing::TestWithParam<RuleCase> {};

TEST_P(BudgetRule, AnImageWorksOutTheBudgetsItWasNotGiven) {
    const RuleCase& c = GetParam();
    const auto geometry = Atil::detail::tileGeometry(Atil::Size(c.width, c.height), 32, 5);
    // Stops the test here, as the geometry is dereferenced next.
    ASSERT_TRUE(geometry);
    const MemoryBudget budget = Atil::detail::imageBudget(c.asked, *geometry, c.spaceLeft);
    EXPECT_EQ(budget.rawBytes, c.raw);
    EXPECT_EQ(budget.queuedBytes, c.queued);
    // The compressed budget passes through unchanged, even when it is 0.
    EXPECT_EQ(budget.compressedBytes, c.asked.compressedBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, BudgetRule, testing::ValuesIn(Rule_Cases),
                         [](const testing::TestParamInfo<RuleCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(BudgetRule, AProcessHasLessThanItsWholeAddressSpaceLeft) {
    // 0 would read as unknown in the rule above, so a real measurement has to be positive.
    const std::uint64_t left = Atil::detail::addressSpaceLeft();
    EXPECT_GT(left, 0u);
    EXPECT_LT(left, Atil::detail::Address_Space_32);
}

} // namespace
