/*
 * Checks how the plot command's options for plot style and line weights are parsed, and which
 * combinations are refused. Both helpers build a full argument list and hand it to the command
 * line parser: one returns the plot options, the other the text of the usage error. The parser
 * itself refuses wrong or conflicting values, whereas options that fit only DXF drawings are
 * refused by a separate call made after parsing.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The options follow the driver, the configuration and the drawing, so these cases cover options
// placed after the positional arguments.
Plot_Options parse(std::vector<std::string> options, const std::string& drawing = "plan.dxf") {
    std::vector<std::string> args = {"plot", "driver.hdi", "plot.cfg", drawing};
    args.insert(args.end(), options.begin(), options.end());
    return parse_command_line(args).plot;
}

std::string refusal(std::vector<std::string> options) {
    try {
        parse(std::move(options));
    } catch (const Usage_Error& error) {
        return error.what();
    }
    // Returned when nothing was thrown, so that a comparison with an expected message fails and
    // shows why.
    return "parsed";
}

TEST(Plot_Style_Options, EachStyleAndWeightOptionIsTaken) {
    const struct {
        std::vector<std::string> options;
        // Empty when no style option is given, which is distinct from an explicit as-is.
        std::optional<Dxf_Plot_Style_Kind> style;
        Dxf_Line_Weights weights;
    } cases[] = {
        {{}, std::nullopt, Dxf_Line_Weights::as_drawn},
        {{"--monochrome"}, Dxf_Plot_Style_Kind::monochrome, Dxf_Line_Weights::as_drawn},
        {{"--grayscale", "--no-lineweights"},
         Dxf_Plot_Style_Kind::grayscale,
         Dxf_Line_Weights::hairlines},
        {{"--plot-style", "as-is", "--scale-lineweights"},
         Dxf_Plot_Style_Kind::as_is,
         Dxf_Line_Weights::scaled},
        {{"--plot-style=monochrome"}, Dxf_Plot_Style_Kind::monochrome, Dxf_Line_Weights::as_drawn},
        {{"--pen-table", "a.ctb"}, Dxf_Plot_Style_Kind::pen_table, Dxf_Line_Weights::as_drawn},
    };
    for (const auto& c : cases) {
        const Plot_Options o = parse(c.options);
        EXPECT_EQ(o.plot_style, c.style) << testing::PrintToString(c.options);
        EXPECT_EQ(o.line_weights, c.weights) << testing::PrintToString(c.options);
    }
    EXPECT_EQ(parse({"--pen-table", "pens.txt"}).pen_table, "pens.txt");
}

// A near miss earns a suggestion and a distant one does not: "greyscale" is answered with
// grayscale, "mono" only with the list.
TEST(Plot_Style_Options, ConflictingOrWrongStylesAreRefused) {
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--plot-style", "mono"},
         "--plot-style takes as-is, monochrome or grayscale, not \"mono\""},
        {{"--plot-style", "greyscale"},
         "--plot-style takes as-is, monochrome or grayscale, not \"greyscale\"; did you mean "
         "grayscale?"},
        {{"--pen-table", ""}, "--pen-table takes a file name, not an empty one"},
        {{"--no-lineweights", "--scale-lineweights"},
         "--no-lineweights and --scale-lineweights exclude each other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.options), c.message);
    // Only the end of the message is matched, which leaves open how the two options are named
    // before it.
    for (const std::vector<std::string>& two :
         {std::vector<std::string>{"--monochrome", "--grayscale"},
          std::vector<std::string>{"--pen-table", "a.ctb", "--plot-style", "as-is"}})
        EXPECT_NE(refusal(two).find(" name two plot styles; give one"), std::string::npos)
            << testing::PrintToString(two);
}

TEST(Plot_Style_Options, AreRefusedForAPlotScript) {
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--monochrome"}, std::vector<std::string>{"--no-lineweights"},
          std::vector<std::string>{"--pen-table", "a.ctb"}}) {
        // Parsing stands outside the try block: it must accept these options even with a plot
        // script, and only the call below may refuse them.
        const Plot_Options o = parse(options, "drawing.plot");
        try {
            refuse_dxf_only_options(o, "drawing.plot");
            ADD_FAILURE() << "taken: " << testing::PrintToString(options);
        } catch (const Usage_Error& error) {
            EXPECT_EQ(std::string(error.what()),
                      options.front() +
                          " is for DXF drawings, not for the plot script drawing.plot");
        }
    }
}

} // namespace
