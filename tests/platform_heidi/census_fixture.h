// Every test of host objects runs in this fixture: whatever the test created must be gone, each
// object exactly once, when it ends; and no fault stays armed for the next test.
#pragma once

#include <heidi/census.h>

#include <gtest/gtest.h>

class Census_Test : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::map<std::string, long> m_baseline;
};
