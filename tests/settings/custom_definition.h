// A plotter definition as the dialog finds it: one selected resolution / colour / memory entry,
// custom items in the configuration and custom capabilities offered by key.
#pragma once

#include <heidi/plotter_definition.h>

#include <optional>
#include <string>
#include <vector>

struct Item {
    std::u16string key;
    LONG value;
    bool boolean = false;
};

struct Definition_Setup {
    LONG colours = 256;
    float dpi_x = 300.0f;
    std::vector<Item> items = {};
    // Keys offered as custom capabilities.
    std::vector<std::u16string> capabilities = {};
};

HT_Smart_Pointer<HT_Plotter_Definition> make_definition(const Definition_Setup& setup);

HT_Smart_Pointer<HT_Custom_Configuration> items_of(const HT_Plotter_Definition& definition);

// The value an item holds, and whether it is a boolean; nothing when the item is absent.
std::optional<Item> held(const HT_Plotter_Definition& definition, const char16_t* key);
