/*
 * Maps a media of the dialog to its place among the stored slots and moves tuning values between
 * that place and the caller. Storing and loading both ask find_tuning_slot first, so a combination
 * without a slot changes nothing. The slot texts live in the shared Advanced_Settings, which
 * fill_tuning_slots refreshes from a whole settings text.
 */
#include "tuning_slots.h"

#include "advanced_settings.h"

namespace {

// Both resolutions are exact as floats, so equality is enough; 300.5 has no mode.
std::optional<Print_Mode> mode_of(float horizontal_resolution) {
    if (horizontal_resolution == 300.0f)
        return Print_Mode::speed;
    if (horizontal_resolution == 600.0f)
        return Print_Mode::quality;
    return std::nullopt;
}

} // namespace

std::optional<Tuning_Slot> find_tuning_slot(LONG media_index, float horizontal_resolution,
                                            LONG cartrige_opt, bool color_output) {
    const std::optional<Print_Mode> mode = mode_of(horizontal_resolution);
    if (cartrige_opt != 0 || !mode)
        return std::nullopt;
    const int papers = color_output ? Colour_Media_Count : Mono_Media_Count;
    if (media_index < 0 || media_index >= papers)
        return std::nullopt;
    // Monochrome papers follow the colour ones: monochrome media 2 is paper 13 + 2 = 15, and its
    // quality slot has index 14 * 2 + 1 = 29.
    const int first_paper = color_output ? 1 : Colour_Media_Count + 1;
    return Tuning_Slot{first_paper + static_cast<int>(media_index), *mode};
}

bool store_tuning_entry(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                        bool color_output, const Tuning_Entry& entry) {
    const auto slot =
        find_tuning_slot(media_index, horizontal_resolution, cartrige_opt, color_output);
    if (!slot)
        return false;
    Advanced_Settings.slots[slot->index()] = format_tuning_entry(entry);
    return true;
}

bool load_tuning_entry(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                       bool color_output, Tuning_Entry& entry) {
    const auto slot =
        find_tuning_slot(media_index, horizontal_resolution, cartrige_opt, color_output);
    if (!slot)
        return false;
    // The parse result is dropped: a slot lacking an element still counts as loaded, and the
    // caller's own values remain from that field on.
    parse_tuning_entry(Advanced_Settings.slots[slot->index()], entry);
    return true;
}

void fill_tuning_slots(std::string_view text) {
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const auto found = extract_slot(text, paper_name(paper), section_name(mode));
            if (found && found->size() <= Tuning_Slot_Limit)
                Advanced_Settings.slots[Tuning_Slot{paper, mode}.index()] = *found;
        }
    }
}
