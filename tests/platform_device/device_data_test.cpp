/*
 * Checks the plotter device base class from the host's side: first the order of its virtual
 * functions in the table, then the state it keeps and the calls it passes on. A Test_Device plays
 * the driver's part and records what reaches it, such as the calls, the document, the updated
 * rectangle and the window seen while establishing. The tests then compare that record with what
 * they asked for. Apart from the slot check they run on the census fixture, whose live-object
 * count shows how many copies of a definition exist.
 */
#include "test_device.h"

#include <heidi/plotter_definition.h>

#include "../platform_heidi/census_fixture.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>

namespace {

using Device_Data_Test = Census_Test;

// The vtable index of a virtual member function: the Itanium C++ ABI stores it in a pointer to
// member as one plus its byte offset in the table.
template <class Member> std::ptrdiff_t slot_of(Member member) {
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t));
    // The first word holds the encoded slot; the second is an adjustment of the object pointer and
    // is not used. With 8-byte pointers, the table entry at index 2 has offset 16, is stored as 17
    // and gives (17 - 1) / 8 = 2.
    std::ptrdiff_t words[2];
    std::memcpy(words, &member, sizeof words);
    return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

// A driver's device is laid out against these slots: the destructor takes the first (two table
// entries under this ABI), then the host's operations in this order.
TEST(Device_Slots, TheHostOperationsKeepTheirSlotOrder) {
    using D = HT_Plotter_Device_Data;
    const std::ptrdiff_t slots[] = {
        slot_of(&D::get_device_features),
        slot_of(&D::get_renderer_options),
        slot_of(&D::get_desired_renderer_options),
        slot_of(&D::optimize_current_options),
        slot_of(&D::optimize_current_renderer_options),
        slot_of(&D::get_device_options),
        slot_of(&D::establish_configuration),
        slot_of(&D::establish_all),
        slot_of(&D::begin_picture),
        slot_of(&D::begin_picture_all),
        slot_of(&D::end_picture),
        slot_of(&D::end_picture_all),
        slot_of(&D::update),
        slot_of(&D::update_all),
        slot_of(&D::flush),
        slot_of(&D::set_plotter_definition),
        slot_of(&D::set_error_handler),
        slot_of(&D::get_plotter_definition),
        slot_of(&D::get_banding_requirements),
        slot_of(&D::get_banding_rectangle),
        slot_of(&D::is_preplot_pass),
        slot_of(&D::can_alpha_blend),
        slot_of(&D::truetype_text_info),
        slot_of(&D::set_true_bounds),
        slot_of(&D::set_current_viewport_bounds),
        slot_of(&D::get_tessellate_text_to_triangles),
        slot_of(&D::set_plot_transparency),
        slot_of(&D::get_plot_transparency),
    };
    // The first operation must sit in slot 2, behind the two destructor entries, and the last of
    // the 28 in slot 29. Inserting or moving a virtual function shifts those after it and fails
    // here.
    for (std::size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i], static_cast<std::ptrdiff_t>(i + 2)) << "operation " << i + 2;
}

TEST_F(Device_Data_Test, BothAccessorsAnswerTheAskedForOptions) {
    Test_Device device;
    // Addresses are compared, so two separate objects with equal values would not pass.
    EXPECT_EQ(&device.get_renderer_options(), &device.get_desired_renderer_options());
    EXPECT_NE(&device.get_renderer_options(), &device.get_current_renderer_options());
}

TEST_F(Device_Data_Test, EstablishingFillsTheCurrentOptionsBeforeTheDeviceRuns) {
    Test_Device device;
    HT_Renderer_Options& asked = device.get_renderer_options();
    asked.set_buffer_depth(8);
    asked.set_window_size(32767, 32767);
    asked.set_pixel_aspect(1.0);
    // The current options already have a depth of 24, so the asked 8 must not overwrite it. The
    // window size is set only in the asked options and has to be carried over.
    device.get_current_renderer_options().set_buffer_depth(24);
    device.establish_result = 7;

    EXPECT_EQ(device.establish_all(), 7);
    // This is the size the device saw inside its own establish call, so the options must be filled
    // before that call, not after it.
    EXPECT_EQ(device.window_at_establish.width, 32767);
    const HT_Renderer_Options& current = device.get_current_renderer_options();
    EXPECT_EQ(current.get_buffer_depth(), 24);
    EXPECT_EQ(current.get_window_size().height, 32767);

    // What the device sets in the current options stays through the next establish.
    device.get_current_renderer_options().set_window_size(2489, 3509);
    // The asked size is still 32767 by 32767 here; copying it again would undo the 2489 by 3509
    // just set. The reference taken above sees the change because it names the device's own
    // object.
    device.establish_all();
    EXPECT_EQ(current.get_window_size().width, 2489);
    EXPECT_EQ(current.get_window_size().height, 3509);
}

TEST_F(Device_Data_Test, TheAllOperationsReachTheDevicesOwn) {
    Test_Device device;
    HT_Document_Info document;
    device.begin_picture_all(&document);
    device.end_picture_all();
    EXPECT_EQ(device.begun, &document);
    EXPECT_EQ(device.calls, (std::vector<std::string>{"begin_picture", "end_picture"}));
}

// The rectangle includes its last row and column, so right is x + width - 1 (10 + 100 - 1 = 109)
// and a window of 1 by 1 gives equal edges. In the last case x + width - 1 would pass the largest
// LONG, so right stops at that maximum, while top still fits: -10 + max - 1 = max - 11.
TEST_F(Device_Data_Test, UpdateAllCoversTheCurrentWindow) {
    const struct {
        LONG x, y, width, height;
        HT_Int_Rectangle whole;
    } cases[] = {
        {10, 20, 100, 50, {10, 20, 109, 69}},
        {0, 0, 1, 1, {0, 0, 0, 0}},
        {std::numeric_limits<LONG>::max() - 5,
         -10,
         100,
         std::numeric_limits<LONG>::max(),
         {std::numeric_limits<LONG>::max() - 5, -10, std::numeric_limits<LONG>::max(),
          std::numeric_limits<LONG>::max() - 11}},
    };
    for (const auto& c : cases) {
        Test_Device device;
        device.get_current_renderer_options().set_window_origin(c.x, c.y);
        device.get_current_renderer_options().set_window_size(c.width, c.height);
        device.update_all();
        EXPECT_EQ(device.updated.left, c.whole.left);
        EXPECT_EQ(device.updated.bottom, c.whole.bottom);
        EXPECT_EQ(device.updated.right, c.whole.right);
        EXPECT_EQ(device.updated.top, c.whole.top);
    }
}

TEST_F(Device_Data_Test, TheDeviceHoldsOneReferenceToItsErrorHandler) {
    HT_Smart_Pointer<HT_Error_Handler> first(new HT_Error_Handler);
    HT_Smart_Pointer<HT_Error_Handler> second(new HT_Error_Handler);
    {
        Test_Device device;
        device.set_error_handler(first);
        // One reference is the local pointer's and one the device's. Setting another handler has
        // to release the first, which brings its count back to 1.
        EXPECT_EQ(first.use_count(), 2);
        device.set_error_handler(second);
        EXPECT_EQ(first.use_count(), 1);
        EXPECT_EQ(second.use_count(), 2);
        EXPECT_EQ(device.get_error_handler().get(), second.get());
    }
    // The device is gone at the end of the inner block and must have dropped its reference.
    EXPECT_EQ(second.use_count(), 1);
}

TEST_F(Device_Data_Test, TheDefinitionHandedOutIsANewCopy) {
    Test_Device device;
    EXPECT_EQ(device.get_plotter_definition(), nullptr);
    HT_Smart_Pointer<HT_Plotter_Definition> given(
        new HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>()));
    device.set_plotter_definition(given);
    // The caller owns the definition it gets, so it goes straight into a unique_ptr.
    std::unique_ptr<HT_Plotter_Definition> copy(device.get_plotter_definition());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), given.get());
    // Three are alive: the one given, the copy the device made for itself, and the copy it handed
    // out.
    EXPECT_EQ(HT_Census::live("HT_Std_Plotter_Definition"), 3);
}

TEST_F(Device_Data_Test, TheDeviceKeepsTheBoundsAndTransparencyItIsGiven) {
    Test_Device device;
    // The two rectangles share no number, so bounds stored in the wrong place would show up in the
    // checks below.
    device.set_true_bounds(HT_Int_Rectangle{1, 2, 3, 4});
    device.set_current_viewport_bounds(HT_Int_Rectangle{5, 6, 7, 8});
    device.set_plot_transparency(true);
    EXPECT_EQ(device.get_true_bounds().top, 4);
    EXPECT_EQ(device.get_current_viewport_bounds().left, 5);
    EXPECT_TRUE(device.get_plot_transparency());
}

} // namespace
