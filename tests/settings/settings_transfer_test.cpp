// Import and export of the settings file through the file dialogs the script answers: every
// refusal in the build's language with the settings file left byte for byte, the file taken in
// whatever the case of its name, and the export written under the settings file's own name.
#include "settings/advanced_settings.h"
#include "settings/settings_file.h"
#include "settings/settings_transfer.h"
#include "settings/tuning_slots.h"

#include <commdlg.h>
#include <win/text_conversion.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

#include "settings_folder.h"

namespace {

// The texts one build shows. Import_Refusal points at a member rather than at a string, so one
// table of refusals serves both languages.
struct Transfer_Texts {
    const char16_t* caption;
    const char16_t* export_before_ok;
    const char16_t* export_to_temporary;
    const char16_t* import_itself;
    const char16_t* import_wrong_name;
    const char16_t* import_unreadable;
    const char16_t* import_invalid;
    const char16_t* filter_name;
    const char16_t* import_title;
    const char16_t* export_title;
};

#ifdef ORVAN_TEST_KOREAN
// Filled in by position, here and in the other language: a field added or moved in the struct has
// to be added or moved in both lists.
constexpr Transfer_Texts Texts{
    u"사용자 정의 오류 ",
    u"사용자 정의 설정이 완료 되기 전에 보내기를 할 수 없습니다.\n\n확인 버튼을 눌러 사용자 정의 "
    u"설정을 닫은 후 사용자 정의 설정을 다시 열고 보내기를 재 시도하십시오.",
    u"선택한 폴더는 보내기 폴더로 사용할 수 없습니다.",
    u"선택한 파일을 불러 올 수 없습니다.",
    u"이와 같은 파일형식은 불러올 수 없습니다.",
    u"선택한 파일을 읽을 수 없습니다.",
    u"선택된 파일 내용이 바르지 않습니다.",
    u"확장된 정의 (orvanLW80R62K.px_)",
    u"확장된 정의 파일을 불러 오기로 선택 하십시오.",
    u"폴더 선택",
};
#else
constexpr Transfer_Texts Texts{
    u"Erreur Propriétés personnalisées",
    u"Vous ne pouvez pas exporter tant que les paramètres des Propriétés personnalisées ne sont "
    u"pas définis.\n\nAppuyez sur le bouton OK pour fermer Propriétés personnalisées,\npuis "
    u"ouvrez à nouveau pour exporter.",
    u"Le dossier sélectionné ne peut pas être exporté.",
    u"Vous ne pouvez pas importer le fichier sélectionné.",
    u"Vous ne pouvez pas importer ce type de fichier.",
    u"Le fichier sélectionné est illisible",
    u"Le contenu du fichier sélectionné est incorrect.",
    u"Définitions avancées (orvanLW80R62K.px_)",
    u"Sélectionner un fichier de définitions avancées à importer",
    u"Sélectionner un dossier",
};
#endif

// The default file with one value changed: paper03's first ink density at 300 dpi.
std::string file_with_density(int density) {
    // The speed section comes first in the default file, so the first paper03 found is the one for
    // 300 dpi. The position in value is that of the single digit 0, which the new number replaces:
    // -20 turns <inkdensity>0< into <inkdensity>-20<. This relies on paper03's default density
    // being 0; otherwise the search would run on into a later paper.
    std::string text = default_file_text();
    const std::size_t paper = text.find("<paper03>");
    const std::size_t value = text.find("<inkdensity>0<", paper) + std::strlen("<inkdensity>");
    text.replace(value, 1, std::to_string(density));
    return text;
}

// Media index 2 in colour at 300 dpi is paper 3 in the speed slots. The value comes from the slots
// in memory and not from the file, so a test that rewrites the file has to load it before asking.
LONG paper03_density() {
    Tuning_Entry entry;
    EXPECT_TRUE(load_tuning_entry(2, 300.0f, 0, true, entry));
    return entry.inkdensity;
}

// Starts every test with density 7 for paper03 both in the file and in the slots. A test queues
// the user's answer with choose, calls the import or export, then checks the recorded boxes and
// dialogs, the file's bytes and the slots.
class Settings_Transfer : public Settings_Folder_Test {
protected:
    // The base has to run first, as it makes the folder that settings_path and elsewhere are built
    // on.
    void SetUp() override {
        Settings_Folder_Test::SetUp();
        // A settings file that is not the default one, so that a file rebuilt from the defaults
        // would show.
        write_text(settings_path(), file_with_density(7));
        load_settings_file(nullptr);
        // Later checks for 7 mean nothing unless the load took it, so a failure ends the test
        // here.
        ASSERT_EQ(paper03_density(), 7);
        elsewhere = folder / "elsewhere";
        std::filesystem::create_directory(elsewhere);
    }

    // Queues one answer for one file dialog, so it has to come before the import or export that
    // opens the dialog.
    static void choose(const std::filesystem::path& path) {
        Platform_Script().push(Platform_Parse_UI_Script("file " + path.string() + "\n"));
    }

    // Counts every box recorded since the last clear, so a test that goes through several refusals
    // has to clear the record before each.
    void expect_one_refusal(const char16_t* text) const {
        ASSERT_EQ(message_boxes().size(), 1u);
        EXPECT_EQ(message_boxes()[0].text, text);
        EXPECT_EQ(message_boxes()[0].caption, Texts.caption);
        EXPECT_EQ(message_boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    }

    const Platform_File_Dialog& only_file_dialog() const {
        const auto& dialogs = Platform_Headless().file_dialogs();
        // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. With
        // no dialog at all, at(0) throws, which also fails the test.
        EXPECT_EQ(dialogs.size(), 1u);
        return dialogs.at(0);
    }

    // Lies inside folder, so TearDown removes it too, and other_files names it even when nothing
    // else was left behind.
    std::filesystem::path elsewhere;
};

// A file that exists and that no one can open for reading: a socket's name in the folder.
void make_socket(const std::filesystem::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because strcpy also writes the terminating null into sun_path.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, path.c_str());
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // The name that bind created stays in the folder after the descriptor is closed; opening it as
    // a file then fails, whatever the user's rights.
    close(fd);
}

struct Import_Refusal {
    const char* name;
    // Puts the file to import in place (the temporary directory, another folder) and names it.
    std::function<std::filesystem::path(const std::filesystem::path&, const std::filesystem::path&)>
        prepare;
    // Applied to Texts, it gives the expected message in the build's language.
    const char16_t* Transfer_Texts::*message;
};

// The first four cases spell the path of the one settings file in different ways, so comparing the
// strings alone would let three of them through. All cases run in turn in the same two folders, so
// what one leaves behind is there for the next.
const Import_Refusal Import_Refusals[] = {
    {"the settings file itself",
     [](const std::filesystem::path& temporary, const std::filesystem::path&) {
         return temporary / "orvanLW80R62K.px_";
     },
     &Transfer_Texts::import_itself},
    {"the settings file by a dotted path",
     [](const std::filesystem::path& temporary, const std::filesystem::path&) {
         return std::filesystem::path(temporary.string() + "/./orvanLW80R62K.px_");
     },
     &Transfer_Texts::import_itself},
    {"the settings file by a doubled separator",
     [](const std::filesystem::path& temporary, const std::filesystem::path&) {
         return std::filesystem::path(temporary.string() + "//orvanLW80R62K.px_");
     },
     &Transfer_Texts::import_itself},
    {"the settings file by way of another folder",
     [](const std::filesystem::path& temporary, const std::filesystem::path&) {
         // Resolves only because SetUp has created elsewhere.
         return temporary / "elsewhere" / ".." / "orvanLW80R62K.px_";
     },
     &Transfer_Texts::import_itself},
    {"a valid file of another name",
     [](const std::filesystem::path&, const std::filesystem::path& other) {
         // The content is valid and differs from the current 7, so the name alone is at fault, and
         // an import by mistake would show in the file and the slots.
         write_text(other / "orvan.px_", file_with_density(-3));
         return other / "orvan.px_";
     },
     &Transfer_Texts::import_wrong_name},
    {"a file that cannot be opened",
     [](const std::filesystem::path&, const std::filesystem::path& other) {
         // A folder of its own, because the next case writes an ordinary file of the same name
         // directly into the other folder.
         std::filesystem::create_directory(other / "socket");
         make_socket(other / "socket" / "orvanLW80R62K.px_");
         return other / "socket" / "orvanLW80R62K.px_";
     },
     &Transfer_Texts::import_unreadable},
    {"a file that lacks one element",
     [](const std::filesystem::path&, const std::filesystem::path& other) {
         std::string text = file_with_density(-3);
         // The inner search skips the speed section, so the gap is removed from paper17 of the
         // quality section. The changed density of paper03 stands well before it: a reader that
         // filled slots as it went would already have taken -3 when it met the error.
         const std::size_t paper = text.find("<paper17>", text.find("<dpiQuality>"));
         const std::size_t gap = text.find("<gap>0</gap>", paper);
         text.erase(gap, std::strlen("<gap>0</gap>"));
         write_text(other / "orvanLW80R62K.px_", text);
         return other / "orvanLW80R62K.px_";
     },
     &Transfer_Texts::import_invalid},
};

TEST_F(Settings_Transfer, EveryRefusedImportIsToldAndLeavesTheFileAndTheSlots) {
    const std::string before = read_text(settings_path());
    // A copy, not a reference, so that it keeps the slots as they were before the first refusal.
    const auto slots = Advanced_Settings.slots;
    for (const Import_Refusal& refusal : Import_Refusals) {
        SCOPED_TRACE(refusal.name);
        Platform_Headless().clear();
        choose(refusal.prepare(folder, elsewhere));
        EXPECT_FALSE(import_settings_file(nullptr));
        expect_one_refusal(Texts.*refusal.message);
        EXPECT_EQ(read_text(settings_path()), before);
        EXPECT_EQ(Advanced_Settings.slots, slots);
        EXPECT_TRUE(Platform_Script().refused().empty());
    }
}

// A pipe of the settings file's name is not waited on: its content counts as incorrect. The import
// runs in a child with an alarm, so that a wait ends the child rather than the test.
TEST_F(Settings_Transfer, AnImportOfAPipeIsRefusedWithoutWaiting) {
    const std::string before = read_text(settings_path());
    // Opening a pipe for reading normally waits until someone opens it for writing, and here no
    // one does.
    ASSERT_EQ(mkfifo((elsewhere / "orvanLW80R62K.px_").c_str(), 0600), 0);
    // Queued before the fork, so that the child inherits the answer.
    choose(elsewhere / "orvanLW80R62K.px_");
    const int status = in_child([] {
        // The default action of SIGALRM ends the child, which in_child reports as 128 plus the
        // signal, so the comparison with 0 fails.
        alarm(10);
        const bool imported = import_settings_file(nullptr);
        const auto& boxes = Platform_Headless().message_boxes();
        // The boxes are recorded in the child's own memory, where the parent cannot see them. The
        // child therefore checks them itself and passes on only 0 or 1.
        return !imported && boxes.size() == 1 && boxes[0].text == Texts.import_invalid ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(read_text(settings_path()), before);
}

TEST_F(Settings_Transfer, AFileOfTheSameNameInAnyCaseIsImportedAndFillsTheSlots) {
    // Another order and indentation than the driver writes, which the reader ignores.
    std::string text = file_with_density(-20);
    // The two leading spaces are part of the match, so each section is cut at the start of its
    // line and keeps its indentation.
    const std::size_t speed = text.find("  <dpiSpeed>");
    const std::size_t quality = text.find("  <dpiQuality>");
    const std::size_t end = text.find("</orvan>");
    // Quality runs up to the closing tag and speed up to quality, so swapping the two pieces loses
    // no element.
    text = "<orvan>\n" + text.substr(quality, end - quality) + text.substr(speed, quality - speed) +
           "</orvan>\n";
    write_text(elsewhere / "ORVANLW80R62K.PX_", text);
    choose(elsewhere / "ORVANLW80R62K.PX_");
    EXPECT_TRUE(import_settings_file(nullptr));
    EXPECT_TRUE(message_boxes().empty());
    // Equal to the reordered text: the imported bytes are kept as they are, not written anew from
    // the values read.
    EXPECT_EQ(read_text(settings_path()), text);
    EXPECT_EQ(paper03_density(), -20);
    // Nothing but the folder made by SetUp is left, so the import cleans up any working file of
    // its own.
    EXPECT_EQ(other_files(), std::vector<std::string>{"elsewhere"});

    const Platform_File_Dialog& dialog = only_file_dialog();
    EXPECT_FALSE(dialog.save);
    EXPECT_EQ(dialog.title, Texts.import_title);
    EXPECT_EQ(dialog.filter, (std::vector<std::u16string>{Texts.filter_name, u"*.px_"}));
    EXPECT_EQ(dialog.initial_folder, u"c:\\");
    EXPECT_EQ(dialog.file_name, u"*.px_");
    EXPECT_EQ(dialog.default_extension, u"px_");
    // Masked, so that further flags do not fail the test.
    EXPECT_EQ(dialog.flags & (OFN_FILEMUSTEXIST | OFN_HIDEREADONLY),
              static_cast<DWORD>(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY));
}

// Runs the same import twice under a file size limit, once with writes that fail and once with a
// process that dies in the middle. Either way the old file has to survive whole, which writing
// straight over it could not ensure.
TEST_F(Settings_Transfer, AnImportThatCannotBeWrittenLeavesTheSettingsFileWhole) {
    const std::string before = read_text(settings_path());
    write_text(elsewhere / "orvanLW80R62K.px_", file_with_density(-20));
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "a crash while writing" : "a full disk");
        choose(elsewhere / "orvanLW80R62K.px_");
        const int status = in_child([crash] {
            // Ignoring the signal makes a write past the limit return an error, as a full disk
            // would. Left at its default, the signal ends the child in the middle of the write.
            if (!crash)
                std::signal(SIGXFSZ, SIG_IGN);
            // Set in the child, as the parent could not write its later files under it. The
            // imported file has to be larger than 4096 bytes for either round to reach the limit.
            limit_file_size();
            // The slots take the import all the same; only the file cannot.
            return import_settings_file(nullptr) && paper03_density() == -20 ? 0 : 1;
        });
        // The crash round never gets to its return, so its status comes from the signal.
        EXPECT_EQ(status, crash ? 128 + SIGXFSZ : 0);
        EXPECT_TRUE(read_text(settings_path()) == before);
        // The child used up only its own copy of the answer; the parent's is still queued and
        // would be left over for the next round.
        Platform_Script().clear();
    }
}

TEST_F(Settings_Transfer, ACancelledImportChangesNothing) {
    const std::string before = read_text(settings_path());
    Platform_Script().push(Platform_Parse_UI_Script("file cancel\n"));
    // A cancel returns false as a refusal does, but without a message box.
    EXPECT_FALSE(import_settings_file(nullptr));
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_EQ(read_text(settings_path()), before);
    EXPECT_EQ(paper03_density(), 7);
}

TEST_F(Settings_Transfer, ExportBeforeTheSettingsWereSavedIsRefusedWithoutAFileDialog) {
    // An answer is queued although no dialog should open: if one did, the export would have a
    // place to go, and the last check would find the file.
    choose(elsewhere / "orvanLW80R62K.px_");
    export_settings_file(nullptr, false);
    expect_one_refusal(Texts.export_before_ok);
    EXPECT_TRUE(Platform_Headless().file_dialogs().empty());
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "orvanLW80R62K.px_"));
}

TEST_F(Settings_Transfer, ExportIntoTheTemporaryDirectoryIsRefused) {
    const std::string before = read_text(settings_path());
    // Not the settings file's name, so it is the folder that is refused and not the file.
    choose(folder / "mine.px_");
    export_settings_file(nullptr, true);
    expect_one_refusal(Texts.export_to_temporary);
    EXPECT_EQ(read_text(settings_path()), before);
    EXPECT_EQ(other_files(), std::vector<std::string>{"elsewhere"});
}

// The temporary directory by any of its names, as chosen or as the system reports it.
TEST_F(Settings_Transfer, ExportIntoTheTemporaryDirectoryByAnotherNameIsRefused) {
    const std::string before = read_text(settings_path());
    // Three spellings of the same folder, none of which equals the text of TMP.
    const std::string chosen[] = {folder.string() + "/./mine.px_", folder.string() + "//mine.px_",
                                  (elsewhere / ".." / "mine.px_").string()};
    for (const std::string& path : chosen) {
        SCOPED_TRACE(path);
        Platform_Headless().clear();
        choose(path);
        export_settings_file(nullptr, true);
        expect_one_refusal(Texts.export_to_temporary);
    }
    // The reverse case: now TMP holds the roundabout spelling and the chosen path is the plain
    // one. settings_path still builds on folder, which is the same directory.
    setenv("TMP", (elsewhere.string() + "/../").c_str(), 1);
    load_settings_file(nullptr);
    // Drops the box of the last round and anything the load reported, so that only the export's
    // refusal is counted.
    Platform_Headless().clear();
    choose(folder / "mine.px_");
    export_settings_file(nullptr, true);
    expect_one_refusal(Texts.export_to_temporary);
    EXPECT_EQ(read_text(settings_path()), before);
    EXPECT_EQ(other_files(), std::vector<std::string>{"elsewhere"});
}

// A bare name is in the current directory: the temporary directory's own settings file is
// refused there too, import and export alike.
TEST_F(Settings_Transfer, ABareNameInTheTemporaryDirectoryIsRefused) {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    choose("orvanLW80R62K.px_");
    EXPECT_FALSE(import_settings_file(nullptr));
    choose("mine.px_");
    export_settings_file(nullptr, true);
    // The current directory belongs to the whole process, so it is put back before the ASSERT
    // below, which could leave the test early while still inside a folder that TearDown deletes.
    std::filesystem::current_path(previous);
    ASSERT_EQ(message_boxes().size(), 2u);
    EXPECT_EQ(message_boxes()[0].text, Texts.import_itself);
    EXPECT_EQ(message_boxes()[1].text, Texts.export_to_temporary);
    EXPECT_EQ(other_files(), std::vector<std::string>{"elsewhere"});
}

TEST_F(Settings_Transfer, ExportWritesTheSettingsFileUnderItsOwnNameWhateverWasTyped) {
    // Only the folder of the typed path counts; the name and its extension are replaced.
    choose(elsewhere / "mine.txt");
    export_settings_file(nullptr, true);
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_EQ(read_text(elsewhere / "orvanLW80R62K.px_"), read_text(settings_path()));
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "mine.txt"));

    const Platform_File_Dialog& dialog = only_file_dialog();
    EXPECT_TRUE(dialog.save);
    EXPECT_EQ(dialog.title, Texts.export_title);
    EXPECT_EQ(dialog.file_name, u"orvanLW80R62K.px_");
    EXPECT_EQ(dialog.initial_folder, u"c:\\");
    EXPECT_EQ(dialog.flags & (OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY),
              static_cast<DWORD>(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY));
}

TEST_F(Settings_Transfer, AnExportedFileImportsBackTheValuesItWasExportedWith) {
    choose(elsewhere / "orvanLW80R62K.px_");
    export_settings_file(nullptr, true);
    // Overwrites the settings file after the export, so that 7 can come back only from the
    // exported copy.
    write_text(settings_path(), file_with_density(30));
    load_settings_file(nullptr);
    // Shows that 30 had reached the slots; without it, a load that did nothing would let the check
    // for 7 pass.
    ASSERT_EQ(paper03_density(), 30);
    choose(elsewhere / "orvanLW80R62K.px_");
    EXPECT_TRUE(import_settings_file(nullptr));
    EXPECT_EQ(paper03_density(), 7);
    EXPECT_EQ(read_text(settings_path()), file_with_density(7));
}

} // namespace
