/*
 * Tries to put a layout's paper into the plot configuration and reports in words what was used and
 * why. What the configuration file names goes first; otherwise the offered sizes are searched for
 * one that matches the layout's paper and that the configured variant prints, and it is selected
 * in `definition`. Only after that are the margins worked out, because they depend on the size
 * then in force. The result carries the summary lines and, where the layout's margins apply, the
 * corner they give.
 */
#include "cli/layout_paper.h"

#include <heidi/plotcfg.h>

#include <algorithm>
#include <cmath>

#include <win/text_conversion.h>

#include "cli/layout_choice.h"
#include "cli/page_check.h"
#include "input/quoted_input.h"

namespace {

std::string utf8(const HT_String& text) {
    return win_text::utf16_to_utf8(text.text());
}

// Width is compared with width and length with length, each within the tolerance, its limit
// included. A turned sheet is not tried: 297 x 210 does not match a size of 210 x 297.
bool same_paper(const HT_Media_Size& size, double width, double length) {
    const Sheet_Size sheet = sheet_of(size);
    return std::fabs(sheet.width - width) <= Paper_Match_Millimetres &&
           std::fabs(sheet.length - length) <= Paper_Match_Millimetres;
}

// Reads the property of the size's name entry. A size whose name has no entry passes, so a missing
// entry does not exclude it from the match.
bool metric(const HT_Media_Capabilities& offered, const HT_Media_Size& size) {
    const auto name = offered.find_name(size.get_name().c_str());
    return !name || name->get_property();
}

// The first size of the capabilities that the configured device variant prints on that paper.
HT_Smart_Pointer<HT_Media_Size> matching_size(const HT_Media_Capabilities& offered,
                                              const HT_Plotter_Definition& definition,
                                              const Capability_Notes& notes, double width,
                                              double length) {
    // Sizes are taken in the order of the capabilities, so when several fit the same paper the
    // earliest wins. An empty pointer tells the caller that none fits.
    for (int i = 0; i < offered.get_size_count(); ++i) {
        const auto size = offered.get_size(i);
        if (size && metric(offered, *size) && same_paper(*size, width, length) &&
            configured_variant_prints(definition, notes, *size))
            return size;
    }
    return {};
}

// How much farther in than the printer's margins the layout's left and bottom margins lie: the
// printer prints no nearer the edges than its own.
std::optional<Plane_Point> margins_corner(const Dxf_Plot_Settings& plot, const HT_Media_Size& size,
                                          std::string& line) {
    const double* m = plot.margins;
    // One value that is negative, infinite or not a number rejects all four margins. `line` is set
    // on this path too, as the caller adds it to the summary either way.
    if (!std::all_of(m, m + 4, [](double v) { return std::isfinite(v) && v >= 0; })) {
        line = "margins: the layout's are no lengths; the printer's own are used";
        return std::nullopt;
    }
    const HT_Printable_Area& own = size.get_printable_area();
    // Measured from the printer's own corner, not from the sheet's edge. With a layout margin of
    // 7.5 and a printer margin of 5 the corner moves in by 2.5; with 3 against 5 it would be -2
    // and is held at 0.
    const Plane_Point corner{std::max(m[0] - own.min_x, 0.0), std::max(m[1] - own.min_y, 0.0)};
    line = "margins " + number_text(m[0]) + "," + number_text(m[1]) + "," + number_text(m[2]) +
           "," + number_text(m[3]) + " mm, the layout's";
    // Only left and bottom are compared, as only they enter the corner; the other two margins are
    // shown but move nothing.
    if (m[0] < own.min_x || m[1] < own.min_y)
        line += " (the printer's own where they are narrower)";
    return corner;
}

} // namespace

Layout_Paper apply_layout_paper(const Dxf_Plot_Settings& plot, const Plot_Configuration_File& file,
                                const Capability_Notes& notes, HT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities();
    const auto configuration = definition.get_plotter_configuration();
    const auto offered = capabilities ? capabilities->get_media_capabilities()
                                      : HT_Smart_Pointer<HT_Media_Capabilities>();
    const auto media = configuration ? configuration->get_media_configuration()
                                     : HT_Smart_Pointer<HT_Media_Configuration>();
    // Without offered sizes or a media configuration there is nothing to match or select, so the
    // result has neither lines nor a corner.
    if (!offered || !media)
        return {};
    const double width = plot.paper_width, length = plot.paper_height;
    // Read before any selection, so the messages below name the size that the configuration
    // brought along.
    const std::string configured = utf8(media->get_size_name());
    // A size that is not a number fails the comparison with 0; isfinite is there for infinity.
    if (!(width > 0 && length > 0 && std::isfinite(width) && std::isfinite(length)))
        return {{"paper " + configured + ", the configuration's (the layout gives no paper size)"},
                std::nullopt};
    const std::string layout_paper =
        "the layout's " + number_text(width) + " x " + number_text(length) + " mm" +
        (plot.paper_name.empty() ? "" : " (" + quoted_input(plot.paper_name) + ")");
    Layout_Paper chosen;
    std::vector<std::string>& lines = chosen.lines;
    // A size named in the configuration file wins over the layout's paper, which is then only
    // mentioned.
    if (file.size) {
        lines.push_back("paper " + configured + ", the configuration's (" + layout_paper + ")");
    } else if (file.source && offered->get_source_count() > 0 &&
               file.source->value != offered->get_source(0).text()) {
        // Matching is done for the first paper source only, so a file that names another source
        // keeps its configured size.
        lines.push_back("paper " + configured + ", the configuration's: " + layout_paper +
                        " is matched on the first paper source " + utf8(offered->get_source(0)) +
                        " only, and the configuration names " +
                        win_text::utf16_to_utf8(file.source->value));
    } else if (const auto size = matching_size(*offered, definition, notes, width, length)) {
        // The one change made to the configuration; in every other branch the configured size
        // stays.
        media->select_size(*size);
        lines.push_back("paper " + utf8(size->get_name()) + ", " + layout_paper);
    } else {
        lines.push_back("paper " + configured +
                        ", the configuration's: the plug-in has no size of " + layout_paper +
                        " that the configured printer prints");
    }
    // Looked up again by name, since select_size may have run. This way the margins belong to the
    // size now configured, whichever branch chose it.
    const auto size = offered->find_size(media->get_size_name().c_str());
    // The layout's margins count only on the layout's own paper and when the file sets no
    // printable area. Otherwise the corner stays empty and no margins line is added.
    if (!file.printable_area && size && same_paper(*size, width, length)) {
        std::string line;
        chosen.margins_corner = margins_corner(plot, *size, line);
        lines.push_back(line);
    }
    return chosen;
}
