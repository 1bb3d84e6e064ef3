// The dialog's working copy of the printer-specific custom items of a plot configuration. The
// dialog reads the items that exist and replaces their values; it never adds or removes one.
//
// Colour substitution items (group A) are read whenever they exist. Every other item (group B)
// counts only when the plotter capabilities offer its key as a custom capability: without one,
// the item reads as the dialog default (1 for PaperThick, else 0) whatever it holds, and is
// written back with that default.
#pragma once

#include "tuning_entry.h"

#include <heidi/custom_item.h>
#include <heidi/plotter_definition.h>
#include <windows.h>

using Custom_Item_Handle = HT_Smart_Pointer<HT_Custom_Item>;

// The ten tuning items of a print mode, in the order the dialog reads and writes them.
constexpr int Tuning_Item_Count = 10;

struct Custom_Settings {
    bool change_color = false;
    bool draw_to_black = false;
    bool convert_color[3] = {};
    // Colour values 0x00BBGGRR; -1 writes "no colour selected".
    LONG compare_color[3] = {};
    LONG swap_color[3] = {};
    LONG device_id = 0;
    LONG cartrige_opt = 0;
    LONG color4_mode = 0;
    // From the configuration's selected resolution / colour / memory entry: 4 or 256 colours,
    // and its resolution, x then y.
    bool color_output = false;
    float resolution[2] = {};
    // The paper kind of the current colour output ("_color" or "_mono") in each cartridge
    // configuration.
    LONG media_index_mk = 0;
    LONG media_index_pk = 0;
    LONG color_correct_mode = 0;

    // Empty where the configuration has no such item. The tuning items are those of the current
    // print mode; their values live in Current_Tuning.
    struct Item_Handles {
        Custom_Item_Handle change_color;
        Custom_Item_Handle draw_to_black;
        Custom_Item_Handle convert_color[3];
        Custom_Item_Handle compare_color[3];
        Custom_Item_Handle swap_color[3];
        Custom_Item_Handle device_id;
        Custom_Item_Handle cartrige_opt;
        Custom_Item_Handle color4_mode;
        Custom_Item_Handle media_index_mk;
        Custom_Item_Handle media_index_pk;
        Custom_Item_Handle color_correct_mode;
        Custom_Item_Handle tuning[Tuning_Item_Count];
    } items;

    // 300 dpi is the speed mode, any other resolution the quality mode.
    bool speed_mode() const { return resolution[0] == 300.0f; }
    // The media of the cartridge configuration in use (0 is `mk`).
    LONG media_index_in_use() const { return cartrige_opt == 0 ? media_index_mk : media_index_pk; }
    void set_media_index_in_use(LONG index) {
        (cartrige_opt == 0 ? media_index_mk : media_index_pk) = index;
    }
};

// Reads every item into the settings, and the tuning items of the current mode into
// Current_Tuning, in the order the dialog's opening reads them.
void read_custom_settings(Custom_Settings& settings, const HT_Plotter_Definition& definition);

// Gives every item that exists a new value object with its field's value (the tuning values from
// Current_Tuning), in the order of the dialog's OK.
void write_custom_settings(const Custom_Settings& settings);

// Writes the tuning values of the other print mode into that mode's items, found anew in the
// configuration (no capability is asked for) and written where they exist.
void write_other_mode_tuning(const Custom_Settings& settings,
                             const HT_Plotter_Definition& definition, const Tuning_Entry& entry);
