/*
 * Measures the configured paper against what the plug-in and its device variants can print,
 * without drawing anything. Each check takes the offered and the configured media from the plotter
 * definition, finds the configured size by name, and either returns quietly or throws with the
 * values that clash. Missing media or an unknown size name passes both checks, whereas
 * printable_pixels throws without media. The variants' limits come from the capability notes,
 * matched by the number in the custom configuration. No state is kept between calls.
 */
#include "cli/page_check.h"

#include <heidi/plotcfg.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include <win/text_conversion.h>

#include "cli/applied_configuration.h"

namespace {

constexpr double Millimetres_Per_Inch = 25.4;
// The page image is ten pixels wider than its printable area, and one of either side is the
// area's own last pixel.
constexpr std::int64_t Extra_Columns = 11;
constexpr std::int64_t Extra_Rows = 1;
// 2 to the power 32, shifted as a 64-bit value because an int of 32 bits cannot hold it.
constexpr std::int64_t Max_Page_Pixels = std::int64_t{1} << 32;

std::string millimetres(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The order, MIN_X MAX_X MIN_Y MAX_Y, is the one check_page's message explains.
std::string area_text(const HT_Printable_Area& area) {
    return millimetres(area.min_x) + " " + millimetres(area.max_x) + " " + millimetres(area.min_y) +
           " " + millimetres(area.max_y);
}

// Edges may coincide: an area equal to the offered one fits.
bool lies_within(const HT_Printable_Area& inner, const HT_Printable_Area& outer) {
    return inner.min_x >= outer.min_x && inner.max_x <= outer.max_x && inner.min_y >= outer.min_y &&
           inner.max_y <= outer.max_y;
}

// The pixels along one side of the area; an area of no millimetres is in pixels.
double pixels(double low, double high, double dpi, bool metric) {
    const double length = high - low;
    return metric ? length * dpi / Millimetres_Per_Inch : length;
}

// Whether the configured size's printable area is in millimetres.
bool metric_size(const HT_Media_Capabilities& offered, const HT_Media_Configuration& media) {
    const auto size = offered.find_size(media.get_size_name().c_str());
    // A size or a name that is not found counts as metric, so the callers go on in millimetres.
    const auto name =
        size ? offered.find_name(size->get_name().c_str()) : HT_Smart_Pointer<HT_Media_Name>();
    return !name || name->get_property();
}

// The media the plotter offers and the one configured; either may be missing.
struct Configured_Media {
    HT_Smart_Pointer<HT_Media_Capabilities> offered;
    HT_Smart_Pointer<HT_Media_Configuration> media;
};

// A missing link in either chain gives a null pointer instead of an error; callers have to test
// both before use.
Configured_Media configured_media(const HT_Plotter_Definition& definition) {
    const auto capabilities = definition.get_plotter_capabilities();
    const auto plotter = definition.get_plotter_configuration();
    return {capabilities ? capabilities->get_media_capabilities()
                         : HT_Smart_Pointer<HT_Media_Capabilities>(),
            plotter ? plotter->get_media_configuration()
                    : HT_Smart_Pointer<HT_Media_Configuration>()};
}

// The printable areas are whole printer dots, so their sides add up to the paper width within a
// few hundredths of a millimetre; the next wider sheet is wider by far more.
constexpr double Width_Tolerance = 0.05;

double sheet_width(const HT_Media_Size& size) {
    return sheet_of(size).width;
}

bool prints(const Device_Variant& variant, const HT_Media_Size& size) {
    // The tolerance keeps a sheet whose sides add up to 914.03 on a variant that takes 914. An
    // empty `unlisted` has to be tested apart: each name starts with the empty string, so without
    // the test such a variant would print nothing.
    return sheet_width(size) <= variant.widest_sheet + Width_Tolerance &&
           (variant.unlisted.empty() || !size.get_name().text().starts_with(variant.unlisted));
}

std::string variant_setting(const Device_Variant& variant) {
    return "custom." + win_text::utf16_to_utf8(Device_Variant_Key) + " = long " +
           std::to_string(variant.id);
}

// Gives 0 when any link is missing or the item holds something other than a long. That 0 is then
// looked up like any other number, so whether it is a variant depends on the notes.
LONG configured_variant(const HT_Plotter_Definition& definition) {
    const auto plotter = definition.get_plotter_configuration();
    const auto items =
        plotter ? plotter->get_custom_configuration() : HT_Smart_Pointer<HT_Custom_Configuration>();
    const auto item =
        items ? items->find_item(Device_Variant_Key) : HT_Smart_Pointer<HT_Custom_Item>();
    const auto data = item ? item->get_data() : HT_Smart_Pointer<HT_Custom_Data>();
    const auto* number = dynamic_cast<const HT_Std_Long_Custom_Data*>(data.get());
    return number ? number->get_value() : 0;
}

} // namespace

Sheet_Size sheet_of(const HT_Media_Size& size) {
    const HT_Printable_Area& area = size.get_printable_area();
    // The far margin is not stored, so it is taken to equal the near one: an area from 5 to 205
    // gives 205 + 5 = 210 across.
    return {area.max_x + area.min_x, area.max_y + area.min_y};
}

bool configured_variant_prints(const HT_Plotter_Definition& definition,
                               const Capability_Notes& notes, const HT_Media_Size& size) {
    if (notes.variants.empty())
        return true;
    // A number the notes do not know prints no size, which check_device_variant reports as an
    // error of its own.
    const Device_Variant* variant = notes.variant(configured_variant(definition));
    return variant && prints(*variant, size);
}

// The pointers lead into notes.variants, so the notes must outlive the result and stay unchanged
// while it is used.
std::vector<const Device_Variant*> variants_printing(const Capability_Notes& notes,
                                                     const HT_Media_Size& size) {
    std::vector<const Device_Variant*> variants;
    for (const Device_Variant& variant : notes.variants)
        if (prints(variant, size))
            variants.push_back(&variant);
    return variants;
}

void check_device_variant(const HT_Plotter_Definition& definition, const Capability_Notes& notes,
                          const std::string& configuration) {
    const auto [offered, media] = configured_media(definition);
    // A size in pixels is left out because widest_sheet is in millimetres and the two cannot be
    // compared.
    if (notes.variants.empty() || !offered || !media || !metric_size(*offered, *media))
        return;
    const auto size = offered->find_size(media->get_size_name().c_str());
    if (!size)
        return;
    const LONG id = configured_variant(definition);
    const Device_Variant* variant = notes.variant(id);
    if (!variant)
        throw Page_Check_Error(configuration + ": custom." +
                               win_text::utf16_to_utf8(Device_Variant_Key) + " " +
                               std::to_string(id) + " is no device variant of the plug-in");
    if (prints(*variant, *size))
        return;
    const std::string size_name = win_text::utf16_to_utf8(size->get_name().text());
    const std::string values = "(" + widest_sheet_text(*variant) + " mm; custom." +
                               win_text::utf16_to_utf8(Device_Variant_Key) + " " +
                               std::to_string(id) + ")";
    // prints has just refused the size for one of two reasons, so when it is not too wide, its
    // name begins with the variant's unlisted prefix. The width test must stay the same as in
    // prints, or the message gives the wrong reason.
    std::string problem =
        sheet_width(*size) > variant->widest_sheet + Width_Tolerance
            ? size_name + " is wider than " + printer_name(*variant) + " takes " + values + "."
            : size_name + " is not among the sizes " + printer_name(*variant) + " takes " + values +
                  ".";
    // The configured variant cannot be among these, since it has just been refused; the first in
    // the notes' order is the one suggested.
    const std::vector<const Device_Variant*> others = variants_printing(notes, *size);
    if (others.empty())
        problem += " No device variant of the plug-in prints it.";
    else {
        std::string other = printer_name(*others.front());
        other[0] = 'T';
        problem += " " + other + " is " + variant_setting(*others.front()) + ".";
    }
    throw Page_Check_Error(configuration + ": " + problem);
}

void check_page(const HT_Plotter_Definition& definition, const std::string& configuration) {
    const auto [offered, media] = configured_media(definition);
    if (!offered || !media)
        return;
    const auto size = offered->find_size(media->get_size_name().c_str());
    if (!size)
        return;
    const HT_Printable_Area& area = media->get_printable_area();
    const std::string size_name = win_text::utf16_to_utf8(size->get_name().text());
    if (!lies_within(area, size->get_printable_area()))
        throw Page_Check_Error(configuration + ": the printable area " + area_text(area) +
                               " (MIN_X MAX_X MIN_Y MAX_Y in millimetres) lies beyond the " +
                               area_text(size->get_printable_area()) +
                               " that the plug-in can print on " + size_name);
    const bool metric = metric_size(*offered, *media);
    const double dpi = selected_resolution(definition);
    // Rounded up, so that the estimate is not below the area: 210 mm at 600 dpi are 4960.6 pixels,
    // hence 4961, and with the extra columns 4972.
    const auto width =
        static_cast<std::int64_t>(std::ceil(pixels(area.min_x, area.max_x, dpi, metric))) +
        Extra_Columns;
    const auto height =
        static_cast<std::int64_t>(std::ceil(pixels(area.min_y, area.max_y, dpi, metric))) +
        Extra_Rows;
    // Multiplied as doubles, since the product of two large sides could overflow 64 bits. A page
    // of exactly the limit passes.
    if (static_cast<double>(width) * static_cast<double>(height) >
        static_cast<double>(Max_Page_Pixels))
        throw Page_Check_Error(configuration + ": a page of " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels (" + area_text(area) + " mm at " +
                               std::to_string(static_cast<long>(dpi)) +
                               " dpi) has more pixels than a 32-bit process has addresses (" +
                               std::to_string(Max_Page_Pixels) + ")");
}

HT_Int_Size printable_pixels(const HT_Plotter_Definition& definition) {
    const auto [offered, media] = configured_media(definition);
    if (!offered || !media)
        throw std::runtime_error("the plotter definition has no media to place a drawing on");
    const HT_Printable_Area& area = media->get_printable_area();
    const bool metric = metric_size(*offered, *media);
    const double dpi = selected_resolution(definition);
    // Rounded down, unlike in check_page, because a drawing may fill only whole pixels: 210 mm at
    // 600 dpi give 4960 here.
    return HT_Int_Size{static_cast<LONG>(std::floor(pixels(area.min_x, area.max_x, dpi, metric))),
                       static_cast<LONG>(std::floor(pixels(area.min_y, area.max_y, dpi, metric)))};
}
