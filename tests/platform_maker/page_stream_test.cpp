/*
 * Runs whole jobs through the render module and checks the return codes and the PostScript text
 * that reaches the output callback. A job goes through InitJob, InitPage, its bands, the end of
 * the page and DestroyJob, with Session passing the handle from call to call. Two of the tests end
 * the page by calling the module directly, to see what a job still accepts afterwards.
 */
#include "maker_fixture.h"

namespace {

using Page_Stream = Maker_Test;

TEST_F(Page_Stream, EveryCallOfAPageWritesToTheCallback) {
    struct Step {
        const char* name;
        std::int32_t (*call)(Session&);
    };
    // The order matters: InitJob sets the handle the later steps use, and the bands follow each
    // other down the page, 64 + 64 + 2 = 130 rows.
    const Step steps[] = {
        {"InitJob", [](Session& s) { return s.init_job(); }},
        {"InitPage", [](Session& s) { return s.init_page(); }},
        {"BandOut 0", [](Session& s) { return s.band(0, 64); }},
        {"BandOut 1", [](Session& s) { return s.band(64, 64); }},
        {"BandOut 2", [](Session& s) { return s.band(128, 2); }},
        {"TerminatePageEx", [](Session& s) { return s.terminate_page(); }},
        {"DestroyJob", [](Session& s) { return s.destroy(); }},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.call(session), 0) << step.name;
        EXPECT_GT(session.last_output(), 0u) << step.name;
    }
    const std::string& stream = session.stream();
    EXPECT_EQ(stream.rfind("%!PS-Adobe-3.0\n", 0), 0u);
    EXPECT_TRUE(stream.ends_with("%%EOF\n"));
    // A band line holds the band's index and its page rectangle as left, top, right, bottom. The
    // second band starts at row 64 with 64 rows, hence "1 0 64 90 128".
    EXPECT_EQ(lines_after(stream, "%%ORVAN-Band: "),
              (std::vector<std::string>{"0 0 0 90 64", "1 0 64 90 128", "2 0 128 90 130"}));
    EXPECT_EQ(lines_after(stream, "%%ORVAN-Page_Rows: "), std::vector<std::string>{"130"});
    // The header defers the page count with "(atend)", and the trailer then gives it.
    EXPECT_EQ(lines_after(stream, "%%Pages: "), (std::vector<std::string>{"(atend)", "1"}));
}

TEST_F(Page_Stream, HandlesKeepConcurrentJobsApart) {
    Job_Records other_records{App14_Drv, 2};
    Session other{module, other_records};
    session.open();
    other.open();
    EXPECT_NE(session.handle, other.handle);
    ASSERT_EQ(other.band(0, 64), 0);
    // The calls of the two jobs interleave, so a row count shared between them would show: this
    // job must end at 30 + 5 = 35 rows, the other at 64.
    ASSERT_EQ(session.band(0, 30), 0);
    ASSERT_EQ(other.terminate_page(), 0);
    ASSERT_EQ(other.destroy(), 0);
    // The first job still runs after the second is gone.
    ASSERT_EQ(session.band(30, 5), 0);
    ASSERT_EQ(session.terminate_page(), 0);
    ASSERT_EQ(session.destroy(), 0);
    EXPECT_EQ(lines_after(session.stream(), "%%ORVAN-Page_Rows: "), std::vector<std::string>{"35"});
    EXPECT_EQ(lines_after(other.stream(), "%%ORVAN-Page_Rows: "), std::vector<std::string>{"64"});
}

TEST_F(Page_Stream, ResetJobGivesUpTheOpenPage) {
    session.open();
    ASSERT_EQ(session.band(0, 64), 0);
    // Called on the module itself, so last_output() is not updated, though the callback still adds
    // to the stream.
    EXPECT_EQ(module.reset_job(session.handle), 0);
    EXPECT_EQ(lines_after(session.stream(), "%%ORVAN-Page_Abandoned").size(), 1u);
    // One page per job: the page is over.
    EXPECT_EQ(session.band(64, 64), -2);
    EXPECT_EQ(session.init_page(), -2);
    EXPECT_EQ(session.destroy(), 0);
}

TEST_F(Page_Stream, TerminatePageEndsThePageComplete) {
    session.open();
    ASSERT_EQ(session.band(0, 64), 0);
    // The size is taken by hand because the direct call below bypasses Session's own measuring.
    const std::size_t before = session.stream().size();
    EXPECT_EQ(module.terminate_page(session.handle), 0);
    EXPECT_GT(session.stream().size(), before);
    EXPECT_TRUE(lines_after(session.stream(), "%%ORVAN-Page_Abandoned").empty());
    // The page can be ended once; a second end is refused with -2, while the job still has to be
    // destroyed.
    EXPECT_EQ(session.terminate_page(), -2);
    EXPECT_EQ(session.destroy(), 0);
}

} // namespace
