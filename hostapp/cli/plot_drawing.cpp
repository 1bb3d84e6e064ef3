#include "cli/plot_drawing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <variant>

#include "cli/applied_configuration.h"
#include "cli/drawing_kind.h"
#include "cli/layout_choice.h"
#include "cli/page_check.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_reader.h"
#include "dxf/outline_font.h"
#include "input/file_extension.h"
#include "input/regular_file.h"

namespace {

constexpr char Standard_Input_Name[] = "standard input";

// The drawing as given: a file, or the text standard input held.
struct Drawing_Source {
    std::string name;
    bool standard_input = false;
    std::string text;
    Drawing_Kind kind = Drawing_Kind::plot_script;
};

// A drawing of any size is read whole; more than a DXF drawing may hold is refused unread.
std::string standard_input_text() {
    std::string text;
    char block[65536];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;) {
        text.append(block, got);
        if (text.size() > Max_Dxf_File_Bytes)
            throw Wrong_Input_Error(std::string(Standard_Input_Name) + ": more than the " +
                                    std::to_string(Max_Dxf_File_Bytes) +
                                    " bytes hdiplot reads as a drawing");
    }
    if (std::ferror(stdin))
        throw Wrong_Input_Error(std::string(Standard_Input_Name) + ": cannot be read");
    return text;
}

Drawing_Source source_of(const Plot_Options& options) {
    Drawing_Source source;
    if (options.script == Standard_Stream) {
        source.name = Standard_Input_Name;
        source.standard_input = true;
        source.text = standard_input_text();
        source.kind = drawing_kind(source.text, source.name);
        return source;
    }
    source.name = options.script;
    // A pipe or a device is refused before it is opened: reading it could wait for ever.
    require_regular_file(source.name, has_extension(source.name, ".dxf") ? "the DXF drawing"
                                                                         : "the plot script");
    std::string head(Drawing_Kind_Bytes, '\0');
    std::ifstream file(source.name, std::ios::binary);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(file.gcount()));
    source.kind = drawing_kind(head, source.name);
    return source;
}

Plot_Drawing read_script(const Drawing_Source& source, double dpi) {
    Plot_Drawing drawing;
    drawing.script = source.standard_input ? read_plot_script(source.text, source.name, dpi,
                                                              std::filesystem::current_path())
                                           : read_plot_script_file(source.name, dpi);
    if (!source.standard_input)
        drawing.inputs.emplace_back(source.name, "the plot script");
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

Dxf_Drawing read_dxf_source(const Drawing_Source& source) {
    return source.standard_input ? read_dxf(source.text, source.name) : read_dxf_file(source.name);
}

Plot_Drawing read_dxf_drawing(const Drawing_Source& source, const Plot_Options& options,
                              const HT_Plotter_Definition& definition) {
    const Dxf_Drawing dxf = read_dxf_source(source);
    const Dxf_Layout* layout =
        options.layout ? &chosen_layout(dxf, *options.layout, source.name) : nullptr;
    const std::unique_ptr<Outline_Font> font = font_of(options);
    const HT_Int_Size area = printable_pixels(definition);
    const Dxf_Page page{static_cast<double>(area.width), static_cast<double>(area.height),
                        selected_resolution(definition)};
    Dxf_Plot plot = convert_dxf(dxf, options.placement, page, *font, source.name, layout);
    Plot_Drawing drawing{std::move(plot.script), std::move(plot.omitted), {}, {}};
    if (layout)
        drawing.layout = layout_summary(*layout, options.placement);
    if (!source.standard_input)
        drawing.inputs.emplace_back(source.name, "the DXF drawing");
    if (options.font)
        drawing.inputs.emplace_back(*options.font, "the font");
    return drawing;
}

} // namespace

Plot_Drawing read_plot_drawing(const Plot_Options& options,
                               const HT_Plotter_Definition& definition) {
    const Drawing_Source source = source_of(options);
    if (source.kind == Drawing_Kind::dxf)
        return read_dxf_drawing(source, options, definition);
    refuse_dxf_only_options(options, source.name);
    return read_script(source, selected_resolution(definition));
}

std::string read_layout_list(const Plot_Options& options) {
    const Drawing_Source source = source_of(options);
    if (source.kind != Drawing_Kind::dxf)
        refuse_dxf_only_options(options, source.name);
    return layout_list(read_dxf_source(source), source.name);
}
