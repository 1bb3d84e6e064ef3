#include <atil/memory_budget.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "test_case_name.h"

using Atil::MemoryBudget;

namespace {

struct EnvironmentCase {
    const char* value;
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
    unsetenv("ATIL_COMPRESSED_BUDGET");
    MemoryBudget raw = MemoryBudget::fromEnvironment();
    EXPECT_EQ(raw.rawBytes, c.bytes);
    EXPECT_EQ(raw.compressedBytes, MemoryBudget::Default_Compressed);

    unsetenv("ATIL_RAW_BUDGET");
    setenv("ATIL_COMPRESSED_BUDGET", c.value, 1);
    MemoryBudget compressed = MemoryBudget::fromEnvironment();
    EXPECT_EQ(compressed.rawBytes, MemoryBudget::Default_Raw);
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
        return test_case_name(std::string("value ") + info.param.value);
    });

TEST(MemoryBudgetSetting, TheCallOverridesTheEnvironment) {
    MemoryBudget saved = Atil::memoryBudget();
    setenv("ATIL_RAW_BUDGET", "1M", 1);
    Atil::setMemoryBudget({4096, 8192});
    MemoryBudget budget = Atil::memoryBudget();
    Atil::setMemoryBudget(saved);
    unsetenv("ATIL_RAW_BUDGET");
    EXPECT_EQ(budget.rawBytes, 4096u);
    EXPECT_EQ(budget.compressedBytes, 8192u);
}

} // namespace
