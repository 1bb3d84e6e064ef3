// Fuzz target over the DXF reader: whatever the text, reading it, placing it on a small page
// (fitted, and at a true scale turned a quarter) and drawing the primitives through the host
// renderer must not fault; a drawing that cannot be plotted is reported as a Dxf_Error (or the
// Wrong_Input_Error of its text) and nothing else.
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_reader.h"
#include "script/script_drawing.h"

#include <heidi/device_data.h>
#include <heidi/renderer_engine.h>
#include <heidi/standard_fallbacks.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr LONG Page_Width = 160;
constexpr LONG Page_Height = 120;

void hand_on_strip(HT_Plotter_Device_Data* device, const HT_Rendition& rendition, int count,
                   const HT_DCI_Point* points) {
    HD_Standard_Draw_DCI_Polytriangle(device, rendition, count, points);
}

void take_dot(HT_Plotter_Device_Data*, const HT_Rendition&, const HT_DCI_Point&, const DWORD*) {}

class Small_Device : public HT_Plotter_Device_Data {
public:
    Small_Device() {
        get_current_renderer_options().set_window_size(Page_Width, Page_Height);
        get_current_renderer_options().set_color_system(1);
        set_action<HT_Action_Draw_DCI_Dot>(this, take_dot);
        set_action<HT_Action_Draw_DCI_Polytriangle>(this, hand_on_strip);
    }
    void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition>) override {}
};

void plot(const Dxf_Drawing& drawing, const Dxf_Placement_Options& options) {
    static Dxf_Fonts font;
    const Dxf_Plot plot =
        convert_dxf(drawing, options, {Page_Width, Page_Height, 25.4}, font, "fuzz.dxf");
    Small_Device device;
    HT_Renderer_Engine engine(device);
    draw_plot_script(engine, plot.script);
}

} // namespace

// The names and numbers that steer the reader: sections, entity kinds, the group codes of
// coordinates, heights, extrusions and tangents, counts and flags, absurd values.
extern const std::vector<std::string> Fuzz_Tokens;
const std::vector<std::string> Fuzz_Tokens = {
    "\n0\n",         "\n2\n",      "\n8\n",      "\n10\n",   "\n20\n",     "\n40\n",   "\n41\n",
    "\n42\n",        "\n50\n",     "\n62\n",     "\n70\n",   "\n71\n",     "\n72\n",   "\n73\n",
    "\n90\n",        "\n91\n",     "\n92\n",     "\n93\n",   "\n370\n",    "\n420\n",  "\n12\n",
    "\n13\n",        "\n30\n",     "\n38\n",     "\n210\n",  "\n220\n",    "\n230\n",  "SECTION",
    "ENDSEC",        "BLOCK",      "ENDBLK",     "INSERT",   "LWPOLYLINE", "POLYLINE", "VERTEX",
    "SEQEND",        "HATCH",      "SPLINE",     "TEXT",     "MTEXT",      "ELLIPSE",  "SOLID",
    "EOF",           "1e300",      "-1e300",     "1e999",    "nan",        "0",        "-1",
    "32767",         "2147483647", "4294967296", "0.000001", "\\P",        "%%c",      "\\U+0041",
    "{\\fArial|b1;", "\r\n"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const Dxf_Drawing drawing = read_dxf(text, "fuzz.dxf");
        plot(drawing, {});
        Dxf_Placement_Options turned;
        turned.scale = 10;
        turned.rotation = 90;
        turned.origin = Dxf_Origin::upper_right;
        plot(drawing, turned);
    } catch (const Wrong_Input_Error&) {
    }
    return 0;
}
