/*
 * Builds a fresh device and error handler for each test and compares raised or handed reports with
 * expected ones. The census base is set up first and torn down last, so its check covers both
 * objects. configure passes the handler before the definition, so it is in place when the
 * definition is refused. Both report checks end in expect_fields, which tells a severe error from
 * a plain one by its dynamic type.
 */
#include "device_fixture.h"

void Device_Test::SetUp() {
    Census_Test::SetUp();
    handler = HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler);
    device = std::make_unique<Test_Driver>();
}

void Device_Test::TearDown() {
    // The device goes before the handler, and both before the census check, which would otherwise
    // count them as left alive.
    device.reset();
    handler.reset();
    Census_Test::TearDown();
}

void Device_Test::configure(const Page_Setup& page, const std::vector<Item>& items) {
    device->set_error_handler(handler);
    device->set_plotter_definition(make_source(page, items));
}

namespace {

void expect_fields(const HT_Exception& report, const Expected_Report& expected) {
    EXPECT_EQ(dynamic_cast<const HT_Severe_Error*>(&report) != nullptr, expected.severe);
    EXPECT_NE(dynamic_cast<const HT_Error*>(&report), nullptr);
    EXPECT_EQ(report.message_id(), expected.id);
    EXPECT_EQ(std::u16string(report.location()), expected.location);
    EXPECT_EQ(std::u16string(report.detail()), expected.detail);
    EXPECT_EQ(std::u16string(report.stamp()), expected.stamp);
    EXPECT_EQ(report.trace_count(), 0);
}

} // namespace

void expect_report(const std::function<void()>& call, const Expected_Report& expected) {
    try {
        call();
        // Reached only when the call returns normally. Exceptions of other types are not caught
        // here and fail the test in GoogleTest.
        ADD_FAILURE() << "no report raised";
    } catch (const HT_Exception& report) {
        expect_fields(report, expected);
    }
}

void expect_handed_report(const HT_Error_Handler& handler, const Expected_Report& expected) {
    // ASSERT_EQ leaves this function on a mismatch, so front is not called on an empty list.
    ASSERT_EQ(handler.get_reports().size(), 1u);
    expect_fields(*handler.get_reports().front(), expected);
}
