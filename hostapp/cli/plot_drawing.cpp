#include "cli/plot_drawing.h"

#include <memory>
#include <stdexcept>
#include <variant>

#include "cli/applied_configuration.h"
#include "cli/page_check.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_fonts.h"
#include "dxf/dxf_reader.h"
#include "input/regular_file.h"

namespace {

Plot_Drawing read_script(const Plot_Options& options, double dpi) {
    Plot_Drawing drawing;
    drawing.script = read_plot_script_file(options.script, dpi);
    drawing.inputs.emplace_back(options.script, "the plot script");
    for (const Plot_Primitive& primitive : drawing.script.primitives)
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

// A font the user names is input like the drawing, and draws every text; the others belong to
// the installation.
std::unique_ptr<Dxf_Fonts> fonts_of(const Plot_Options& options) {
    if (!options.font)
        return std::make_unique<Dxf_Fonts>();
    require_regular_file(*options.font, "the font");
    try {
        return std::make_unique<Dxf_Fonts>(std::filesystem::path(*options.font));
    } catch (const std::runtime_error& failure) {
        throw Wrong_Input_Error(std::string("--font: ") + failure.what());
    }
}

Plot_Drawing read_dxf_drawing(const Plot_Options& options,
                              const HT_Plotter_Definition& definition) {
    const Dxf_Drawing dxf = read_dxf_file(options.script);
    const std::unique_ptr<Dxf_Fonts> fonts = fonts_of(options);
    const HT_Int_Size area = printable_pixels(definition);
    const Dxf_Page page{static_cast<double>(area.width), static_cast<double>(area.height),
                        selected_resolution(definition)};
    Dxf_Plot plot = convert_dxf(dxf, options.placement, page, *fonts, options.script);
    Plot_Drawing drawing{std::move(plot.script), std::move(plot.omitted), {}};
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
