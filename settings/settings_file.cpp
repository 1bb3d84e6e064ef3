#include "settings_file.h"

#include "default_tuning_table.h"
#include "module/error_report.h"
#include "settings_message.h"
#include "settings_text.h"
#include "tuning_slots.h"

namespace {

// Each try names a new file; a name is taken only when a save died before its rename.
constexpr int Temporary_Name_Tries = 100;

void append_paper(std::string& text, int paper, const Tuning_Entry& entry) {
    const std::string name = paper_name(paper);
    text += "    " + opening_tag(name) + "\n";
    text += "      " + format_tuning_entry(entry) + "\n";
    text += "    " + closing_tag(name) + "\n";
}

void append_section(std::string& text, Print_Mode mode,
                    const std::array<Tuning_Entry, Tuning_Slot_Count>& entries) {
    const char* section = section_name(mode);
    text += "  " + opening_tag(section) + "\n";
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper)
        append_paper(text, paper, entries[Tuning_Slot{paper, mode}.index()]);
    text += "  " + closing_tag(section) + "\n";
}

std::array<Tuning_Entry, Tuning_Slot_Count> default_entries() {
    std::array<Tuning_Entry, Tuning_Slot_Count> entries;
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const Tuning_Slot slot{paper, mode};
            entries[slot.index()] = Default_Tuning_Table[tuning_row_of_slot(slot)].entry;
        }
    }
    return entries;
}

std::u16string temporary_path(const std::u16string& path, int n) {
    std::u16string name = path + u'.';
    for (char digit : std::to_string(n))
        name += static_cast<char16_t>(digit);
    return name + u".tmp";
}

// A new file beside the target, or INVALID_HANDLE_VALUE.
HANDLE create_temporary(const std::u16string& path, std::u16string& temporary) {
    for (int n = 0; n < Temporary_Name_Tries; ++n) {
        temporary = temporary_path(path, n);
        HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// The system's temporary directory and the file path in it, or empty ones beyond the limit.
void locate_settings_file() {
    WCHAR directory[Settings_Path_Limit + 1];
    const DWORD length = GetTempPathW(Settings_Path_Limit + 1, directory);
    Advanced_Settings.temp_directory.clear();
    Advanced_Settings.file_path.clear();
    if (length == 0 || length > Settings_Path_Limit)
        return;
    Advanced_Settings.temp_directory.assign(directory, length);
    const std::u16string path = Advanced_Settings.temp_directory + Settings_File_Name;
    if (path.size() <= Settings_Path_Limit)
        Advanced_Settings.file_path = path;
}

} // namespace

std::string format_settings_text(const std::array<Tuning_Entry, Tuning_Slot_Count>& entries) {
    std::string text = "<orvan>\n";
    append_section(text, Print_Mode::speed, entries);
    append_section(text, Print_Mode::quality, entries);
    return text + "</orvan>\n";
}

std::string default_settings_text() {
    return format_settings_text(default_entries());
}

std::optional<std::string> read_settings_text(LPCWSTR path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // A pipe or a device where the file should be is not read: a read could wait for ever.
    if (GetFileType(file) != FILE_TYPE_DISK) {
        CloseHandle(file);
        return std::string();
    }
    std::string text(Settings_Text_Limit + 1, '\0');
    DWORD read = 0;
    const bool complete =
        ReadFile(file, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
    CloseHandle(file);
    if (!complete)
        return std::nullopt;
    text.resize(read);
    return text;
}

bool write_settings_file(const std::u16string& path, std::string_view text) {
    if (path.empty())
        return false;
    std::u16string temporary;
    HANDLE file = create_temporary(path, temporary);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && FlushFileBuffers(file);
    const bool closed = CloseHandle(file);
    if (complete && closed &&
        MoveFileExW(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    DeleteFileW(temporary.c_str());
    return false;
}

void load_settings_file(HWND owner) {
    locate_settings_file();
    const std::u16string& path = Advanced_Settings.file_path;
    std::optional<std::string> text;
    if (!path.empty())
        text = read_settings_text(path.c_str());
    if (text && !validate_settings_text(*text)) {
        show_settings_error(owner, Msg_Settings_File_Invalid);
        text.reset();
    }
    if (!text) {
        text = default_settings_text();
        // Without a file the store still works from the defaults; nothing to tell the user.
        write_settings_file(path, *text);
    }
    Advanced_Settings.file_text = std::move(*text);
    fill_tuning_slots(Advanced_Settings.file_text);
}

bool save_settings_file(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                        bool color_output) {
    store_tuning_entry(media_index, horizontal_resolution, cartrige_opt, color_output,
                       Current_Tuning);
    // A slot that lacks an element keeps the built-in value there.
    std::array<Tuning_Entry, Tuning_Slot_Count> entries = default_entries();
    for (int slot = 0; slot < Tuning_Slot_Count; ++slot)
        parse_tuning_entry(Advanced_Settings.slots[slot], entries[slot]);
    std::string text = format_settings_text(entries);
    if (!write_settings_file(Advanced_Settings.file_path, text))
        return false;
    Advanced_Settings.file_text = std::move(text);
    return true;
}
