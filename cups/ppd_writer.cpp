/*
 * Writes a PPD as text, from top to bottom, for one printer variant and plug-in build. write_ppd
 * first reduces the sizes to one per keyword, then writes the header, a single option group and
 * last the constraints between options. The reduced list serves the size entries, while the full
 * list, with one entry per source and size, tells which slots exist and what each one feeds. The
 * short tag from build_tag ties the model name, the PC file name and the file's own name to the
 * build.
 */
#include "ppd_writer.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string_view>

#include "queue_options.h"
#include "queue_ppd.h"

namespace {

constexpr double Points_Per_Mm = 72.0 / 25.4;
// What the filter turns the drawings into; the queue's backend sends it as it is.
constexpr char Printer_Stream_Type[] = "application/vnd.orvan-printer-stream";
// The drawings the filter takes (orvan-lw80r62k.types).
constexpr const char* Drawing_Types[] = {"image/vnd.dxf", "application/vnd.orvan-plot-script"};

// PPD lengths are in points of 1/72 inch: 210 mm gives 595.28 and 297 mm gives 841.89.
std::string points(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", mm * Points_Per_Mm);
    return text;
}

std::string latin1(const std::string& utf8) {
    iconv_t convert = iconv_open("ISO-8859-1", "UTF-8");
    // A Latin 1 character takes one byte and its UTF-8 form one or two, so an output buffer as
    // long as the input is enough. For a lone "é" two bytes go in, one comes out, and to_left
    // stays 1, which the final resize cuts off.
    std::string in = utf8, out(utf8.size(), '\0');
    char* from = in.data();
    char* to = out.data();
    std::size_t from_left = in.size(), to_left = out.size();
    const std::size_t done = iconv(convert, &from, &from_left, &to, &to_left);
    iconv_close(convert);
    if (done == static_cast<std::size_t>(-1))
        throw std::invalid_argument("\"" + utf8 + "\" has no ISO Latin 1 form");
    out.resize(out.size() - to_left);
    return out;
}

std::string inches(Queue_Variant variant) {
    return variant == Queue_Variant::narrow ? "24" : "44";
}

// One size per keyword; its printable area is the roll's when the roll feeds it.
std::vector<const Queue_Size*> page_sizes(const std::vector<Queue_Size>& sizes) {
    // These point into the caller's vector, which must stay alive and unchanged while the pages
    // are in use.
    std::vector<const Queue_Size*> pages;
    std::map<std::string, std::size_t> index;
    for (const Queue_Size& size : sizes) {
        // The index remembers where a keyword stands, so a roll entry (source 0) that comes later
        // replaces a sheet entry in place and the order of first appearance is kept. With A4 from
        // source 1 and then from source 0, the single A4 page gets the roll's area; in the reverse
        // order the second entry is dropped.
        const auto [at, added] = index.emplace(size.keyword, pages.size());
        if (added)
            pages.push_back(&size);
        else if (size.source == 0 && pages[at->second]->source != 0)
            pages[at->second] = &size;
    }
    return pages;
}

void write_header(std::ostream& out, const Ppd_Description& description) {
    // build_tag throws for a malformed name before anything is written. Its result has four
    // characters, which the PC file name relies on: "ko15" on the narrow variant gives
    // ORV24K15.PPD, within the eight characters before the dot that such names allow.
    const std::string tag = build_tag(description.build);
    const std::string model = "ORVAN LW80R62K " + inches(description.variant) + "-inch " + tag;
    out << "*PPD-Adobe: \"4.3\"\n"
        << "*FormatVersion: \"4.3\"\n"
        << "*FileVersion: \"" << description.version << "\"\n"
        << "*LanguageVersion: English\n"
        << "*LanguageEncoding: ISOLatin1\n"
        << "*PCFileName: \"ORV" << inches(description.variant)
        << static_cast<char>(std::toupper(tag[0])) << tag.substr(2) << ".PPD\"\n"
        << "*Manufacturer: \"ORVAN\"\n"
        << "*Product: \"(LW80R62K)\"\n"
        << "*ModelName: \"" << model << "\"\n"
        << "*ShortNickName: \"" << model << "\"\n"
        << "*NickName: \"" << model << ", " << description.build << ", plug-in "
        << description.version << "\"\n"
        << "*PSVersion: \"(3010.000) 0\"\n"
        << "*LanguageLevel: \"3\"\n"
        << "*ColorDevice: True\n"
        << "*DefaultColorSpace: RGB\n"
        << "*FileSystem: False\n"
        << "*Throughput: \"1\"\n"
        << "*LandscapeOrientation: Plus90\n"
        << "*TTRasterizer: Type42\n"
        // The plug-in replays the copies itself from the stream of the first.
        << "*cupsManualCopies: False\n";
    // The filter of the build's host interface takes the drawings of this queue alone.
    for (const char* type : Drawing_Types)
        out << "*cupsFilter2: \"" << type << ' ' << Printer_Stream_Type << " 50 "
            << description.filter << "\"\n";
    out << '*' << Build_Attribute << ": \"" << description.build << "\"\n"
        << '*' << Device_Attribute << ": \"" << device_id_of(description.variant) << "\"\n";
}

void write_sizes(std::ostream& out, const std::vector<const Queue_Size*>& pages) {
    // Needs at least one page; write_ppd has refused an empty list by then.
    const std::string fallback = pages.front()->keyword;
    const std::string default_size =
        std::any_of(pages.begin(), pages.end(),
                    [](const Queue_Size* s) { return s->keyword == "A4"; })
            ? "A4"
            : fallback;
    // Both options list the same sizes with the same code. The fifth letter tells them apart, 'S'
    // in PageSize and 'R' in PageRegion, so that PageSize alone gets the "Media Size" text.
    for (const char* option : {"PageSize", "PageRegion"}) {
        out << "*OpenUI *" << option << (option[4] == 'S' ? "/Media Size" : "")
            << ": PickOne\n*OrderDependency: 10 AnySetup *" << option << "\n*Default" << option
            << ": " << default_size << '\n';
        for (const Queue_Size* size : pages)
            out << '*' << option << ' ' << size->keyword << '/' << size->keyword
                << ": \"<</PageSize[" << points(size->width_mm) << ' ' << points(size->length_mm)
                << "]/ImagingBBox null>>setpagedevice\"\n";
        out << "*CloseUI: *" << option << '\n';
    }
    out << "*DefaultImageableArea: " << default_size << '\n';
    for (const Queue_Size* size : pages)
        out << "*ImageableArea " << size->keyword << ": \"" << points(size->area.min_x) << ' '
            << points(size->area.min_y) << ' ' << points(size->area.max_x) << ' '
            << points(size->area.max_y) << "\"\n";
    out << "*DefaultPaperDimension: " << default_size << '\n';
    for (const Queue_Size* size : pages)
        out << "*PaperDimension " << size->keyword << ": \"" << points(size->width_mm) << ' '
            << points(size->length_mm) << "\"\n";
}

void write_slots(std::ostream& out, const std::vector<Queue_Size>& sizes) {
    // Several sizes share a source; the set leaves one entry for each, in ascending order.
    std::set<int> fed;
    for (const Queue_Size& size : sizes)
        fed.insert(size.source);
    out << "*OpenUI *InputSlot/Media Source: PickOne\n"
        << "*OrderDependency: 20 AnySetup *InputSlot\n"
        << "*DefaultInputSlot: " << queue_slots().front().keyword << '\n';
    for (const int source : fed) {
        // The source number is the slot's index in queue_slots(). A number past its end throws
        // std::out_of_range instead of writing a wrong slot.
        const Queue_Slot& slot = queue_slots().at(source);
        out << "*InputSlot " << slot.keyword << '/' << slot.text << ": \"\"\n";
    }
    out << "*CloseUI: *InputSlot\n";
}

void write_option(std::ostream& out, const Queue_Option& option, int order) {
    out << "*OpenUI *" << option.keyword << '/' << latin1(option.text) << ": " << option.ui
        << "\n*OrderDependency: " << order << " AnySetup *" << option.keyword << "\n*Default"
        << option.keyword << ": " << option.default_choice << '\n';
    for (const Queue_Choice& choice : option.choices) {
        // Choices of other options keep an empty code, so their keyword alone carries the choice.
        // A Resolution choice must have a "resolution" setting, or at() throws; a value of 600
        // would give HWResolution[600 600].
        std::string code;
        if (option.keyword == "Resolution")
            code = "<</HWResolution[" + choice.settings.at("resolution") + ' ' +
                   choice.settings.at("resolution") + "]>>setpagedevice";
        out << '*' << option.keyword << ' ' << choice.keyword << '/' << latin1(choice.text)
            << ": \"" << code << "\"\n";
    }
    out << "*CloseUI: *" << option.keyword << '\n';
}

// Writes the pair in both orders, so the conflict is found whichever of the two options is looked
// up first.
void constrain(std::ostream& out, const std::string& a, const std::string& a_choice,
               const std::string& b, const std::string& b_choice) {
    out << "*UIConstraints: *" << a << ' ' << a_choice << " *" << b << ' ' << b_choice << '\n'
        << "*UIConstraints: *" << b << ' ' << b_choice << " *" << a << ' ' << a_choice << '\n';
}

// A size that a source does not feed, and a media type without a monochrome setting on a grey
// or bitonal page, cannot be chosen together.
void write_constraints(std::ostream& out, const std::vector<Queue_Size>& sizes,
                       const std::vector<const Queue_Size*>& pages) {
    // Holds the combinations that do exist; what is missing from it becomes a constraint below.
    std::set<std::pair<int, std::string>> fed;
    std::set<int> sources;
    for (const Queue_Size& size : sizes) {
        fed.emplace(size.source, size.keyword);
        sources.insert(size.source);
    }
    // Goes through the sources in use, not all slots, so no constraint names an InputSlot choice
    // that write_slots left out. If source 0 feeds A4 and A3 and source 1 feeds A4 alone, the one
    // pair written is source 1 with A3.
    for (const int source : sources)
        for (const Queue_Size* page : pages)
            if (!fed.contains({source, page->keyword}))
                constrain(out, "InputSlot", queue_slots().at(source).keyword, "PageSize",
                          page->keyword);
    for (const Queue_Option& option : queue_options()) {
        if (option.keyword != "MediaType")
            continue;
        // Relies on the MediaType choices listing the media with a monochrome setting first. With
        // eight of those, the choices from index 8 on are barred from both Gray and Bitonal.
        for (std::size_t i = Monochrome_Media_Count; i < option.choices.size(); ++i)
            for (const char* model : {"Gray", "Bitonal"})
                constrain(out, "ColorModel", model, "MediaType", option.choices[i].keyword);
    }
}

} // namespace

void write_ppd(std::ostream& out, const Ppd_Description& description) {
    // Checked before any output, because the default size is taken from the first page.
    if (description.sizes.empty())
        throw std::invalid_argument("the plug-in offers no size for the " +
                                    inches(description.variant) + "-inch printer");
    const std::vector<const Queue_Size*> pages = page_sizes(description.sizes);
    write_header(out, description);
    out << "*OpenGroup: General/General\n";
    write_sizes(out, pages);
    write_slots(out, description.sizes);
    // The queue's options follow the page size (10) and the input slot (20) in the setup order,
    // each with a number of its own: 30, 31 and so on.
    int order = 30;
    for (const Queue_Option& option : queue_options())
        write_option(out, option, order++);
    out << "*CloseGroup: General\n";
    write_constraints(out, description.sizes, pages);
    out << "*% End of " << ppd_file_name(description.variant, description.build) << '\n';
}

std::string build_tag(const std::string& build) {
    // ORVAN_LW80R62K_<language><release>_32_<host interface>
    constexpr std::string_view Prefix = "ORVAN_LW80R62K_";
    // The four characters after the prefix are what keeps the two pairs taken below from
    // overlapping.
    if (!build.starts_with(Prefix) || build.size() < Prefix.size() + 4)
        throw std::invalid_argument("\"" + build + "\" is no build of the plug-in");
    // For ORVAN_LW80R62K_ko19_32_15 this joins "ko", right after the prefix, and the last two
    // characters, "15". The release in between is left out, so builds that differ only there share
    // a tag and a file name.
    return build.substr(Prefix.size(), 2) + build.substr(build.size() - 2);
}

std::string ppd_file_name(Queue_Variant variant, const std::string& build) {
    return "ORVAN-LW80R62K-" + inches(variant) + "-" + build_tag(build) + ".ppd";
}
