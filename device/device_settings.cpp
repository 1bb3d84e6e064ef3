#include "device_settings.h"

#include "custom_values.h"
#include "raster.h"

namespace {

struct Substitution_Keys {
    const WCHAR* convert;
    const WCHAR* compare;
    const WCHAR* swap;
};

constexpr Substitution_Keys Substitutions[3] = {
    {u"RASTER_ConvertColor1", u"RASTER_RGB_Compare1_IndexColor", u"RASTER_RGB_Swap1_IndexColor"},
    {u"RASTER_ConvertColor2", u"RASTER_RGB_Compare2_IndexColor", u"RASTER_RGB_Swap2_IndexColor"},
    {u"RASTER_ConvertColor3", u"RASTER_RGB_Compare3_IndexColor", u"RASTER_RGB_Swap3_IndexColor"},
};

struct Printer_Key {
    const WCHAR* key;
    LONG RASTER_Driver::*member;
};

// The text is the lookup key itself, so an item stored under one of these names is no longer found
// once its row is respelled.
constexpr Printer_Key Printer_Keys[] = {
    {u"Device_ID", &RASTER_Driver::m_device_id},
    {u"PaperKindMode_mk_color", &RASTER_Driver::m_paper_kind_mode_mk_color},
    {u"PaperKindMode_mk_mono", &RASTER_Driver::m_paper_kind_mode_mk_mono},
    {u"PaperKindMode_pk_color", &RASTER_Driver::m_paper_kind_mode_pk_color},
    {u"PaperKindMode_pk_mono", &RASTER_Driver::m_paper_kind_mode_pk_mono},
    {u"ColorCorrectMode", &RASTER_Driver::m_color_correct_mode},
    {u"CartrigeOpt", &RASTER_Driver::m_cartrige_opt},
    {u"Color4Mode", &RASTER_Driver::m_color4_mode},
};

struct Tuning_Keys {
    const WCHAR* speed;
    const WCHAR* quality;
    Tuning_Pair RASTER_Driver::*pair;
};

constexpr Tuning_Keys Tuning_Table[] = {
    {u"GammaMode_Speed", u"GammaMode_Quality", &RASTER_Driver::m_gamma_mode},
    {u"BothSideProcess_Speed", u"BothSideProcess_Quality", &RASTER_Driver::m_both_side_process},
    {u"RollTensionMode_Speed", u"RollTensionMode_Quality", &RASTER_Driver::m_roll_tension_mode},
    {u"FeedOffset_Speed", u"FeedOffset_Quality", &RASTER_Driver::m_feed_offset},
    {u"InkDensity_Speed", u"InkDensity_Quality", &RASTER_Driver::m_ink_density},
    {u"InkDensity2_Speed", u"InkDensity2_Quality", &RASTER_Driver::m_ink_density2},
    {u"PageDryingTime_Speed", u"PageDryingTime_Quality", &RASTER_Driver::m_page_drying_time},
    {u"PaperThick_Speed", u"PaperThick_Quality", &RASTER_Driver::m_paper_thick},
    {u"VacuumIndex_Speed", u"VacuumIndex_Quality", &RASTER_Driver::m_vacuum_index},
    {u"PlatenGapMode_Speed", u"PlatenGapMode_Quality", &RASTER_Driver::m_platen_gap_mode},
};

// Custom items hold colours as 0x00BBGGRR.
void store_rgb(RGB_Bytes& target, LONG value) {
    const DWORD colour = static_cast<DWORD>(value);
    // The lowest byte is red: 0x00336699 is stored as 0x99, 0x66, 0x33, and the top byte is
    // dropped.
    target[0] = static_cast<BYTE>(colour & 0xFF);
    target[1] = static_cast<BYTE>((colour >> 8) & 0xFF);
    target[2] = static_cast<BYTE>((colour >> 16) & 0xFF);
}

LONG flag(const HT_Custom_Configuration* items, const WCHAR* key) {
    return custom_bool(items, key).value_or(false) ? 1 : 0;
}

// A present 0 is a value and is copied; an absent item leaves the member as it was.
void copy_if_present(LONG& member, const HT_Custom_Configuration* items, const WCHAR* key) {
    if (const std::optional<LONG> value = custom_long(items, key))
        member = *value;
}

// What the dialog writes for a colour list with nothing selected: no colour at all, whose low
// three bytes would read as white.
constexpr LONG No_Colour = -1;

// Compare and swap colours are read whatever the convert item says; a missing one, or one that
// names no colour, turns the substitution off.
void read_substitution(RASTER_Driver& device, const HT_Custom_Configuration* items, int n) {
    const Substitution_Keys& keys = Substitutions[n];
    const std::optional<bool> convert = custom_bool(items, keys.convert);
    if (!convert) {
        device.m_convert_color[n] = 0;
        return;
    }
    device.m_convert_color[n] = *convert ? 1 : 0;
    const std::optional<LONG> compare = custom_long(items, keys.compare);
    if (compare && *compare != No_Colour)
        store_rgb(device.m_compare_color[n], *compare);
    else
        device.m_convert_color[n] = 0;
    // White as a print colour is stored as black.
    const std::optional<LONG> swap = custom_long(items, keys.swap);
    if (swap && *swap != No_Colour)
        store_rgb(device.m_swap_color[n], *swap == 0xFFFFFF ? 0 : *swap);
    else
        device.m_convert_color[n] = 0;
}

void read_color_conversion(RASTER_Driver& device, const HT_Custom_Configuration* items) {
    device.m_change_color = flag(items, u"RASTER_ChangeColor");
    // Draw-to-black excludes the substitutions: when it is on, the loop clears all three flags
    // without reading their items.
    device.m_draw_to_black = device.m_change_color ? flag(items, u"RASTER_Draw2Black") : 0;
    for (int n = 0; n < 3; ++n) {
        if (device.m_change_color && !device.m_draw_to_black)
            read_substitution(device, items, n);
        else
            device.m_convert_color[n] = 0;
    }
    const bool any_substitution =
        device.m_convert_color[0] || device.m_convert_color[1] || device.m_convert_color[2];
    // With the change item true, draw-to-black false and all three convert items false, the switch
    // goes from 1 back to 0.
    if (!device.m_draw_to_black && !any_substitution)
        device.m_change_color = 0;
}

void read_printer_values(RASTER_Driver& device, const HT_Custom_Configuration* items) {
    for (const Printer_Key& key : Printer_Keys)
        copy_if_present(device.*key.member, items, key.key);
    for (const Tuning_Keys& keys : Tuning_Table) {
        // The two modes are looked up apart, so a pair can take a new speed value and keep its old
        // quality value.
        Tuning_Pair& pair = device.*keys.pair;
        copy_if_present(pair.speed, items, keys.speed);
        copy_if_present(pair.quality, items, keys.quality);
    }
}

} // namespace

void read_device_settings(RASTER_Driver& device, const HT_Custom_Configuration* items) {
    // The top byte is forced to 0xFF and the others stay in the item's order: an absent item gives
    // 0xFF000000, and 0x00FFFFFF gives 0xFFFFFFFF.
    device.m_back_color =
        static_cast<DWORD>(custom_long(items, u"RASTER_RGB_Back_Color").value_or(0)) | 0xFF000000u;
    read_color_conversion(device, items);
    read_printer_values(device, items);
}
