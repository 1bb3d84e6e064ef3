/*
 * Checks how a plot is cancelled and how its failures are reported through the standard plot
 * status, and how a shoebox carries that status to the driver. The driver's side asks through
 * query and tells through report; the host's side orders a cancel, at once or after a number of
 * queries, and reads the answers back. Copies of a shoebox share one status object but each have a
 * plot file name of their own, and the later tests check both halves of that.
 */
#include <heidi/plot_status.h>
#include <heidi/plotter_definition.h>

#include "../platform_heidi/census_fixture.h"

#include <memory>
#include <vector>

namespace {

using Plot_Status_Test = Census_Test;

// Asks the cancel question the given number of times and turns each nonzero answer into 1, so the
// lists compare without depending on the exact value. Asking changes the status: each call may use
// up one of the queries that cancel_after lets through.
std::vector<int> cancel_answers(HT_Std_Plot_Status& status, int queries) {
    std::vector<int> answers;
    for (int i = 0; i < queries; ++i)
        answers.push_back(status.query(HT_Plot_Status::Query_Cancelled) != 0 ? 1 : 0);
    return answers;
}

// An order of 3 answers 0 three times and 1 from the fourth query on. Zero cancels at the next
// query, and a negative number does the same.
TEST_F(Plot_Status_Test, CancelAfterLetsTheGivenNumberOfQueriesThrough) {
    const struct {
        int after;
        std::vector<int> answers;
    } cases[] = {
        {0, {1, 1, 1}},
        {1, {0, 1, 1}},
        {3, {0, 0, 0, 1, 1}},
        {-2, {1, 1}},
    };
    for (const auto& c : cases) {
        HT_Std_Plot_Status status;
        // Queries before the order do not count towards it.
        cancel_answers(status, 4);
        status.cancel_after(c.after);
        EXPECT_EQ(cancel_answers(status, static_cast<int>(c.answers.size())), c.answers)
            << "after " << c.after;
    }
}

// Counted or not, and armed to cancel later or not, a cancel answers from the next query on.
TEST_F(Plot_Status_Test, APlotRunsUntilCancelled) {
    enum Counting { Uncounted, Counted, Armed };
    for (const Counting counting : {Uncounted, Counted, Armed}) {
        HT_Std_Plot_Status status;
        if (counting == Counted)
            status.count_queries();
        // 100 is far more than the five queries made here, so the cancel that answers comes from
        // cancel() and not from this order.
        if (counting == Armed)
            status.cancel_after(100);
        EXPECT_EQ(cancel_answers(status, 3), (std::vector<int>{0, 0, 0})) << counting;
        status.cancel();
        EXPECT_FALSE(status.was_cancelled()) << "no query has answered yet";
        EXPECT_EQ(cancel_answers(status, 2), (std::vector<int>{1, 1})) << counting;
        EXPECT_TRUE(status.was_cancelled()) << counting;
        // The count is the 3 queries before the cancel plus the 2 after it. It stays 0 unless
        // count_queries or cancel_after has switched counting on.
        EXPECT_EQ(status.get_cancel_query_count(), counting == Uncounted ? 0 : 5) << counting;
    }
}

TEST_F(Plot_Status_Test, OtherQueriesAnswerNothingAndDoNotCount) {
    HT_Std_Plot_Status status;
    status.cancel_after(1);
    EXPECT_EQ(status.query(1), 0);
    EXPECT_EQ(status.query(2), 0);
    // This is the one query that cancel_after(1) lets through; had the two before it counted, the
    // answer would already be a cancel.
    EXPECT_EQ(status.query(HT_Plot_Status::Query_Cancelled), 0);
    status.cancel();
    EXPECT_EQ(status.query(7), 0);
    EXPECT_EQ(status.get_cancel_query_count(), 1);
}

TEST_F(Plot_Status_Test, ReportsAreKeptInOrder) {
    HT_Std_Plot_Status status;
    EXPECT_TRUE(status.get_reports().empty());
    status.report(HT_Plot_Status::Report_Output_Failed);
    status.report(5);
    status.report(HT_Plot_Status::Report_Output_Failed);
    EXPECT_EQ(status.get_reports(), (std::vector<int>{2, 5, 2}));
    EXPECT_EQ(status.query(HT_Plot_Status::Query_Cancelled), 0);
}

// The host hands the driver a copy of its shoebox; the copy must reach the same live status.
TEST_F(Plot_Status_Test, EveryCopyOfTheShoeboxSharesOneStatus) {
    // The raw pointer is kept only for comparing and for acting as the host. The shoeboxes' smart
    // pointers own the object, so it must not be deleted here.
    auto* status = new HT_Std_Plot_Status;
    auto original = std::make_unique<HT_Shoebox>();
    EXPECT_EQ(original->get_plot_status(), nullptr);
    original->set_plot_status(HT_Smart_Pointer<HT_Plot_Status>(status));
    original->set_plot_file_name(u"C:\\plots\\A1.plt");

    HT_Std_Plotter_Definition definition{HT_Smart_Pointer<HT_Error_Handler>()};
    definition.set_shoebox(original.get());
    std::unique_ptr<HT_Shoebox> clone(original->clone());
    original.reset();
    // The original shoebox is gone, yet exactly one status lives, held by the definition's copy
    // and the clone.
    EXPECT_EQ(HT_Census::live("HT_Std_Plot_Status"), 1);

    auto held = definition.get_shoebox();
    ASSERT_EQ(held->get_plot_status(), status);
    EXPECT_EQ(clone->get_plot_status(), status);
    EXPECT_EQ(held->get_plot_file_name(), HT_String(u"C:\\plots\\A1.plt"));
    // The report goes in through one copy, the cancel through the raw pointer, and the answer
    // comes out through the other copy.
    held->get_plot_status()->report(HT_Plot_Status::Report_Output_Failed);
    status->cancel();
    EXPECT_NE(clone->get_plot_status()->query(HT_Plot_Status::Query_Cancelled), 0);
    EXPECT_EQ(status->get_reports(), std::vector<int>{2});
}

TEST_F(Plot_Status_Test, ThePlotFileNameBelongsToEachCopy) {
    HT_Shoebox shoebox;
    EXPECT_TRUE(shoebox.get_plot_file_name().is_empty());
    shoebox.set_plot_file_name(u"/plots/a.prn");
    std::unique_ptr<HT_Shoebox> copy(shoebox.clone());
    // Null clears the name in this shoebox; the clone made before keeps its own.
    shoebox.set_plot_file_name(nullptr);
    EXPECT_TRUE(shoebox.get_plot_file_name().is_empty());
    EXPECT_EQ(copy->get_plot_file_name(), HT_String(u"/plots/a.prn"));
}

} // namespace
