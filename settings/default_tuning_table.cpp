/*
 * Builds an 80-row table of tuning defaults at compile time and finds rows in it. A row number is
 * the start of a block, chosen by colour output and resolution, plus the place of the medium
 * within the block. The builder fills only the first 12 rows of a colour block and the first 8 of
 * a monochrome one; the others keep their initial values.
 */
#include "default_tuning_table.h"

#include <array>

namespace {

constexpr int Block_Size = 20;
constexpr int Colour_Speed_Block = 0;
constexpr int Colour_Quality_Block = 20;
constexpr int Mono_Speed_Block = 40;
constexpr int Mono_Quality_Block = 60;

// Papers 1 to 12 are the colour media, 13 to 20 the monochrome media, both of the `mk` list;
// the monochrome list is the first eight colour media again.
struct Paper_Defaults {
    LONG paperthick;
    LONG pagedrying;
    LONG quality_bothway;
    LONG single_density;
};

constexpr Paper_Defaults Colour_Paper_Defaults[Colour_Media_Count] = {
    {1, 0, 1, 0},  {1, 0, 1, 0},  {1, 0, 1, 0}, {1, 0, 1, 0}, {1, 0, 1, 0}, {2, 0, 1, 0},
    {1, 40, 1, 0}, {1, 40, 1, 0}, {2, 0, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 1}, {3, 0, 0, 1},
};

// Sets four tuning fields; the others keep what Tuning_Entry starts with. Monochrome rows drop the
// paper's single density.
constexpr Default_Tuning_Row row_of(const Paper_Defaults& paper, LONG bothway, bool colour) {
    Default_Tuning_Row row;
    row.entry.gamma = 1;
    row.entry.bothway = bothway;
    row.entry.paperthick = paper.paperthick;
    row.entry.pagedrying = paper.pagedrying;
    row.single_density = colour ? paper.single_density : 0;
    return row;
}

constexpr std::array<Default_Tuning_Row, Default_Tuning_Row_Count> build_table() {
    std::array<Default_Tuning_Row, Default_Tuning_Row_Count> table{};
    for (int i = 0; i < Colour_Media_Count; ++i) {
        const Paper_Defaults& paper = Colour_Paper_Defaults[i];
        table[Colour_Speed_Block + i] = row_of(paper, 1, true);
        table[Colour_Quality_Block + i] = row_of(paper, paper.quality_bothway, true);
    }
    for (int i = 0; i < Mono_Media_Count; ++i) {
        const Paper_Defaults& paper = Colour_Paper_Defaults[i];
        table[Mono_Speed_Block + i] = row_of(paper, 1, false);
        table[Mono_Quality_Block + i] = row_of(paper, paper.quality_bothway, false);
    }
    return table;
}

} // namespace

constinit const std::array<Default_Tuning_Row, Default_Tuning_Row_Count> Default_Tuning_Table =
    build_table();

int tuning_row(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
               bool color_output) {
    if (media_index < 0 || media_index >= Block_Size)
        return No_Tuning_Row;
    const int papers = color_output ? Colour_Media_Count : Mono_Media_Count;
    // The pk media follow the mk ones: colour index 3 becomes 15 and, at 600 dpi, row 35. Colour
    // index 8 would become 20, outside the block, and gets No_Tuning_Row.
    const LONG index = cartrige_opt == 0 ? media_index : media_index + papers;
    if (index >= Block_Size)
        return No_Tuning_Row;
    const bool quality = horizontal_resolution == 600.0f;
    const int block = color_output ? (quality ? Colour_Quality_Block : Colour_Speed_Block)
                                   : (quality ? Mono_Quality_Block : Mono_Speed_Block);
    return block + static_cast<int>(index);
}

int tuning_row_of_slot(const Tuning_Slot& slot) {
    // Slot papers count from 1 through both lists: paper 15 in speed mode is monochrome index 2,
    // hence row 42.
    const bool colour = slot.paper <= Colour_Media_Count;
    const int media_index = colour ? slot.paper - 1 : slot.paper - Colour_Media_Count - 1;
    const float resolution = slot.mode == Print_Mode::speed ? 300.0f : 600.0f;
    return tuning_row(media_index, resolution, 0, colour);
}
