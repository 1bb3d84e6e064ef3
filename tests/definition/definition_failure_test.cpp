// Every creation operation and setter the definition's construction relies on failing in turn:
// the report that reaches the host, and nothing created before the failure left alive.
#include <gtest/gtest.h>

#include <heidi/census.h>
#include <heidi/host_faults.h>

#include <memory>

#include "definition/rasterpldef.h"

namespace {

// Makes one host operation fail by name, builds a definition and compares the report that comes
// out with the row for that operation. Rows with id 100 are creations that the driver reports
// itself, with its own location, detail and stamp; rows with id 101 are reports raised inside host
// setters. A census taken before the fault is armed must equal the one taken after the report has
// been handled, which shows that partly built objects were released. A shoebox that cannot be
// created raises nothing and has its own test.
struct Failure_Case {
    const char* operation;
    int id;
    const char16_t* location;
    const char16_t* detail;
    // Null means the stamp is not compared, unlike a null trace, which requires the report's trace
    // to be empty.
    const char16_t* stamp;
    // The constructor that appends its location on the report's way out (none for reports the
    // driver raises itself).
    const char16_t* trace;
};

constexpr char16_t Meta[] = u"HT_RASTER_Plotter_Definition::initMetaCaps";
constexpr char16_t Caps[] = u"HT_RASTER_Plotter_Capabilities::HT_RASTER_Plotter_Capabilities";
constexpr char16_t Cfg[] = u"HT_RASTER_Plotter_Configuration::HT_RASTER_Plotter_Configuration";
// The stamps are compared as complete text, revision included, so a changed stamp in the driver's
// source needs the same change here.
constexpr char16_t Def_Stamp[] = u"$Workfile: rasterpldef $ $Revision: 24 $";
constexpr char16_t Caps_Stamp[] = u"$Workfile: rasterplcaps $ $Revision: 5 $";
constexpr char16_t Cfg_Stamp[] = u"$Workfile: rasterplcfg $ $Revision: 5 $";
// The detail text carried by the reports of the failing setters.
constexpr char16_t Host[] = u"Host_Faults";

// The operation is both the name passed to Host_Faults and the name of the test, so it must be
// unique and consist of letters, digits and underscores. The first three rows share one detail, so
// the report does not tell which of the three creations failed. set_meta_capabilities is the one
// setter row where no constructor adds its location.
const Failure_Case Failures[] = {
    {"HD_Create_Meta_Capabilities", 100, Meta, u"pmeta_pmodel_pfamily", Def_Stamp, nullptr},
    {"HD_Create_Model", 100, Meta, u"pmeta_pmodel_pfamily", Def_Stamp, nullptr},
    {"HD_Create_Family", 100, Meta, u"pmeta_pmodel_pfamily", Def_Stamp, nullptr},
    {"HD_Create_Media_Capabilities", 100, Caps, u"pMediaCaps", Caps_Stamp, nullptr},
    {"HD_Create_Plotter_IO_Capabilities", 100, Caps, u"pIOCaps", Caps_Stamp, nullptr},
    {"HD_Create_Pen_Capabilities", 100, Caps, u"pPhysPenCaps", Caps_Stamp, nullptr},
    {"HD_Create_Raster_Capabilities", 100, Caps, u"pRasterCaps", Caps_Stamp, nullptr},
    {"HD_Create_Linetype_Capabilities", 100, Caps, u"pLinetypeCaps", Caps_Stamp, nullptr},
    {"HD_Create_ResColorMem_Capabilities", 100, Caps, u"pRCMCaps", Caps_Stamp, nullptr},
    {"HD_Create_InitTerm_Capabilities", 100, Caps, u"pInitTermCaps", Caps_Stamp, nullptr},
    {"HD_Create_Custom_Capabilities", 100, Caps, u"pCustomCaps", Caps_Stamp, nullptr},
    {"HD_Create_Media_Configuration", 100, Cfg, u"pMediaCfg", Cfg_Stamp, nullptr},
    {"HD_Create_Plotter_IO_Configuration", 100, Cfg, u"pIOCfg", Cfg_Stamp, nullptr},
    {"HD_Create_Pen_Configuration", 100, Cfg, u"pPhysPenCfg", Cfg_Stamp, nullptr},
    {"HD_Create_ResColorMem_Configuration", 100, Cfg, u"pRCMCfg", Cfg_Stamp, nullptr},
    {"HD_Create_InitTerm_Configuration", 100, Cfg, u"pInitTermCfg", Cfg_Stamp, nullptr},
    {"HD_Create_Custom_Configurations", 100, Cfg, u"pCustomCfg", Cfg_Stamp, nullptr},
    // Host setters raise their own reports; the driver's containers add their location.
    {"set_media_capabilities", 101, u"set_media_capabilities", Host, nullptr, Caps},
    {"set_custom_capabilities", 101, u"set_custom_capabilities", Host, nullptr, Caps},
    {"set_media_configuration", 101, u"set_media_configuration", Host, nullptr, Cfg},
    {"set_custom_configuration", 101, u"set_custom_configuration", Host, nullptr, Cfg},
    {"set_meta_capabilities", 101, u"set_meta_capabilities", Host, nullptr, nullptr},
};

class Definition_Failure : public testing::TestWithParam<Failure_Case> {
protected:
    // Runs after an early return from the test body too, so an armed fault does not reach the next
    // test.
    void TearDown() override { Host_Faults::clear(); }
};

TEST_P(Definition_Failure, ReachesTheHostAndLeavesNothingAlive) {
    const Failure_Case& c = GetParam();
    // Created before the first census and still held at the second, so the handler cannot make the
    // two differ.
    HT_Smart_Pointer<HT_Error_Handler> handler(new HT_Error_Handler);
    const auto before = HT_Census::snapshot();
    Host_Faults::fail(c.operation);
    try {
        std::unique_ptr<HT_RASTER_Plotter_Definition> definition(
            new HT_RASTER_Plotter_Definition(handler));
        // FAIL returns from the test body, so the census is not compared when the definition was
        // built after all.
        FAIL() << "the definition was built although " << c.operation << " failed";
    } catch (const HT_Severe_Error&) {
        // Handlers are tried in order; with this one first, a severe report fails the test instead
        // of being compared with the row.
        FAIL() << "a severe report for " << c.operation;
    } catch (const HT_Error& report) {
        EXPECT_EQ(report.message_id(), c.id);
        EXPECT_EQ(std::u16string(report.location()), c.location);
        EXPECT_EQ(std::u16string(report.detail()), c.detail);
        if (c.stamp) {
            EXPECT_EQ(std::u16string(report.stamp()), c.stamp);
        }
        if (c.trace) {
            // ASSERT rather than EXPECT, because the next line reads trace 0 and needs it to
            // exist.
            ASSERT_EQ(report.trace_count(), 1);
            EXPECT_EQ(std::u16string(report.trace(0)), c.trace);
        } else {
            EXPECT_EQ(report.trace_count(), 0);
        }
    }
    // Taken outside the handlers, when the report object itself has been destroyed and cannot be
    // counted.
    EXPECT_EQ(HT_Census::snapshot(), before) << "objects left alive or deleted twice";
}

INSTANTIATE_TEST_SUITE_P(Operations, Definition_Failure, testing::ValuesIn(Failures),
                         [](const testing::TestParamInfo<Failure_Case>& info) {
                             return std::string(info.param.operation);
                         });

// A plain TEST does not use the fixture class of the same name, so its TearDown does not run and
// the fault is cleared by hand. Nothing is caught here: an exception from the constructor would
// fail the test.
TEST(Definition_Failure, NoShoeboxCreatedLeavesTheDefinitionWithoutOne) {
    Host_Faults::fail("HD_Create_Shoebox");
    HT_RASTER_Plotter_Definition definition(
        HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler));
    Host_Faults::clear();
    EXPECT_FALSE(definition.get_shoebox());
}

} // namespace
