/*
 * Checks how the plot command's options for DXF drawings are read and refused. Both helpers put
 * the options behind a fixed command, driver, configuration and drawing, then run the whole of
 * parse_command_line. Accepted options are checked in the Plot_Options that come back, refused
 * ones by the exact text of the Usage_Error. Rules between options, such as --origin needing a
 * scale, are therefore tested along with the single values.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options follow the four positional arguments. The default drawing has its extension in upper
// case, so the accepting tests also show that placement options are taken for a .DXF name.
Plot_Options parse(std::vector<std::string> options, const std::string& drawing = "plan.DXF") {
    std::vector<std::string> args = {"plot", "driver.hdi", "plot.cfg", drawing};
    args.insert(args.end(), options.begin(), options.end());
    return parse_command_line(args).plot;
}

// Gives the Usage_Error's message, or "parsed" when the command line is accepted, so one string
// comparison covers both outcomes.
std::string refusal(std::vector<std::string> options, const std::string& drawing = "plan.dxf") {
    try {
        parse(std::move(options), drawing);
    } catch (const Usage_Error& error) {
        return error.what();
    }
    return "parsed";
}

TEST(Dxf_Plot_Options, PlacementOptionsAreTaken) {
    // Mixes the two spellings of an option, the value as the next argument and the value after an
    // equals sign.
    const Plot_Options o = parse({"--scale", "1:12.5", "--units=in", "--origin", "upper-right",
                                  "--rotate", "90", "--font", "my.ttf"});
    EXPECT_EQ(o.placement.scale, 12.5);
    EXPECT_EQ(o.placement.units, Dxf_Units::inches);
    EXPECT_EQ(o.placement.origin, Dxf_Origin::upper_right);
    EXPECT_EQ(o.placement.rotation, 90);
    EXPECT_EQ(o.font, "my.ttf");
    // Without options, scale and units stay unset instead of holding a default value, so later
    // code can tell "not given" from a given value; the rotation is 0 and the area the extents.
    const Plot_Options fitted = parse({});
    EXPECT_FALSE(fitted.placement.scale);
    EXPECT_FALSE(fitted.placement.units);
    EXPECT_EQ(fitted.placement.rotation, 0);
    EXPECT_EQ(fitted.placement.area, Dxf_Area::extents);
    EXPECT_FALSE(fitted.placement.center);
}

TEST(Dxf_Plot_Options, AreaOffsetCentringAndRotationAreTaken) {
    // The offset's value begins with a minus sign and must still be taken as the value of
    // --offset, not as another option.
    const Plot_Options o = parse({"--scale", "1:50", "--units", "ft", "--center", "--offset",
                                  "-12.5,3", "--rotate", "270", "--area", "window:40,-2,10.5,8"});
    EXPECT_EQ(o.placement.units, Dxf_Units::feet);
    EXPECT_TRUE(o.placement.center);
    EXPECT_EQ(o.placement.offset.x, -12.5);
    EXPECT_EQ(o.placement.offset.y, 3);
    EXPECT_EQ(o.placement.rotation, 270);
    EXPECT_EQ(o.placement.area, Dxf_Area::window);
    // The corners in either order give the same window.
    EXPECT_EQ(o.placement.window.low.x, 10.5);
    // Low and high are sorted on each axis by itself: from 40,-2 and 10.5,8 the x values change
    // places and the y values stay, giving 10.5,-2 to 40,8.
    EXPECT_EQ(o.placement.window.low.y, -2);
    EXPECT_EQ(o.placement.window.high.x, 40);
    EXPECT_EQ(o.placement.window.high.y, 8);
    EXPECT_EQ(parse({"--area", "limits"}).placement.area, Dxf_Area::limits);
    EXPECT_EQ(parse({"--rotate", "180"}).placement.rotation, 180);
}

TEST(Dxf_Plot_Options, ALayoutIsAnOptionOfDxfDrawingsAndNeedsAName) {
    const Plot_Options o = parse({"--layout", "Sheet 1"});
    EXPECT_EQ(o.layout, "Sheet 1");
    // The option's name is recorded along with its value, as one that belongs to DXF drawings
    // only.
    EXPECT_EQ(o.dxf_only, std::vector<std::string>{"--layout"});
    EXPECT_EQ(refusal({"--layout", ""}),
              "--layout takes a layout's name or list, not an empty name");
    // A layout has a scale of its own, which --origin and --units go with.
    EXPECT_EQ(refusal({"--layout", "Sheet", "--origin", "upper-left", "--units", "in"}), "parsed");
}

// Each case gives one command line and the full message, including the "did you mean" ending,
// which appears for near misses such as "uper-left" or "In" but not for "centre". That case has no
// --scale either, yet the message is about the value: a bad value is reported before the rule that
// --origin goes with --scale. The windows fail for three corner values, for no height (5 to 5) and
// for an infinite corner.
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
        {{"--units", "mi", "--scale", "1:1"},
         "plan.dxf",
         "--units takes mm, cm, m, in or ft, not \"mi\"; did you mean mm?"},
        {{"--origin", "centre"},
         "plan.dxf",
         "--origin takes lower-left, lower-right, upper-left or upper-right, not \"centre\""},
        {{"--scale", "1:2", "--origin", "uper-left"},
         "plan.dxf",
         "--origin takes lower-left, lower-right, upper-left or upper-right, not \"uper-left\"; "
         "did you mean upper-left?"},
        {{"--scale", "1:2", "--units", "In"},
         "plan.dxf",
         "--units takes mm, cm, m, in or ft, not \"In\"; did you mean in?"},
        {{"--rotate", "45"}, "plan.dxf", "--rotate takes 0, 90, 180 or 270, not \"45\""},
        {{"--area", "extent"},
         "plan.dxf",
         "--area takes extents, limits or window:X1,Y1,X2,Y2, not \"extent\"; did you mean "
         "extents?"},
        {{"--area", "window:0,0,10"},
         "plan.dxf",
         "--area window: takes two opposite corners X1,Y1,X2,Y2 in drawing units with an area "
         "between them, not \"window:0,0,10\""},
        {{"--area", "window:0,5,10,5"},
         "plan.dxf",
         "--area window: takes two opposite corners X1,Y1,X2,Y2 in drawing units with an area "
         "between them, not \"window:0,5,10,5\""},
        {{"--area", "window:0,0,inf,5"},
         "plan.dxf",
         "--area window: takes two opposite corners X1,Y1,X2,Y2 in drawing units with an area "
         "between them, not \"window:0,0,inf,5\""},
        {{"--offset", "10"}, "plan.dxf", "--offset takes X,Y in millimetres on paper, not \"10\""},
        {{"--offset", "1,2,3"},
         "plan.dxf",
         "--offset takes X,Y in millimetres on paper, not \"1,2,3\""},
        {{"--scale", "1:2", "--center", "--origin", "upper-left"},
         "plan.dxf",
         "--origin and --center place the drawing two different ways"},
        {{"--origin", "upper-left"},
         "plan.dxf",
         "--origin goes with --scale 1:N; a drawing without it is fitted to the printable area"},
    };
    // The options are copied out of the constant table for each call, so refusal may move its own
    // copy on to parse.
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.options, c.drawing), c.message);
}

} // namespace
