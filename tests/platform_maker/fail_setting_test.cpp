/*
 * Runs the calls of a whole page through run_step with ORVAN_MAKER_FAIL set and checks which call
 * answers with the chosen result. Each Fail_Case pairs a setting with the step it must hit, and
 * the steps before that one must answer 0. A separate test loads the module twice to show that the
 * count of calls starts over.
 */
#include "maker_fixture.h"

#include <cstdlib>

namespace {

constexpr int No_Step = -1;

struct Fail_Case {
    const char* name;
    const char* setting;
    int failing_step; // in the order of Page_Steps
    std::int32_t result;
};

// The three bands are steps 2, 3 and 4, so the second BandOut call, as in "BandOut:-4@2", is step
// 3.
std::int32_t run_step(Session& s, int step) {
    switch (step) {
    case 0:
        return s.init_job();
    case 1:
        return s.init_page();
    case 2:
        return s.band(0, 64);
    case 3:
        return s.band(64, 64);
    case 4:
        return s.band(128, 2);
    case 5:
        return s.terminate_page();
    default:
        return s.destroy();
    }
}
constexpr int Page_Steps = 7;

// In "InitPage:-5@2,BandOut:-10@3" the first item never comes due, since a page calls init_page
// once; the third band, step 4, fails instead.
const Fail_Case Fail_Cases[] = {
    {"EveryBandOut", "BandOut:-3", 2, -3},
    {"SecondBandOut", "BandOut:-4@2", 3, -4},
    {"FirstInitJob", "InitJob:-2@1", 0, -2},
    {"InitPageWithPositiveResult", "InitPage:7", 1, 7},
    {"TerminatePageEx", "TerminatePageEx:-10", 5, -10},
    {"DestroyJob", "DestroyJob:-15", 6, -15},
    {"FirstOfTwoItemsToComeDue", "InitPage:-5@2,BandOut:-10@3", 4, -10},
    {"UnreadableItemsAreIgnored", "BandOut:x,BandOut:0,Bogus:-2,InitPage:-2@0,,BandOut:-5@3", 4,
     -5},
    {"CallNeverReached", "BandOut:-3@4", No_Step, 0},
    {"Empty", "", No_Step, 0},
};

class Fail_Setting : public Maker_Test, public testing::WithParamInterface<Fail_Case> {
protected:
    void TearDown() override { unsetenv("ORVAN_MAKER_FAIL"); }
};

TEST_P(Fail_Setting, MakesTheChosenCallFail) {
    setenv("ORVAN_MAKER_FAIL", GetParam().setting, 1);
    for (int step = 0; step < Page_Steps; ++step) {
        const std::int32_t result = run_step(session, step);
        if (step == GetParam().failing_step) {
            EXPECT_EQ(result, GetParam().result);
            return;
        }
        ASSERT_EQ(result, 0) << "step " << step;
    }
    // Reached only when no step matched, so a failing_step outside 0 to 6 is caught here too.
    EXPECT_EQ(GetParam().failing_step, No_Step);
}

INSTANTIATE_TEST_SUITE_P(Settings, Fail_Setting, testing::ValuesIn(Fail_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// The driver loads the module for every page, so a count starts again with every load.
// Nothing else holds the module here, so every load maps it afresh.
TEST(Fail_Setting_Count, StartsAgainWithEveryLoadOfTheModule) {
    Job_Records records{App14_Drv, 1};
    setenv("ORVAN_MAKER_FAIL", "InitJob:-10@1", 1);
    for (int load = 0; load < 2; ++load) {
        // Declared inside the loop so that each pass ends by destroying job first and then the
        // module it uses.
        Render_Module loaded{App14_Drv};
        ASSERT_TRUE(loaded.complete());
        Session job{loaded, records};
        EXPECT_EQ(job.init_job(), -10) << "load " << load;
        EXPECT_EQ(job.init_job(), 0) << "load " << load;
        EXPECT_EQ(job.destroy(), 0);
    }
    unsetenv("ORVAN_MAKER_FAIL");
}

} // namespace
