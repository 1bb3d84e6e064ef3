#include "cli/plot_drawing.h"

#include <memory>
#include <optional>
#include <stdexcept>
#include <variant>

#include "cli/applied_configuration.h"
#include "cli/page_check.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_reader.h"
#include "dxf/outline_font.h"
#include "input/regular_file.h"
#include "script/script_drawing.h"

namespace {

Plot_Drawing read_script(const Plot_Options& options, double dpi) {
    Plot_Drawing drawing;
    const auto script =
        std::make_shared<const Plot_Script>(read_plot_script_file(options.script, dpi));
    drawing.draw = [script](HT_Renderer_Engine& engine) { draw_plot_script(engine, *script); };
    drawing.inputs.emplace_back(options.script, "the plot script");
    for (const Plot_Primitive& primitive : script->primitives)
        std::visit(
            [&](const auto& shape) {
                if constexpr (requires { shape.pixels; })
                    if (!shape.pixels.file.empty())
                        drawing.inputs.emplace_back(shape.pixels.file.string(),
                                                    "a picture of the script");
            },
            primitive.shape);
    return drawing;
}

// A font the user names is input like the drawing; the default one belongs to the installation.
std::unique_ptr<Outline_Font> font_of(const Plot_Options& options) {
    if (!options.font)
        return std::make_unique<Outline_Font>(default_font_file());
    require_regular_file(*options.font, "the font");
    try {
        return std::make_unique<Outline_Font>(*options.font);
    } catch (const std::runtime_error& failure) {
        throw Wrong_Input_Error(std::string("--font: ") + failure.what());
    }
}

// What the primitives of a DXF drawing are made from as they are drawn: the drawing, its font,
// and the plot checked on them.
struct Dxf_Plot_Source {
    Dxf_Drawing dxf;
    std::unique_ptr<Outline_Font> font;
    std::optional<Dxf_Checked_Plot> plot;
};

Plot_Drawing read_dxf_drawing(const Plot_Options& options,
                              const HT_Plotter_Definition& definition) {
    const auto source = std::make_shared<Dxf_Plot_Source>();
    source->dxf = read_dxf_file(options.script);
    source->font = font_of(options);
    const HT_Int_Size area = printable_pixels(definition);
    const Dxf_Page page{static_cast<double>(area.width), static_cast<double>(area.height),
                        selected_resolution(definition)};
    source->plot.emplace(source->dxf, options.placement, page, *source->font, options.script);
    Plot_Drawing drawing;
    drawing.skipped = source->plot->skipped();
    drawing.draw = [source](HT_Renderer_Engine& engine) {
        source->plot->draw(
            [&](Plot_Primitive&& primitive) { draw_plot_primitive(engine, primitive); });
    };
    drawing.inputs.emplace_back(options.script, "the DXF drawing");
    if (options.font)
        drawing.inputs.emplace_back(*options.font, "the font");
    return drawing;
}

} // namespace

Plot_Drawing read_plot_drawing(const Plot_Options& options,
                               const HT_Plotter_Definition& definition) {
    if (is_dxf_drawing(options.script))
        return read_dxf_drawing(options, definition);
    return read_script(options, selected_resolution(definition));
}
