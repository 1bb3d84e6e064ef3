// Mutated copies of the example script, read and then drawn through the renderer onto a small
// device whose actions hand everything on to the host's fall-backs. The mutations are
// deterministic (a fixed seed), so a finding reproduces; a crash, a sanitizer report or an
// exception other than the reader's own report is a fault.
#include "script/plot_script.h"
#include "script/script_drawing.h"
#include "support/text_mutation.h"

#include <heidi/device_data.h>
#include <heidi/renderer_engine.h>
#include <heidi/standard_fallbacks.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;

const std::vector<std::string> Tokens = {
    " ",           "\n",
    "\\\n",        "=",
    ";",           ",",
    "|",           "#",
    "x",           "-",
    ".",           "e9",
    "1e38",        "nan",
    "inf",         "0",
    "-1",          "4294967296",
    "mm",          "px",
    "at=",         "points=",
    "size=",       "data=",
    "kind=",       "palette=",
    "clip",        "dot",
    "polygon",     "image",
    "shared",      "unclip",
    "FF",          "#FFFFFF",
    "32767x32767", "1x1",
    "file=",       "sampler.plot",
    "weight=",
};

void hand_on_strip(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                   const HT_DCI_Point* points) {
    HD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
}

long Dots = 0;

void count_dot(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&, const DWORD*) {
    ++Dots;
}

void take_image(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_Int_Point&,
                const HT_Int_Point&, LONG, const BYTE*) {}

void take_shared(HT_Plotter_Device_Data* device, const HT_Rendition& rendition,
                 const HT_DCI_Point& point, HT_Shared_Image& image) {
    HD_Standard_Draw_DCI_Image(device, rendition, point, image);
}

class Small_Device : public HT_Plotter_Device_Data {
public:
    Small_Device() {
        get_current_renderer_options().set_window_size(120, 90);
        get_current_renderer_options().set_color_system(1);
        set_action<HT_Action_Draw_DCI_Dot>(this, count_dot);
        set_action<HT_Action_Draw_DCI_Polytriangle>(this, hand_on_strip);
        set_action<HT_Action_Draw_DCI_RGB32_Image>(this, take_image);
        set_action<HT_Action_Draw_DCI_Image>(this, take_shared);
    }
    void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition>) override {}
};

void draw(const Plot_Script& script) {
    Small_Device device;
    HT_Renderer_Engine engine(device);
    draw_plot_script(engine, script);
}

TEST(Plot_Script_Fuzz, MutatedExamplesAreReadOrReportedNeverMore) {
    std::ifstream file(Examples / "sampler.plot", std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(seed.empty());
    std::mt19937 random(20240611);
    int read = 0, reported = 0;
    for (int round = 0; round < 1500; ++round) {
        const std::string text = mutate(seed, Tokens, random);
        try {
            // A low resolution keeps the small device's work bounded whatever the numbers.
            draw(read_plot_script(text, "fuzz.plot", 25.4, Examples));
            ++read;
        } catch (const Plot_Script_Error& error) {
            ASSERT_EQ(std::string(error.what()).rfind("fuzz.plot: line ", 0), 0u)
                << error.what() << "\n--- input ---\n"
                << text;
            ++reported;
        }
    }
    // Both ends of the reader were reached: mutations that still read and ones that did not.
    EXPECT_GT(read, 0);
    EXPECT_GT(reported, 0);
}

} // namespace
