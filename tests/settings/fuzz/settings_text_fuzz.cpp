// Fuzz target over the settings file's reader. Whatever the text, the reader must not fault; a
// valid text must yield every slot, within its limit and with all ten elements, and the file
// written back from those entries must be valid and read back as the same entries.
#include "settings/advanced_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_text.h"
#include "settings/tuning_slots.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Entries = std::array<Tuning_Entry, Tuning_Slot_Count>;

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

// The entries of every slot found; false when one is missing or lacks an element.
bool read_entries(std::string_view text, Entries& entries) {
    bool complete = true;
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const auto slot = extract_slot(text, paper_name(paper), section_name(mode));
            if (!slot) {
                complete = false;
                continue;
            }
            Tuning_Entry& entry = entries[Tuning_Slot{paper, mode}.index()];
            complete = parse_tuning_entry(*slot, entry) && complete;
            Tuning_Entry again;
            check(parse_tuning_entry(format_tuning_entry(entry), again) && again == entry);
        }
    }
    return complete;
}

} // namespace

// Tags, numbers and the separators of the file.
extern const std::vector<std::string> Fuzz_Tokens;
const std::vector<std::string> Fuzz_Tokens = {
    "<orvan>",
    "</orvan>",
    "<dpiSpeed>",
    "</dpiSpeed>",
    "<dpiQuality>",
    "</dpiQuality>",
    "<paper01>",
    "</paper01>",
    "<paper17>",
    "</paper17>",
    "<paper20>",
    "</paper20>",
    "<gamma>",
    "</gamma>",
    "<inkdensity>",
    "</inkdensity>",
    "<inkdensity2>",
    "</inkdensity2>",
    "<gap>",
    "</gap>",
    "<pagedrying>",
    "</pagedrying>",
    "<",
    ">",
    "</",
    "\n",
    "    ",
    "-",
    "+",
    "0",
    "-20",
    "2147483647",
    "-2147483648",
    "99999999999",
    " 7",
    "12abc",
    std::string(1, '\0'),
    "\xFF",
    std::string(1200, ' '),
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool valid = validate_settings_text(text);
    Entries entries;
    const bool complete = read_entries(text, entries);
    fill_tuning_slots(text);
    if (!valid)
        return 0;
    check(complete);
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const auto slot = extract_slot(text, paper_name(paper), section_name(mode));
            check(slot->size() <= Settings_Paper_Limit &&
                  Advanced_Settings.slots[Tuning_Slot{paper, mode}.index()] == *slot);
        }
    }
    const std::string written = format_settings_text(entries);
    check(validate_settings_text(written));
    Entries read_back;
    check(read_entries(written, read_back) && read_back == entries);
    return 0;
}
