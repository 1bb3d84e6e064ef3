// A plotter definition as the host hands it to a device: meta capabilities, complete capabilities
// and configuration with one media size and one selected resolution / colour / memory entry,
// custom items and a shoebox.
#pragma once

#include <heidi/plotter_definition.h>

#include <string>
#include <vector>

constexpr char16_t Test_Size_Name[] = u"A4_Portrait_Papier_roul._(210.00_x_297.00_mm)";

struct Page_Setup {
    HT_Printable_Area area{0.0f, 210.0f, 0.0f, 297.0f};
    // The size-name element's property: the area is in millimetres and scales with resolution.
    bool scaled = true;
    float dpi_x = 300.0f;
    float dpi_y = 300.0f;
    LONG color_system = 0;
    // The selected entry's depth; a negative one asks for grey output.
    LONG depth = 8;
    // The media size's name, which also chooses the printer's paper.
    const char16_t* size_name = Test_Size_Name;
};

struct Item {
    std::u16string key;
    LONG value;
    bool boolean;
};

inline Item long_item(const char16_t* key, LONG value) {
    return {key, value, false};
}
inline Item bool_item(const char16_t* key, bool value) {
    return {key, value ? 1 : 0, true};
}

HT_Smart_Pointer<HT_Plotter_Definition> make_source(const Page_Setup& page,
                                                    const std::vector<Item>& items = {});
