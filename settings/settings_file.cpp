#include "settings_file.h"

#include "default_tuning_table.h"
#include "module/error_report.h"
#include "settings_message.h"
#include "settings_text.h"
#include "tuning_slots.h"

namespace {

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
        // Twenty papers in two modes make 40 entries; each is copied from the table row that
        // tuning_row_of_slot finds for it.
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const Tuning_Slot slot{paper, mode};
            entries[slot.index()] = Default_Tuning_Table[tuning_row_of_slot(slot)].entry;
        }
    }
    return entries;
}

std::u16string with_suffix(const std::u16string& path, const std::string& suffix) {
    std::u16string name = path;
    for (char c : suffix)
        name += static_cast<char16_t>(c);
    return name;
}

// Writes the text beside the target under the temporary name, flushes it and renames it over the
// target. What lies under the temporary name is left by a write that died: it goes first, and
// the new file is made anew, never written through a link put there.
bool replace_file(const std::u16string& path, const std::u16string& temporary,
                  std::string_view text) {
    DeleteFileW(temporary.c_str());
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool complete =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size() && FlushFileBuffers(file);
    const DWORD write_error = complete ? ERROR_SUCCESS : GetLastError();
    if (CloseHandle(file) && complete &&
        MoveFileExW(temporary.c_str(), path.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    // The first failure is the reason.
    const DWORD error = write_error != ERROR_SUCCESS ? write_error : GetLastError();
    DeleteFileW(temporary.c_str());
    SetLastError(error);
    return false;
}

// Every change of the settings file happens while this lock is held, from reading what it holds
// to renaming the new file over it, so that two programs saving at once never lose each other's
// change. The lock file beside it is never removed: another program may be waiting on it.
class Settings_File_Lock {
public:
    explicit Settings_File_Lock(const std::u16string& path) {
        const std::u16string lock_path = with_suffix(path, ".lock");
        m_file = CreateFileW(lock_path.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
        if (m_file == INVALID_HANDLE_VALUE)
            return;
        if (GetFileType(m_file) != FILE_TYPE_DISK) {
            release();
            SetLastError(ERROR_ACCESS_DENIED);
            return;
        }
        // A program that keeps the lock (in a temporary directory every user shares) is waited
        // on for a while, not for ever.
        for (DWORD waited = 0;; waited += Lock_Retry_Ms) {
            if (LockFileEx(m_file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                           &m_range)) {
                m_held = true;
                return;
            }
            if (GetLastError() != ERROR_LOCK_VIOLATION || waited >= Lock_Wait_Ms) {
                release();
                return;
            }
            Sleep(Lock_Retry_Ms);
        }
    }
    ~Settings_File_Lock() { release(); }
    Settings_File_Lock(const Settings_File_Lock&) = delete;
    Settings_File_Lock& operator=(const Settings_File_Lock&) = delete;

    // False with the system's reason (GetLastError) when the lock could not be taken.
    bool held() const { return m_held; }

private:
    static constexpr DWORD Lock_Wait_Ms = 2000;
    static constexpr DWORD Lock_Retry_Ms = 20;

    void release() {
        if (m_file == INVALID_HANDLE_VALUE)
            return;
        const DWORD error = GetLastError();
        if (m_held)
            UnlockFileEx(m_file, 0, 1, 0, &m_range);
        CloseHandle(m_file);
        m_file = INVALID_HANDLE_VALUE;
        m_held = false;
        SetLastError(error);
    }

    HANDLE m_file = INVALID_HANDLE_VALUE;
    OVERLAPPED m_range{};
    bool m_held = false;
};

// The settings file replaced while its lock is held.
bool replace_settings_file(const std::u16string& path, std::string_view text) {
    return replace_file(path, with_suffix(path, ".tmp"), text);
}

// The entries of the slots over the built-in values, which stand where an element is missing.
std::array<Tuning_Entry, Tuning_Slot_Count>
entries_of(const std::array<std::string, Tuning_Slot_Count>& slots) {
    std::array<Tuning_Entry, Tuning_Slot_Count> entries = default_entries();
    for (int slot = 0; slot < Tuning_Slot_Count; ++slot)
        parse_tuning_entry(slots[slot], entries[slot]);
    return entries;
}

// The dialog's entries, where it changed them since the file was read; elsewhere the entries of
// the file as another program may have saved it since, when it is valid.
std::array<Tuning_Entry, Tuning_Slot_Count> merged_entries(const std::u16string& path) {
    std::array<Tuning_Entry, Tuning_Slot_Count> entries = entries_of(Advanced_Settings.slots);
    const std::optional<std::string> now = read_settings_text(path.c_str());
    if (!now || !validate_settings_text(*now))
        return entries;
    const std::array<Tuning_Entry, Tuning_Slot_Count> read =
        entries_of(Advanced_Settings.file_slots);
    std::array<Tuning_Entry, Tuning_Slot_Count> saved = default_entries();
    for (int paper = 1; paper <= Tuning_Paper_Count; ++paper) {
        for (Print_Mode mode : {Print_Mode::speed, Print_Mode::quality}) {
            const int slot = Tuning_Slot{paper, mode}.index();
            if (entries[slot] != read[slot])
                continue;
            if (const auto found = extract_slot(*now, paper_name(paper), section_name(mode))) {
                parse_tuning_entry(*found, saved[slot]);
                entries[slot] = saved[slot];
            }
        }
    }
    return entries;
}

// The system's temporary directory and the file path in it, or empty ones beyond the limit.
void locate_settings_file() {
    WCHAR directory[Settings_Path_Limit + 1];
    const DWORD length = GetTempPathW(Settings_Path_Limit + 1, directory);
    Advanced_Settings.temp_directory.clear();
    Advanced_Settings.file_path.clear();
    // GetTempPathW returns 0 on failure and the size it needs when the buffer is too small;
    // otherwise it returns the length without the terminator.
    if (length == 0 || length > Settings_Path_Limit)
        return;
    Advanced_Settings.temp_directory.assign(directory, length);
    const std::u16string path = Advanced_Settings.temp_directory + Settings_File_Name;
    if (path.size() <= Settings_Path_Limit)
        Advanced_Settings.file_path = path;
}

} // namespace

std::string format_settings_text(const std::array<Tuning_Entry, Tuning_Slot_Count>& entries) {
    // Each section has two tag lines and 20 papers of three lines, 62 in all; two sections and the
    // two root lines make 126.
    std::string text = "<orvan>\n";
    append_section(text, Print_Mode::speed, entries);
    append_section(text, Print_Mode::quality, entries);
    return text + "</orvan>\n";
}

std::string default_settings_text() {
    return format_settings_text(default_entries());
}

void adopt_settings_text(std::string text) {
    Advanced_Settings.file_text = std::move(text);
    fill_tuning_slots(Advanced_Settings.file_text);
    Advanced_Settings.file_slots = Advanced_Settings.slots;
}

std::optional<std::string> read_settings_text(LPCWSTR path) {
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // What is there but is refused (a folder, a pipe, a device) holds no settings: its content
    // counts as invalid, as a pipe's would.
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_ACCESS_DENIED ? std::optional<std::string>(std::string())
                                                     : std::nullopt;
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
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    if (path != Advanced_Settings.file_path) {
        // A copy elsewhere has no lock; the process's own temporary name keeps two programs
        // copying into one folder apart.
        return replace_file(
            path, with_suffix(path, "." + std::to_string(GetCurrentProcessId()) + ".tmp"), text);
    }
    const Settings_File_Lock lock(path);
    return lock.held() && replace_settings_file(path, text);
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
    adopt_settings_text(std::move(*text));
}

bool save_settings_file(LONG media_index, float horizontal_resolution, LONG cartrige_opt,
                        bool color_output) {
    store_tuning_entry(media_index, horizontal_resolution, cartrige_opt, color_output,
                       Current_Tuning);
    const std::u16string& path = Advanced_Settings.file_path;
    if (path.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return false;
    }
    const Settings_File_Lock lock(path);
    if (!lock.held())
        return false;
    std::string text = format_settings_text(merged_entries(path));
    if (!replace_settings_file(path, text))
        return false;
    adopt_settings_text(std::move(text));
    return true;
}
