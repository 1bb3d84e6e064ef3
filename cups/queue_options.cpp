/*
 * Builds the table of queue options and the list of paper sources, each on first request, and
 * hands both out by reference. The fixed options are written out in make_options, while the media
 * and colour substitution choices are generated from the constant arrays, so an added colour or
 * medium needs no further code. Settings are kept as text: custom keys carry a type word in front
 * ("long 3", "bool true"), the others the bare value.
 */
#include "queue_options.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace {

// The name goes unchanged into choice keywords such as RedToBlue as well as into their text, so it
// has to stay a single word.
struct Colour {
    std::string_view name;
    // 0x00BBGGRR, as the custom items hold colours.
    unsigned long value;
};

// The colours of the custom properties' colour lists, white to black.
constexpr std::array<Colour, 8> Colours = {{{"White", 0xFFFFFF},
                                            {"Red", 0x0000FF},
                                            {"Yellow", 0x00FFFF},
                                            {"Green", 0x00FF00},
                                            {"Cyan", 0xFFFF00},
                                            {"Blue", 0xFF0000},
                                            {"Magenta", 0xFF00FF},
                                            {"Black", 0x000000}}};

// The colour media list of the custom properties; the monochrome list is its first eight.
constexpr std::array<std::string_view, 12> Media = {"Papier standard",
                                                    "Papier standard (traits)",
                                                    "Papier mat l\xC3\xA9ger",
                                                    "Papier mat l\xC3\xA9ger (traits)",
                                                    "Papier couch\xC3\xA9 photo",
                                                    "Papier mat \xC3\xA9pais",
                                                    "Calque standard",
                                                    "Calque \xC3\xA9"
                                                    "conomique",
                                                    "Papier photo brillant fin",
                                                    "Papier photo satin\xC3\xA9 fin",
                                                    "Papier photo brillant",
                                                    "Papier photo satin\xC3\xA9"};

// Pads to six hexadecimal digits, so red, 0x0000FF, gives "long 0x0000FF". That takes 14 of the 16
// bytes with the terminator; a value of more than eight digits would be cut short by snprintf.
std::string long_value(unsigned long value) {
    char text[16];
    std::snprintf(text, sizeof text, "long 0x%06lX", value);
    return text;
}

// Keywords count from one but the settings from zero: Paper1 stands for "long 0". The position in
// Media is therefore the value sent, and reordering the array changes what each keyword selects.
Queue_Option media_type() {
    Queue_Option option{"MediaType", "Media Type", "PickOne", "Paper1", {}};
    for (std::size_t i = 0; i < Media.size(); ++i) {
        Configuration_Settings settings = {
            {"custom.PaperKindMode_mk_color", "long " + std::to_string(i)}};
        // Paper8 (index 7) still gets both keys; Paper9 (index 8) gets the colour key alone.
        if (i < Monochrome_Media_Count)
            settings["custom.PaperKindMode_mk_mono"] = "long " + std::to_string(i);
        option.choices.push_back(
            {"Paper" + std::to_string(i + 1), std::string(Media[i]), settings});
    }
    return option;
}

// Rule N makes raster image pixels of one colour print in another.
Queue_Option colour_rule(int n) {
    const std::string rule = std::to_string(n);
    Queue_Option option{"OrvanColorRule" + rule,
                        "Colour Substitution " + rule,
                        "PickOne",
                        "None",
                        {{"None", "None", {}}}};
    // Eight colours against eight, less the eight pairs of a colour with itself, give 56 choices
    // beside None.
    for (const Colour& from : Colours)
        for (const Colour& to : Colours) {
            if (from.value == to.value)
                continue;
            // For rule 2, RedToBlue sets Compare2 to "long 0x0000FF" and Swap2 to "long 0xFF0000".
            // RASTER_ChangeColor carries no rule number: the rules and OrvanMonochrome share it
            // and set the same value, so their settings merge in any order. None leaves it unset
            // rather than false, and so cannot switch off another rule.
            option.choices.push_back(
                {std::string(from.name) + "To" + std::string(to.name),
                 std::string(from.name) + " Prints " + std::string(to.name),
                 {{"custom.RASTER_ChangeColor", "bool true"},
                  {"custom.RASTER_ConvertColor" + rule, "bool true"},
                  {"custom.RASTER_RGB_Compare" + rule + "_IndexColor", long_value(from.value)},
                  {"custom.RASTER_RGB_Swap" + rule + "_IndexColor", long_value(to.value)}}});
        }
    return option;
}

std::vector<Queue_Option> make_options() {
    // Each default has to match the keyword of a choice in the same option, letter for letter.
    std::vector<Queue_Option> options = {
        {"Resolution",
         "Resolution",
         "PickOne",
         "300dpi",
         {{"300dpi", "300 dpi", {{"resolution", "300"}}},
          {"600dpi", "600 dpi", {{"resolution", "600"}}}}},
        {"ColorModel",
         "Color Mode",
         "PickOne",
         "RGB",
         {{"RGB", "True Colour", {{"color_system", "true_color"}, {"grey", "false"}}},
          {"Indexed", "Indexed (256 Colours)", {{"color_system", "indexed"}, {"grey", "false"}}},
          {"Gray", "Grey", {{"color_system", "true_color"}, {"grey", "true"}}},
          {"Bitonal", "Black and White", {{"color_system", "bitonal"}, {"grey", "false"}}}}},
        media_type(),
        {"OrvanMonochrome",
         "Raster Images in Black",
         "Boolean",
         "False",
         {{"False", "No", {}},
          {"True",
           "Yes",
           {{"custom.RASTER_ChangeColor", "bool true"},
            {"custom.RASTER_Draw2Black", "bool true"}}}}}};
    for (int n = 1; n <= 3; ++n)
        options.push_back(colour_rule(n));
    return options;
}

} // namespace

// The static is initialised once, even with several threads calling, and the reference stays valid
// until the program exits.
const std::vector<Queue_Option>& queue_options() {
    static const std::vector<Queue_Option> options = make_options();
    return options;
}

// The position in this list is the source number that Queue_Size::source holds, so SheetFeeder, at
// index 2, goes with source 2.
const std::vector<Queue_Slot>& queue_slots() {
    static const std::vector<Queue_Slot> slots = {{"Roll", "Roll Paper"},
                                                  {"EconomyRoll", "Economy Roll Paper"},
                                                  {"SheetFeeder", "Sheet Feeder"},
                                                  {"ManualFeed", "Manual Feed"}};
    return slots;
}
