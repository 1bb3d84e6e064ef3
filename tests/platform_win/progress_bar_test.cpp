// The progress bar class: Windows' defaults, ranges of 16 and 32 bits, positions kept in the
// range, and stepping that starts over past the maximum.
#include <commctrl.h>

#include <climits>

#include "window_fixture.h"

namespace {

// One message and the result the bar must give for it. The setters answer with the value they
// replace: the first PBM_SETSTEP returns the default step 10.
struct Sent {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
    LRESULT result;
};

struct Progress_Case {
    const char* name;
    std::vector<Sent> messages;
    Platform_Progress after;
};

void PrintTo(const Progress_Case& c, std::ostream* out) {
    *out << c.name;
}

// WithParamInterface adds only the parameter, because Window_Test already brings the testing::Test
// base that TestWithParam would add again.
class Progress_Bar : public Window_Test, public testing::WithParamInterface<Progress_Case> {};

TEST_P(Progress_Bar, AnswersAndEndsAsWindowsDoes) {
    const Progress_Case& c = GetParam();
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, nullptr, WS_VISIBLE, 0, 0, 300, 20,
                                     nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    // The order matters: each result depends on the state the earlier messages left, and the index
    // in the failure text tells which step went wrong.
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
        const Sent& sent = c.messages[i];
        EXPECT_EQ(SendMessageW(bar, sent.message, sent.wparam, sent.lparam), sent.result)
            << "message " << i;
    }
    const Platform_Progress& state = recorded(bar).progress;
    EXPECT_EQ(state.minimum, c.after.minimum);
    EXPECT_EQ(state.maximum, c.after.maximum);
    EXPECT_EQ(state.step, c.after.step);
    EXPECT_EQ(state.position, c.after.position);
    EXPECT_EQ(SendMessageW(bar, PBM_GETPOS, 0, 0), c.after.position);
}

// The last four numbers are minimum, maximum, step and position. With range 0 to 5 and step 2,
// position 3 goes to 5 and stays there, while 4 would reach 6 and starts over at 0. A step of -10
// from 5 stops at 0 instead of wrapping. INT_MAX - 1 plus INT_MAX does not fit 32 bits, yet must
// count as past the maximum. MAKELPARAM keeps 16 bits of each half, so 70000 becomes 70000 - 65536
// = 4464. A new range moves the position at once: after 10 to 20 is set, PBM_SETPOS reports 10 as
// the old position.
const Progress_Case Progress_Cases[] = {
    {"Defaults", {}, {0, 100, 10, 0}},
    {"StepItAdvancesByTheStep",
     {{PBM_SETSTEP, 1, 0, 10}, {PBM_STEPIT, 0, 0, 0}, {PBM_STEPIT, 0, 0, 1}, {PBM_STEPIT, 0, 0, 2}},
     {0, 100, 1, 3}},
    {"StepItReachesTheMaximum",
     {{PBM_SETRANGE, 0, MAKELPARAM(0, 5), MAKELONG(0, 100)},
      {PBM_SETSTEP, 2, 0, 10},
      {PBM_SETPOS, 3, 0, 0},
      {PBM_STEPIT, 0, 0, 3}},
     {0, 5, 2, 5}},
    {"StepItPastTheMaximumStartsOver",
     {{PBM_SETRANGE, 0, MAKELPARAM(0, 5), MAKELONG(0, 100)},
      {PBM_SETSTEP, 2, 0, 10},
      {PBM_SETPOS, 4, 0, 0},
      {PBM_STEPIT, 0, 0, 4}},
     {0, 5, 2, 0}},
    {"StartingOverGoesToTheMinimum",
     {{PBM_SETRANGE32, 5, 7, MAKELONG(0, 100)},
      {PBM_SETSTEP, 1, 0, 10},
      {PBM_SETPOS, 7, 0, 5},
      {PBM_STEPIT, 0, 0, 7}},
     {5, 7, 1, 5}},
    {"StepBeyondTheIntegerRange",
     {{PBM_SETRANGE32, 0, INT_MAX, MAKELONG(0, 100)},
      {PBM_SETSTEP, static_cast<WPARAM>(INT_MAX), 0, 10},
      {PBM_SETPOS, static_cast<WPARAM>(INT_MAX - 1), 0, 0},
      {PBM_STEPIT, 0, 0, INT_MAX - 1}},
     {0, INT_MAX, INT_MAX, 0}},
    {"NegativeStepStopsAtTheMinimum",
     {{PBM_SETPOS, 5, 0, 0}, {PBM_SETSTEP, static_cast<WPARAM>(-10), 0, 10}, {PBM_STEPIT, 0, 0, 5}},
     {0, 100, -10, 0}},
    {"SetRangeTakesSixteenUnsignedBits",
     {{PBM_SETRANGE, 0, MAKELPARAM(10, 0xFFFF), MAKELONG(0, 100)}},
     {10, 65535, 10, 10}},
    {"SetRangeOfALargeCountKeepsItsLowBits",
     {{PBM_SETRANGE, 0, MAKELPARAM(0, 70000), MAKELONG(0, 100)}},
     {0, 4464, 10, 0}},
    {"SetRange32TakesThirtyTwoBits",
     {{PBM_SETRANGE32, 0, 70000, MAKELONG(0, 100)}, {PBM_SETRANGE32, 0, 80000, MAKELONG(0, 70000)}},
     {0, 80000, 10, 0}},
    {"SetPosStaysInTheRange",
     {{PBM_SETRANGE, 0, MAKELPARAM(10, 20), MAKELONG(0, 100)},
      {PBM_SETPOS, 5, 0, 10},
      {PBM_SETPOS, 25, 0, 10},
      {PBM_SETPOS, 15, 0, 20}},
     {10, 20, 10, 15}},
    {"NarrowerRangePullsThePositionIn",
     {{PBM_SETPOS, 80, 0, 0}, {PBM_SETRANGE, 0, MAKELPARAM(0, 50), MAKELONG(0, 100)}},
     {0, 50, 10, 50}},
    {"OtherMessagesChangeNothing",
     {{WM_USER + 100, 1, 2, 0}, {WM_SHOWWINDOW, 1, 0, 0}},
     {0, 100, 10, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Progress_Bar, testing::ValuesIn(Progress_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Text given at creation and text set later must both end up in the same recorded window text.
TEST_F(Window_Test, ProgressBarTextIsItsWindowText) {
    const HWND bar = CreateWindowExW(0, PROGRESS_CLASSW, u"start", 0, 0, 0, 1, 1, nullptr, nullptr,
                                     nullptr, nullptr);
    EXPECT_EQ(recorded(bar).text, u"start");
    EXPECT_TRUE(SetWindowTextW(bar, u"next"));
    EXPECT_EQ(recorded(bar).text, u"next");
}

} // namespace
