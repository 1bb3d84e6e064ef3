/*
 * Makes chosen host operations fail and checks what the caller and the objects see afterwards. A
 * table pairs each operation name with a callable, and one parameterized test arms the fault by
 * that name, expects the call to throw HT_Error, then repeats the call without a fault. The
 * remaining tests cover state after a failure: old parts survive, refused parts are deleted,
 * failed copies come back null and failed calls leave no record. A fault must be armed before the
 * call it is meant for, and it is used up by that call.
 */
#include <heidi/host_faults.h>
#include <heidi/plotter_definition.h>

#include "census_fixture.h"

#include <functional>
#include <memory>
#include <string>

namespace {

// Supplies the default constructor that the setter macros need for their local object, passing an
// empty error handler handle to the base.
struct Definition : HT_Std_Plotter_Definition {
    Definition() : HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler>()) {}
};

// Gives set_data a default-constructible owner in the same way, with a name but no data yet.
struct Item : HT_Custom_Item {
    Item() : HT_Custom_Item(u"Device_ID", HT_Smart_Pointer<HT_Custom_Data>()) {}
};

// One table row. The operation text does double duty: it selects the fault to arm and is the
// location the resulting error must report.
struct Setter {
    const char* operation;
    std::function<void()> call;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Setter.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Setter& setter, std::ostream* out) {
    *out << setter.operation;
}

// Each call works on fresh objects, so that a call that fails leaves nothing behind but what the
// census sees.
#define SETTER(Type, member, ...)                                                                  \
    Setter {                                                                                       \
#member, [] {                                                                              \
            Type object;                                                                           \
            object.member(__VA_ARGS__);                                                            \
        }       \
    }
// For setters that copy their argument: the part is a local, so it is destroyed when the call
// ends, on success and on a throw alike. SETTER passes its arguments straight through, which suits
// plain values and parts whose ownership moves with the call.
#define COPYING_SETTER(Type, member, Part)                                                         \
    Setter {                                                                                       \
#member, [] {                                                                              \
            Type object;                                                                           \
            Part part;                                                                             \
            object.member(&part);                                                                  \
        }       \
    }

// The arguments are evaluated inside the lambda, not when the table is built. Each run of a row
// that says new therefore hands over a fresh part, which matters because the test runs every row
// twice. A new row must use the exact member name, since the macros turn it into the operation
// text.
const Setter Setters[] = {
    SETTER(Definition, set_meta_capabilities, new HT_Meta_Capabilities),
    SETTER(Definition, set_plotter_capabilities, new HT_Std_Plotter_Capabilities),
    SETTER(Definition, set_plotter_configuration, new HT_Std_Plotter_Configuration),
    COPYING_SETTER(Definition, set_shoebox, HT_Shoebox),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_media_capabilities, HT_Media_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_io_capabilities, HT_Plotter_IO_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_phys_pen_capabilities, HT_Pen_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_raster_capabilities, HT_Raster_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_linetype_capabilities,
                   HT_Linetype_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_res_color_mem_capabilities,
                   HT_Res_Color_Mem_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_init_term_capabilities,
                   HT_Init_Term_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Capabilities, set_custom_capabilities, HT_Custom_Capabilities),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_media_configuration, HT_Media_Configuration),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_io_configuration, HT_Plotter_IO_Configuration),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_res_color_mem_configuration,
                   HT_Res_Color_Mem_Configuration),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_init_term_configuration,
                   HT_Init_Term_Configuration),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_phys_pen_configuration, HT_Pen_Configuration),
    COPYING_SETTER(HT_Std_Plotter_Configuration, set_custom_configuration, HT_Custom_Configuration),
    SETTER(HT_Std_Plotter_Configuration, set_validated, true),
    SETTER(HT_Std_Plotter_Configuration, set_default, true),
    SETTER(HT_Meta_Capabilities, set_driver_version, u"1.00"),
    SETTER(HT_Meta_Capabilities, set_meta_flags, 0),
    SETTER(HT_Meta_Capabilities, set_driver_path, u"/drv/x.hdi"),
    SETTER(HT_Meta_Capabilities, set_description, u" - par ORVAN"),
    COPYING_SETTER(HT_Meta_Capabilities, attach_model, HT_Model),
    COPYING_SETTER(HT_Meta_Capabilities, attach_family, HT_Family),
    SETTER(HT_Model, set_model_flags, 0),
    SETTER(HT_Model, set_driver_flags, 0),
    SETTER(HT_Model, set_manufacturer, u""),
    SETTER(HT_Model, set_model_name, u""),
    SETTER(HT_Model, set_driver_name, u""),
    SETTER(HT_Model, set_port_name, u""),
    SETTER(HT_Model, set_location, u""),
    SETTER(HT_Model, set_comment, u""),
    SETTER(HT_Model, set_operating_system, u"2,10,0"),
    SETTER(HT_Model, set_driver_locale, u"4B00409"),
    SETTER(HT_Model, set_output_flags, 1),
    SETTER(HT_Model, set_device_flags, 0),
    SETTER(HT_Model, add_capability, 5, 3),
    SETTER(HT_Model, set_descriptor, u"model"),
    SETTER(HT_Model, set_info, u"info"),
    SETTER(HT_Family, set_family_flags, 0),
    SETTER(HT_Family, set_descriptor, u"family"),
    SETTER(HT_Family, set_info, u"info"),
    SETTER(HT_AutoCAD_Shoebox, set_path, u"c:\\"),
    COPYING_SETTER(HT_Shoebox, attach_autocad_shoebox, HT_AutoCAD_Shoebox),
    SETTER(HT_Plotter_IO_Capabilities, set_io_option, 5, 4),
    SETTER(Item, set_data, HT_Smart_Pointer<HT_Custom_Data>(new HT_Std_Long_Custom_Data(1))),
};

class Failing_Setter : public Census_Test, public ::testing::WithParamInterface<Setter> {};

// The handler catches HT_Error itself, so an exception of an unrelated type would escape and fail
// the test. FAIL covers the case where nothing is thrown.
TEST_P(Failing_Setter, ThrowsAnErrorNamingTheOperation) {
    Host_Faults::fail(GetParam().operation);
    try {
        GetParam().call();
        FAIL() << GetParam().operation << " did not throw";
    } catch (const HT_Error& error) {
        std::string operation = GetParam().operation;
        // The location is UTF-16 and the operation is narrow text, so it is widened character by
        // character. That is exact as long as operation names are plain ASCII.
        EXPECT_EQ(std::u16string(error.location()),
                  std::u16string(operation.begin(), operation.end()));
        EXPECT_EQ(std::u16string(error.detail()), u"Host_Faults");
        EXPECT_EQ(error.message_id(), 101);
        EXPECT_EQ(error.severity(), 2);
    }
    // The same row runs again without arming anything. A fault that stayed active after its first
    // hit would throw here and would also leak into later tests.
    EXPECT_NO_THROW(GetParam().call()) << "a fault fails one call only";
}

INSTANTIATE_TEST_SUITE_P(Host_Setters, Failing_Setter, ::testing::ValuesIn(Setters),
                         [](const auto& info) {
                             // Test names must be unique, and some members occur for two types:
                             // set_descriptor is row 39 for the model and row 42 for the family,
                             // giving set_descriptor_39 and set_descriptor_42.
                             return std::string(info.param.operation) + "_" +
                                    std::to_string(info.index);
                         });

using Fault_Injection_Test = Census_Test;

// A setter that takes ownership has to dispose of its argument even when it throws, because the
// caller passed a bare new and has no pointer left to delete.
TEST_F(Fault_Injection_Test, FailingDefinitionSetterDeletesTheNewPartAndKeepsTheOld) {
    Definition definition;
    auto* kept = new HT_Std_Plotter_Capabilities;
    definition.set_plotter_capabilities(kept);
    // Counted after the first part is installed, so the number already includes it. The refused
    // part must come and go without changing the count.
    long live = HT_Census::live("HT_Std_Plotter_Capabilities");
    Host_Faults::fail("set_plotter_capabilities");
    EXPECT_THROW(definition.set_plotter_capabilities(new HT_Std_Plotter_Capabilities), HT_Error);
    // The count alone could not tell the old part from the new one if they had been swapped, so
    // the identity of the held part is checked as well.
    EXPECT_EQ(definition.get_plotter_capabilities().get(), kept);
    EXPECT_EQ(HT_Census::live("HT_Std_Plotter_Capabilities"), live);
}

// The two parts differ only in their sources, one against none. A count of 1 at the end therefore
// proves that the copy of the first part is still held and that the second did not replace or
// clear it.
TEST_F(Fault_Injection_Test, FailingCopyingSetterKeepsThePartItHeld) {
    HT_Std_Plotter_Capabilities capabilities;
    HT_Media_Capabilities first;
    first.add_source(u"P0");
    capabilities.set_media_capabilities(&first);
    HT_Media_Capabilities second;
    Host_Faults::fail("set_media_capabilities");
    EXPECT_THROW(capabilities.set_media_capabilities(&second), HT_Error);
    EXPECT_EQ(capabilities.get_media_capabilities()->get_source_count(), 1);
}

// Unlike the setters, clone reports failure by returning null and does not throw, so callers have
// to test the result.
TEST_F(Fault_Injection_Test, ACopyToldToFailGivesNull) {
    HT_Meta_Capabilities meta;
    HT_Std_Plotter_Capabilities capabilities;
    HT_Std_Plotter_Configuration configuration;
    Definition definition;
    // Results are converted to void pointers since only null matters here, which lets one loop
    // handle four different classes.
    std::function<void*()> clones[] = {
        [&] { return meta.clone(); },
        [&] { return capabilities.clone(); },
        [&] { return configuration.clone(); },
        [&] { return definition.clone(); },
    };
    for (auto& clone : clones) {
        // Armed again on each pass, because the previous clone has already used up its fault.
        Host_Faults::fail("clone");
        EXPECT_EQ(clone(), nullptr);
    }
}

// The clone counter is shared between classes, not kept for each one. With 2 as the position, the
// meta copy is call one and succeeds, the capabilities copy is call two and gives null, and the
// configuration copy is call three and succeeds. Reordering the three clone statements would
// change which one fails.
TEST_F(Fault_Injection_Test, CopiesCountTogetherSoTheNthCanBeChosen) {
    HT_Meta_Capabilities meta;
    HT_Std_Plotter_Capabilities capabilities;
    HT_Std_Plotter_Configuration configuration;
    Host_Faults::fail("clone", 2);
    std::unique_ptr<HT_Meta_Capabilities> meta_copy(meta.clone());
    std::unique_ptr<HT_Plotter_Capabilities> caps_copy(capabilities.clone());
    std::unique_ptr<HT_Plotter_Configuration> config_copy(configuration.clone());
    EXPECT_NE(meta_copy, nullptr);
    EXPECT_EQ(caps_copy, nullptr);
    EXPECT_NE(config_copy, nullptr);
}

// Repeated calls with the same first value are appended, not merged or overwritten, and a clone
// carries the whole list in the same sequence.
TEST_F(Fault_Injection_Test, RecordedCallsKeepTheirOrder) {
    HT_Model model;
    for (LONG value : {3, 4, 7, 8})
        model.add_capability(5, value);
    const std::vector<HT_Model::Capability> expected = {{5, 3}, {5, 4}, {5, 7}, {5, 8}};
    EXPECT_EQ(model.get_capabilities(), expected);
    std::unique_ptr<HT_Model> copy(model.clone());
    EXPECT_EQ(copy->get_capabilities(), expected);

    HT_Plotter_IO_Capabilities io;
    io.set_io_option(5, 4);
    // The failing call must throw before it records anything, so the list still holds just the
    // pair 5, 4 and not 1, 1.
    Host_Faults::fail("set_io_option");
    EXPECT_THROW(io.set_io_option(1, 1), HT_Error);
    const std::vector<HT_Plotter_IO_Capabilities::Option> recorded = {{5, 4}};
    EXPECT_EQ(io.get_io_options(), recorded);
}

} // namespace
