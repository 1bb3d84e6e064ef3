// A device configured as the host configures one, in the census check of every host test: what
// a test leaves alive or deletes twice fails it.
#pragma once

#include <heidi/error.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../platform_heidi/census_fixture.h"
#include "device/raster.h"
#include "source_definition.h"

// Lets a test reach the definition the device holds.
class Test_Driver : public RASTER_Driver {
public:
    HT_Plotter_Definition* held_definition() const { return m_plotter_definition; }
};

class Device_Test : public Census_Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The host's order: error handler, then the definition.
    void configure(const Page_Setup& page, const std::vector<Item>& items = {});

    HT_Smart_Pointer<HT_Error_Handler> handler;
    std::unique_ptr<Test_Driver> device;
};

struct Expected_Report {
    bool severe;
    int id;
    std::u16string location;
    std::u16string detail;
    std::u16string stamp;
};

constexpr char16_t Raster_Stamp[] = u"$Workfile: raster $ $Revision: 37 $";
constexpr char16_t Rasterdraw_Stamp[] = u"$Workfile: rasterdraw $ $Revision: 33 $";
constexpr char16_t Invalid_Color_System_Text[] = u"Invalid color system or palette depth";

// Runs the call and checks the report it must raise, field by field.
void expect_report(const std::function<void()>& call, const Expected_Report& expected);
// Checks that the handler was handed exactly the one report, field by field.
void expect_handed_report(const HT_Error_Handler& handler, const Expected_Report& expected);
