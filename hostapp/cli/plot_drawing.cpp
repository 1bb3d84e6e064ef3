/*
 * Reads the drawing the options name, from a file or standard input, and turns it into a closure
 * that draws it plus what the summary reports. The name and kind are settled first; a plot script
 * then needs just the resolution, while a DXF drawing goes through layout, paper, page, plot style
 * and placement before its plot is built. That order matters, because choosing the paper may
 * change the definition the page is measured from. The closures share ownership of what they draw
 * from, so a Plot_Drawing can be copied and outlive these functions. Standard input can be
 * consumed once, so its text is carried along; a file is opened again by name.
 */
#include "cli/plot_drawing.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <variant>

#include "cli/applied_configuration.h"
#include "cli/drawing_kind.h"
#include "cli/layout_choice.h"
#include "cli/layout_plot_style.h"
#include "cli/page_check.h"
#include "dxf/dxf_conversion.h"
#include "dxf/dxf_fonts.h"
#include "dxf/dxf_image_file.h"
#include "dxf/dxf_pen_table.h"
#include "dxf/dxf_reader.h"
#include "input/file_extension.h"
#include "input/regular_file.h"
#include "script/script_drawing.h"

namespace {

constexpr char Standard_Input_Name[] = "standard input";

// The drawing as given: a file, or the text standard input held.
struct Drawing_Source {
    // Labels errors; for a file it is also the path the readers open again.
    std::string name;
    bool standard_input = false;
    // Filled for standard input alone; for a file it stays empty.
    std::string text;
    Drawing_Kind kind = Drawing_Kind::plot_script;
};

// A drawing of any size is read whole; more than a DXF drawing may hold is refused unread.
std::string standard_input_text() {
    std::string text;
    char block[65536];
    // The limit is tested after each block, so an endless input is refused with at most one block
    // of 65536 bytes held beyond it.
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, stdin)) > 0;) {
        text.append(block, got);
        if (text.size() > Max_Dxf_File_Bytes)
            throw Wrong_Input_Error(std::string(Standard_Input_Name) + ": more than the " +
                                    std::to_string(Max_Dxf_File_Bytes) +
                                    " bytes hdiplot reads as a drawing");
    }
    // fread returns 0 at the end and on an error alike; without this test a broken read would pass
    // for a short drawing.
    if (std::ferror(stdin))
        throw Wrong_Input_Error(std::string(Standard_Input_Name) + ": cannot be read");
    return text;
}

// Standard input has to be read in full before its kind is known, and a second call would find
// nothing left of it. For a file the first Drawing_Kind_Bytes are enough.
Drawing_Source source_of(const Plot_Options& options) {
    Drawing_Source source;
    if (options.script == Standard_Stream) {
        source.name = Standard_Input_Name;
        source.standard_input = true;
        source.text = standard_input_text();
        source.kind = drawing_kind(source.text, source.name);
        return source;
    }
    // The extension picks just the wording of the refusal below; the kind comes from drawing_kind
    // on the first bytes.
    source.name = options.script;
    // A pipe or a device is refused before it is opened: reading it could wait for ever.
    require_regular_file(source.name, has_extension(source.name, ".dxf") ? "the DXF drawing"
                                                                         : "the plot script");
    std::string head(Drawing_Kind_Bytes, '\0');
    std::ifstream file(source.name, std::ios::binary);
    file.read(head.data(), static_cast<std::streamsize>(head.size()));
    // A file shorter than Drawing_Kind_Bytes leaves zeros at the end of the buffer; cutting to
    // what was read keeps them from being judged as content.
    head.resize(static_cast<std::size_t>(file.gcount()));
    source.kind = drawing_kind(head, source.name);
    return source;
}

Plot_Drawing read_script(const Drawing_Source& source, double dpi) {
    Plot_Drawing drawing;
    // std::function needs a copyable callable, so the parsed script is shared: each copy of the
    // closure draws from the same one and keeps it alive. Standard input has no folder of its own,
    // so the current directory is passed with its text.
    const auto script = std::make_shared<const Plot_Script>(
        source.standard_input
            ? read_plot_script(source.text, source.name, dpi, std::filesystem::current_path())
            : read_plot_script_file(source.name, dpi));
    drawing.draw = [script](HT_Renderer_Engine& engine) { draw_plot_script(engine, *script); };
    if (!source.standard_input)
        drawing.inputs.emplace_back(source.name, "the plot script");
    // The requires test is decided at compile time for each shape type, so shapes without pixels
    // drop out. A picture file used by two primitives is listed twice.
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

// A font the user names is input like the drawing, and draws every text; the others belong to
// the installation.
std::unique_ptr<Dxf_Fonts> fonts_of(const Plot_Options& options) {
    if (!options.font)
        return std::make_unique<Dxf_Fonts>();
    require_regular_file(*options.font, "the font");
    // The regular-file check stays outside the try, so its message goes out without the "--font: "
    // prefix; a font that fails to load is reported as wrong input.
    try {
        return std::make_unique<Dxf_Fonts>(std::filesystem::path(*options.font));
    } catch (const std::runtime_error& failure) {
        throw Wrong_Input_Error(std::string("--font: ") + failure.what());
    }
}

// What was asked for, or monochrome on a bitonal page, where the colours as drawn would print
// only what is pure black; and monochrome there for grayscale too, whose greys the page would
// print as paper. Describes it for the summary.
Dxf_Plot_Style plot_style_of(const Plot_Options& options, bool bitonal, std::string& described) {
    Dxf_Plot_Style style;
    style.page_has_greys = !bitonal;
    style.line_weights = options.line_weights;
    style.kind = options.plot_style.value_or(bitonal ? Dxf_Plot_Style_Kind::monochrome
                                                     : Dxf_Plot_Style_Kind::as_is);
    // Returns before the switch, whose monochrome case would describe this as plain "monochrome"
    // and not tell the user that grayscale was replaced.
    if (bitonal && style.kind == Dxf_Plot_Style_Kind::grayscale) {
        style.kind = Dxf_Plot_Style_Kind::monochrome;
        described = "monochrome for grayscale, the page is bitonal";
        return style;
    }
    switch (style.kind) {
    case Dxf_Plot_Style_Kind::as_is:
        described = "as-is";
        break;
    case Dxf_Plot_Style_Kind::monochrome:
        // With no plot style given, monochrome can only come from the bitonal default above, so
        // the summary adds the reason.
        described = options.plot_style ? "monochrome" : "monochrome, the page is bitonal";
        break;
    case Dxf_Plot_Style_Kind::grayscale:
        described = "grayscale";
        break;
    case Dxf_Plot_Style_Kind::pen_table:
        style.pens = read_pen_table_file(options.pen_table);
        described = "pen table " + options.pen_table;
        break;
    }
    return style;
}

// The summary's lines of the layout's paper; the paper space's origin at the corner its margins
// leave, for a plot placed by that origin from the lower-left corner (a plot centred or turned has
// its origin elsewhere, the limits and a window are placed by their own corner).
void take_paper(const Layout_Paper& paper, Dxf_Placement_Options& placement,
                std::vector<std::string>& lines) {
    // The notes below are appended to the last line, so a paper with a margins_corner has to bring
    // the line about its margins last.
    lines.insert(lines.end(), paper.lines.begin(), paper.lines.end());
    if (!paper.margins_corner)
        return;
    if (placement.area != Dxf_Area::extents) {
        lines.back() += "; not applied: the plot area is placed by its own corner";
        return;
    }
    if (placement.center || placement.rotation != 0 || placement.origin != Dxf_Origin::lower_left) {
        lines.back() += "; not applied: the plot is centred or turned";
        return;
    }
    // The corner is added to the offset, not put in its place: an offset of 5,5 with a corner at
    // 10,7 becomes 15,12.
    placement.offset = {placement.offset.x + paper.margins_corner->x,
                        placement.offset.y + paper.margins_corner->y};
}

std::string line_weights_text(Dxf_Line_Weights weights, double plot_scale) {
    if (weights == Dxf_Line_Weights::hairlines)
        return "hairlines";
    if (weights == Dxf_Line_Weights::as_drawn)
        return "as drawn";
    std::ostringstream text;
    // Four significant digits, not four decimals: 0.0123456 is printed as 0.01235.
    text << "scaled by " << std::setprecision(4) << plot_scale << " with the plot";
    return text.str();
}

Dxf_Drawing read_dxf_source(const Drawing_Source& source) {
    return source.standard_input ? read_dxf(source.text, source.name) : read_dxf_file(source.name);
}

// What the primitives of a DXF drawing are made from as they are drawn: the drawing, its fonts,
// and the plot checked on them.
struct Dxf_Plot_Source {
    Dxf_Drawing dxf;
    std::unique_ptr<Dxf_Fonts> fonts;
    // Built from the two members above, hence optional until both are filled, and declared last so
    // that it is destroyed before them.
    std::optional<Dxf_Checked_Plot> plot;
};

Plot_Drawing read_dxf_drawing(const Drawing_Source& source, const Plot_Options& options,
                              const HT_Plotter_Definition& definition,
                              const Layout_Paper_Choice& choose_paper) {
    // On the heap from the start, so that the drawing and the fonts handed to the plot keep their
    // place when the closure takes over.
    const auto made = std::make_shared<Dxf_Plot_Source>();
    made->dxf = read_dxf_source(source);
    // Null when no layout was asked for, which plots the model space.
    const Dxf_Layout* layout =
        options.layout ? &chosen_layout(made->dxf, *options.layout, source.name) : nullptr;
    made->fonts = fonts_of(options);
    // Has to run before printable_pixels, selected_resolution and selected_page_is_bitonal:
    // choose_paper may put another paper into the configuration they measure.
    const Layout_Paper paper = layout && choose_paper ? choose_paper(*layout) : Layout_Paper{};
    const HT_Int_Size area = printable_pixels(definition);
    const Dxf_Page page{static_cast<double>(area.width), static_cast<double>(area.height),
                        selected_resolution(definition)};
    std::string style_described;
    Dxf_Plot_Style style =
        plot_style_of(options, selected_page_is_bitonal(definition), style_described);
    const Dxf_Placement_Given given = placement_given(options.dxf_only);
    Plot_Drawing drawing;
    std::optional<Dxf_Layout_Placement> placed;
    if (layout) {
        // The layout's settings go into a placement of their own; options.placement stays as the
        // user gave it.
        placed = layout_placement(options.placement, given, *layout);
        drawing.layout = layout_summary(*layout, *placed, given);
        // Needs the final area, centring, rotation and origin to decide whether the margins'
        // corner applies, so it follows layout_placement. The summary above was made before that
        // corner was added to the offset.
        take_paper(paper, placed->options, drawing.layout);
        const Layout_Printing printing = apply_layout_printing(
            *layout, options,
            source.standard_input ? std::nullopt
                                  : std::optional(std::filesystem::path(source.name).parent_path()),
            style);
        drawing.layout.insert(drawing.layout.end(), printing.lines.begin(), printing.lines.end());
        drawing.warnings = printing.warnings;
        // A table found for the layout replaces the description plot_style_of gave, so that the
        // summary names what is printed with.
        if (printing.table_file) {
            style_described = printing.described;
            drawing.inputs.emplace_back(*printing.table_file, "the layout's plot style table");
        }
    }
    const Dxf_Placement_Options& placement = placed ? placed->options : options.placement;
    // Checks the plot, so a fault of the drawing is thrown here; the omissions, the place and the
    // plot scale read below exist only after it.
    made->plot.emplace(made->dxf, placement, page, *made->fonts, source.name, style, layout);
    drawing.omitted = made->plot->omitted();
    drawing.placed = made->plot->placed();
    drawing.insertion_units = made->dxf.header.insertion_units;
    drawing.plot_style = style_described;
    drawing.line_weights = line_weights_text(style.line_weights, made->plot->plot_scale());
    drawing.placement = placement;
    drawing.layout_units = layout && !given.units;
    drawing.draw = [made](HT_Renderer_Engine& engine) {
        made->plot->draw(
            [&](Plot_Primitive&& primitive) { draw_plot_primitive(engine, primitive); });
    };
    if (!source.standard_input)
        drawing.inputs.emplace_back(source.name, "the DXF drawing");
    for (const std::filesystem::path& image : dxf_image_files(made->dxf))
        drawing.inputs.emplace_back(image.string(), "an image of the drawing");
    if (options.font)
        drawing.inputs.emplace_back(*options.font, "the font");
    // Tests the user's own choice; a table that came from the layout was listed above.
    if (options.plot_style == Dxf_Plot_Style_Kind::pen_table)
        drawing.inputs.emplace_back(options.pen_table, "the pen table");
    return drawing;
}

} // namespace

Plot_Drawing read_plot_drawing(const Plot_Options& options, const HT_Plotter_Definition& definition,
                               const Layout_Paper_Choice& choose_paper) {
    const Drawing_Source source = source_of(options);
    if (source.kind == Drawing_Kind::dxf)
        return read_dxf_drawing(source, options, definition, choose_paper);
    // Comes before the script is read, so a misplaced option is reported ahead of any fault in the
    // script.
    refuse_dxf_only_options(options, source.name);
    return read_script(source, selected_resolution(definition));
}

std::string read_layout_list(const Plot_Options& options) {
    const Drawing_Source source = source_of(options);
    // The refusal throws only when options.dxf_only has an entry; the handler of --layout adds
    // one, so `--layout list` on a plot script ends here.
    if (source.kind != Drawing_Kind::dxf)
        refuse_dxf_only_options(options, source.name);
    return layout_list(read_dxf_source(source), source.name);
}
