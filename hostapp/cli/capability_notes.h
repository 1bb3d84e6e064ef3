// What a driver's capability file tells beyond the capabilities its caps loader reads: the
// meaning of each custom item and the values it takes, and the widest sheet of each device
// variant. The host shows them, and checks a plot configuration against them before anything is
// drawn, as a CAD program's page setup greys out what the printer cannot do.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

struct Custom_Item_Note {
    std::u16string key;
    std::string meaning;
    // Both or neither: the values the item takes, where it takes no others.
    std::optional<LONG> low;
    std::optional<LONG> high;
};

// A printer model the custom item Device_ID selects, with the paper tables of its print output.
struct Device_Variant {
    LONG id = 0;
    // Millimetres across: the printer takes no wider sheet.
    double widest_sheet = 0.0;
    // Size names beginning with it are not in its paper tables although they are narrow enough.
    std::u16string unlisted;
};

// "the 24-inch printer": the printer by the width of its widest sheet, in inches.
std::string printer_name(const Device_Variant& variant);
// "609.6": the widest sheet in millimetres, as few digits as it needs.
std::string widest_sheet_text(const Device_Variant& variant);

struct Capability_Notes {
    std::vector<Custom_Item_Note> items;
    std::vector<Device_Variant> variants;

    const Custom_Item_Note* item(std::u16string_view key) const;
    const Device_Variant* variant(LONG id) const;
};

// The custom item that selects the device variant.
inline constexpr char16_t Device_Variant_Key[] = u"Device_ID";

// A file without notes has none. A note the host cannot use raises std::runtime_error naming
// the file and the line.
Capability_Notes read_capability_notes(const std::string& capability_file);
