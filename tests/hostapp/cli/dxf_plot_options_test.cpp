#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

Plot_Options parse(std::vector<std::string> options, const std::string& drawing = "plan.DXF") {
    std::vector<std::string> args = {"plot", "driver.hdi", "plot.cfg", drawing};
    args.insert(args.end(), options.begin(), options.end());
    return parse_command_line(args).plot;
}

std::string refusal(std::vector<std::string> options, const std::string& drawing = "plan.dxf") {
    try {
        parse(std::move(options), drawing);
    } catch (const Usage_Error& error) {
        return error.what();
    }
    return "parsed";
}

TEST(Dxf_Plot_Options, PlacementOptionsAreTaken) {
    const Plot_Options o = parse({"--scale", "1:12.5", "--units=in", "--origin", "upper-right",
                                  "--rotate", "90", "--font", "my.ttf"});
    EXPECT_EQ(o.placement.scale, 12.5);
    EXPECT_EQ(o.placement.units, Dxf_Units::inches);
    EXPECT_EQ(o.placement.origin, Dxf_Origin::upper_right);
    EXPECT_TRUE(o.placement.rotate);
    EXPECT_EQ(o.font, "my.ttf");
    const Plot_Options fitted = parse({});
    EXPECT_FALSE(fitted.placement.scale);
    EXPECT_FALSE(fitted.placement.rotate);
}

TEST(Dxf_Plot_Options, ALayoutIsAnOptionOfDxfDrawingsAndNeedsAName) {
    const Plot_Options o = parse({"--layout", "Sheet 1"});
    EXPECT_EQ(o.layout, "Sheet 1");
    EXPECT_EQ(o.dxf_only, std::vector<std::string>{"--layout"});
    EXPECT_EQ(refusal({"--layout", ""}),
              "--layout takes a layout's name or list, not an empty name");
}

TEST(Dxf_Plot_Options, WrongPlacementOptionsAreRefused) {
    const struct {
        std::vector<std::string> options;
        std::string drawing;
        std::string message;
    } cases[] = {
        {{"--scale", "1:0"},
         "plan.dxf",
         "--scale takes 1:N with N above 0 (decimals allowed), not \"1:0\""},
        {{"--scale", "1:-2"},
         "plan.dxf",
         "--scale takes 1:N with N above 0 (decimals allowed), not \"1:-2\""},
        {{"--scale", "2:1"},
         "plan.dxf",
         "--scale takes 1:N with N above 0 (decimals allowed), not \"2:1\""},
        {{"--scale", "1:nan"},
         "plan.dxf",
         "--scale takes 1:N with N above 0 (decimals allowed), not \"1:nan\""},
        {{"--units", "cm", "--scale", "1:1"},
         "plan.dxf",
         "--units takes mm or in, not \"cm\"; did you mean mm?"},
        {{"--origin", "centre"},
         "plan.dxf",
         "--origin takes lower-left, lower-right, upper-left or upper-right, not \"centre\""},
        {{"--scale", "1:2", "--origin", "uper-left"},
         "plan.dxf",
         "--origin takes lower-left, lower-right, upper-left or upper-right, not \"uper-left\"; "
         "did you mean upper-left?"},
        {{"--scale", "1:2", "--units", "In"},
         "plan.dxf",
         "--units takes mm or in, not \"In\"; did you mean in?"},
        {{"--rotate", "180"}, "plan.dxf", "--rotate takes 90 (or 0), not \"180\""},
        {{"--origin", "upper-left"},
         "plan.dxf",
         "--origin goes with --scale 1:N; a drawing without it is fitted to the printable area"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.options, c.drawing), c.message);
}

} // namespace
