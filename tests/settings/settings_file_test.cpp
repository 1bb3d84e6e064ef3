// The settings file in the temporary directory: the default file, what makes the dialog replace
// a file, values kept across a save and the next opening, and saves that fail without losing the
// file they would have replaced.
#include "settings/advanced_settings.h"
#include "settings/settings_file.h"
#include "settings/tuning_slots.h"

#include <win/text_conversion.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "settings_folder.h"

namespace {

constexpr char16_t Invalid_File_Text[] =
    u"Le contenu du fichier de définition est incorrect ;\nles valeurs par défaut seront "
    u"utilisées.";
constexpr char16_t Error_Caption[] = u"Erreur Propriétés personnalisées";

class Settings_File : public Settings_Folder_Test {
protected:
    Tuning_Entry slot_entry(LONG media_index, float resolution, bool color_output) const {
        Tuning_Entry entry{-9, -9, -9, -9, -9, -9, -9, -9, -9, -9};
        EXPECT_TRUE(load_tuning_entry(media_index, resolution, 0, color_output, entry));
        return entry;
    }

    void expect_defaults_in_the_slots() const {
        EXPECT_EQ(slot_entry(0, 300.0f, true), (Tuning_Entry{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}));
        EXPECT_EQ(slot_entry(10, 600.0f, true), (Tuning_Entry{1, 0, 0, 0, 0, 0, 0, 3, 0, 0}));
        EXPECT_EQ(slot_entry(7, 600.0f, false), (Tuning_Entry{1, 1, 0, 0, 0, 0, 0, 1, 0, 40}));
    }
};

TEST_F(Settings_File, WithoutAFileTheDefaultFileIsWrittenWithoutAMessage) {
    load_settings_file(nullptr);
    EXPECT_EQ(read_text(settings_path()), default_file_text());
    EXPECT_EQ(default_settings_text(), default_file_text());
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_TRUE(other_files().empty());
    EXPECT_EQ(Advanced_Settings.temp_directory, win_text::utf8_to_utf16(folder.string() + "/"));
    EXPECT_EQ(Advanced_Settings.file_path, win_text::utf8_to_utf16(settings_path().string()));
    expect_defaults_in_the_slots();
}

TEST_F(Settings_File, AValidFileFillsTheSlotsAndStaysAsItWas) {
    std::string text = default_file_text();
    const std::string first_line = "<gamma>1</gamma><bothway>1</bothway><inkdensity>0</inkdensity>";
    text.replace(text.find(first_line), first_line.size(),
                 "<gamma> 7</gamma><bothway>+5</bothway><inkdensity>12abc</inkdensity>");
    write_text(settings_path(), text);
    load_settings_file(nullptr);
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_EQ(read_text(settings_path()), text);
    EXPECT_EQ(slot_entry(0, 300.0f, true), (Tuning_Entry{7, 5, 12, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(Advanced_Settings.file_text, text);
}

TEST_F(Settings_File, AnInvalidFileIsReportedAndReplacedByTheDefaults) {
    std::string text = default_file_text();
    // The gap of paper17 in the quality section.
    const std::size_t paper = text.find("<paper17>", text.find("<dpiQuality>"));
    const std::size_t gap = text.find("<gap>0</gap>", paper);
    text.erase(gap, 12);
    text.replace(text.find("<inkdensity>0"), 13, "<inkdensity>9");
    write_text(settings_path(), text);

    load_settings_file(nullptr);
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_boxes()[0].text, Invalid_File_Text);
    EXPECT_EQ(message_boxes()[0].caption, Error_Caption);
    EXPECT_EQ(message_boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(read_text(settings_path()), default_file_text());
    expect_defaults_in_the_slots();
}

TEST_F(Settings_File, AFileTooLongForTheStoreIsInvalid) {
    write_text(settings_path(), default_file_text() + std::string(40000, ' '));
    load_settings_file(nullptr);
    EXPECT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(read_text(settings_path()), default_file_text());
}

// A pipe in place of the settings file (the shared temporary directory lets anyone make one) is
// not waited on: it is reported as invalid and replaced by the default file. The opening runs in
// a child with an alarm, so that a wait ends the child rather than the test.
TEST_F(Settings_File, APipeInPlaceOfTheFileIsInvalidAndDoesNotBlock) {
    ASSERT_EQ(mkfifo(settings_path().c_str(), 0600), 0);
    const int status = in_child([] {
        alarm(10);
        load_settings_file(nullptr);
        const auto& boxes = Platform_Headless().message_boxes();
        return boxes.size() == 1 && boxes[0].text == Invalid_File_Text ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(settings_path()));
    EXPECT_EQ(read_text(settings_path()), default_file_text());
}

TEST_F(Settings_File, SavedValuesComeBackAtTheNextOpening) {
    load_settings_file(nullptr);
    Current_Tuning = Tuning_Entry{0, 1, -20, -5, 3, 2, 1, 2, 1, 40};
    ASSERT_TRUE(save_settings_file(2, 300.0f, 0, true));

    std::string expected = default_file_text();
    const std::size_t paper = expected.find("<paper03>");
    const std::size_t line = expected.find("<gamma>", paper);
    expected.replace(line, expected.find('\n', line) - line, format_tuning_entry(Current_Tuning));
    EXPECT_EQ(read_text(settings_path()), expected);
    EXPECT_NE(expected.find("<inkdensity>-20</inkdensity><inkdensity2>-5</inkdensity2>"),
              std::string::npos);
    EXPECT_TRUE(other_files().empty());

    Advanced_Settings = Advanced_Settings_Store{};
    load_settings_file(nullptr);
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_EQ(slot_entry(2, 300.0f, true), Current_Tuning);
    EXPECT_EQ(slot_entry(2, 600.0f, true), (Tuning_Entry{1, 1, 0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST_F(Settings_File, ASlotMissingElementsIsSavedWithTheBuiltInValues) {
    load_settings_file(nullptr);
    Advanced_Settings.slots[Tuning_Slot{11, Print_Mode::quality}.index()] = "<gamma>0</gamma>";
    ASSERT_TRUE(save_settings_file(0, 300.0f, 1, true)); // no slot for `pk`: nothing stored
    EXPECT_EQ(read_text(settings_path()), [] {
        std::string text = default_file_text();
        const std::size_t paper = text.find("<paper11>", text.find("<dpiQuality>"));
        return text.replace(text.find("<gamma>1", paper), 8, "<gamma>0");
    }());
}

// The file as another program saved it meanwhile: paper05's first ink density at 300 dpi.
std::string saved_by_another(const std::string& text) {
    std::string saved = text;
    const std::size_t paper = saved.find("<paper05>");
    saved.replace(saved.find("<inkdensity>0<", paper), 14, "<inkdensity>-30<");
    return saved;
}

// Two runs of the dialog on one settings file: the save of the one that closes last keeps what
// the other saved in the slots it did not change itself.
TEST_F(Settings_File, ASaveKeepsWhatAnotherProgramSavedMeanwhileInTheSlotsItLeft) {
    load_settings_file(nullptr);
    write_text(settings_path(), saved_by_another(read_text(settings_path())));
    ASSERT_TRUE(load_tuning_entry(2, 300.0f, 0, true, Current_Tuning));
    Current_Tuning.inkdensity = 12;
    ASSERT_TRUE(save_settings_file(2, 300.0f, 0, true));
    EXPECT_EQ(slot_entry(2, 300.0f, true).inkdensity, 12);
    EXPECT_EQ(slot_entry(4, 300.0f, true).inkdensity, -30);
    Advanced_Settings = Advanced_Settings_Store{};
    load_settings_file(nullptr);
    EXPECT_EQ(slot_entry(2, 300.0f, true).inkdensity, 12);
    EXPECT_EQ(slot_entry(4, 300.0f, true).inkdensity, -30);
}

// The save reads the file only once it holds the lock: a program that holds it and saves before
// letting go is not overwritten. The save runs in a child that waits on the parent's lock.
TEST_F(Settings_File, ASaveWaitsForTheLockBeforeItReadsTheFile) {
    load_settings_file(nullptr);
    Current_Tuning.inkdensity = 12;
    const int lock = open(lock_path().c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);
    // The other program read the file before the child's save began.
    const std::string theirs = saved_by_another(read_text(settings_path()));
    const pid_t child = fork();
    if (child == 0) {
        close(lock);
        _exit(save_settings_file(2, 300.0f, 0, true) ? 0 : 1);
    }
    usleep(200000);
    write_text(settings_path(), theirs);
    close(lock);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Advanced_Settings = Advanced_Settings_Store{};
    load_settings_file(nullptr);
    EXPECT_EQ(slot_entry(2, 300.0f, true).inkdensity, 12);
    EXPECT_EQ(slot_entry(4, 300.0f, true).inkdensity, -30);
}

class Failed_Save : public Settings_File {
protected:
    void SetUp() override {
        Settings_File::SetUp();
        load_settings_file(nullptr);
        Current_Tuning.inkdensity = 33;
        saved = read_text(settings_path());
    }

    static int save() { return save_settings_file(0, 300.0f, 0, true) ? 0 : 1; }

    std::string saved;
};

TEST_F(Failed_Save, AFullDiskKeepsTheFileAndIsReported) {
    const int status = in_child([] {
        std::signal(SIGXFSZ, SIG_IGN);
        limit_file_size();
        return save();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_text(settings_path()), saved);
    EXPECT_TRUE(other_files().empty());
}

TEST_F(Failed_Save, ACrashDuringTheWriteKeepsTheFile) {
    const int status = in_child([] {
        limit_file_size();
        return save();
    });
    EXPECT_EQ(status, 128 + SIGXFSZ);
    EXPECT_EQ(read_text(settings_path()), saved);
    // What the crash left behind does not stand in the way of the next save.
    EXPECT_EQ(other_files().size(), 1u);
    EXPECT_EQ(save(), 0);
    EXPECT_NE(read_text(settings_path()).find("<inkdensity>33</inkdensity>"), std::string::npos);
}

TEST_F(Failed_Save, AFolderThatCannotBeWrittenKeepsTheFileAndIsReported) {
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                    std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                    std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    const int status = in_child([] {
        // Permissions do not bind the superuser: the save runs as nobody.
        if (geteuid() == 0 && setuid(65534) != 0)
            return 2;
        return save();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(read_text(settings_path()), saved);
    EXPECT_TRUE(other_files().empty());
}

// A directory of the given length in characters, separator included, made in the folder.
std::string long_directory(const std::filesystem::path& folder, std::size_t length) {
    std::string path = folder.string();
    while (path.size() + 1 < length)
        path += "/" + std::string(std::min<std::size_t>(200, length - path.size() - 2), 'd');
    std::filesystem::create_directories(path);
    return path + "/";
}

TEST_F(Settings_File, ATemporaryDirectoryBeyondTheLimitGivesNoFile) {
    // Beyond the limit itself, and short enough while the path of the file in it is not.
    for (std::size_t length : {Settings_Path_Limit + 1, Settings_Path_Limit - 5}) {
        SCOPED_TRACE(length);
        const std::string directory = long_directory(folder, length);
        ASSERT_EQ(directory.size(), length);
        setenv("TMP", directory.c_str(), 1);
        load_settings_file(nullptr);
        EXPECT_TRUE(message_boxes().empty());
        EXPECT_TRUE(Advanced_Settings.file_path.empty());
        expect_defaults_in_the_slots();
        EXPECT_FALSE(save_settings_file(0, 300.0f, 0, true));
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            EXPECT_FALSE(entry.is_regular_file()) << entry.path();
    }
}

} // namespace
