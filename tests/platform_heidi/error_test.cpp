/*
 * Checks what an error report holds after it is raised, thrown, copied or assigned: severity,
 * trace, location, stamp and detail text. Each test builds reports with a null first argument and
 * the shared stamp, then reads them back through their accessors. The copy test destroys its
 * sources before the final comparisons, so text that was only borrowed would be read after it was
 * freed.
 */
#include <heidi/error.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const WCHAR* const Stamp = u"$Workfile: test $";

TEST(Error_Report, SeverityIsTwoForErrorsAndFourForSevereOnes) {
    HT_Exception plain(nullptr, 100, u"here", nullptr, Stamp);
    HT_Error error(nullptr, 101, u"here", nullptr, Stamp);
    HT_Severe_Error severe(nullptr, 102, u"here", nullptr, Stamp);
    EXPECT_EQ(plain.severity(), 2);
    EXPECT_EQ(error.severity(), 2);
    EXPECT_EQ(severe.severity(), 4);
    // Severity is the report's own: caught through a base it stays what was raised.
    try {
        throw severe;
    } catch (const HT_Exception& caught) {
        EXPECT_EQ(caught.severity(), 4);
        EXPECT_EQ(caught.message_id(), 102);
    }
}

TEST(Error_Report, TracePastThirtyTwoKeepsTheFirstThirtyTwo) {
    // All names are in place before the first c_str() is taken, because a later push_back could
    // move the strings and leave the trace with dangling pointers.
    std::vector<std::u16string> names;
    for (int i = 0; i < 40; ++i)
        names.push_back(u"step" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    HT_Error error(nullptr, 100, u"origin", nullptr, Stamp);
    for (const auto& name : names)
        error.add_trace(name.c_str());
    ASSERT_EQ(error.trace_count(), HT_Exception::Max_Trace);
    // This compares addresses, not characters: the trace keeps the caller's pointers, so names
    // must outlive the reads. The eight calls after the thirty-second leave these entries
    // untouched.
    for (int i = 0; i < HT_Exception::Max_Trace; ++i)
        EXPECT_EQ(error.trace(i), names[static_cast<std::size_t>(i)].c_str()) << i;
}

TEST(Error_Report, CopyEqualsTheOriginalAndOwnsItsDetail) {
    auto detail = std::make_unique<std::u16string>(u"pMediaCaps");
    auto original = std::make_unique<HT_Error>(nullptr, 100, u"origin", detail->c_str(), Stamp);
    original->add_trace(u"first");
    original->add_trace(u"second");
    // The report must not point into the caller's text either.
    (*detail)[0] = u'X';
    detail.reset();

    HT_Error copy(*original);
    // The target starts with a detail of its own, so the assignment has to replace existing text,
    // not just fill an empty report.
    HT_Error assigned(nullptr, 1, u"other", u"other detail", nullptr);
    assigned = *original;
    EXPECT_NE(copy.detail(), original->detail());
    EXPECT_NE(assigned.detail(), original->detail());
    original.reset();

    for (const HT_Error* report : {&copy, &assigned}) {
        EXPECT_EQ(std::u16string(report->detail()), u"pMediaCaps");
        EXPECT_EQ(report->message_id(), 100);
        EXPECT_EQ(std::u16string(report->location()), u"origin");
        // The stamp is compared as a pointer, unlike the detail, which each report must hold
        // separately.
        EXPECT_EQ(report->stamp(), Stamp);
        ASSERT_EQ(report->trace_count(), 2);
        EXPECT_EQ(std::u16string(report->trace(1)), u"second");
    }
}

TEST(Error_Report, AbsentDetailReadsAsEmptyText) {
    HT_Error error(nullptr, 103, u"origin", nullptr, Stamp);
    EXPECT_FALSE(error.has_detail());
    EXPECT_EQ(std::u16string(error.detail()), u"");
    HT_Error copy(error);
    EXPECT_FALSE(copy.has_detail());
}

TEST(Error_Report, MessageTextIsEmptyWhenItCannotBeLoaded) {
    HT_Error error(nullptr, 100, u"origin", u"detail", Stamp);
    EXPECT_TRUE(error.message_text().empty());
    EXPECT_EQ(error.message_id(), 100);
}

} // namespace
