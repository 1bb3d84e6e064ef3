// OK whose save of the settings file fails: the plot configuration takes the user's choice, and
// the user is told in a message box that the settings file was not saved, and why. Each save runs
// in a child process (a disk limit, another user, a wait), which writes what the box said into
// the folder; leftovers of saves that were killed do not stand in the way.
#include "custom_dialog_fixture.h"

#include "settings/dialog_state.h"

#include <win/text_conversion.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>

namespace {

// The box's caption, its text around the file and the reasons; each build's tests have names of
// their own, since tests of one name share their settings in CTest.
struct Not_Saved_Texts {
    const char16_t* caption;
    const char16_t* before_path;
    const char16_t* after_path;
    const char16_t* disk_full;
    const char16_t* access_denied;
    const char16_t* busy;
};

#ifdef ORVAN_TEST_KOREAN
#define SAVE_FAILURE_IS Korean_Save_Failure_Is
#define KILLED_SAVES Korean_Killed_Saves
constexpr Not_Saved_Texts Texts{u"사용자 정의 오류 ",
                                u"확장된 정의를 다음 파일에 저장하지 못했습니다:\n",
                                u"\n",
                                u"디스크가 가득 찼습니다.",
                                u"이 폴더에 쓸 수 있는 권한이 없습니다.",
                                u"다른 프로그램이 지금 이 정의를 저장하고 있습니다."};
#else
#define SAVE_FAILURE_IS Save_Failure_Is
#define KILLED_SAVES Killed_Saves
constexpr Not_Saved_Texts Texts{u"Erreur Propriétés personnalisées",
                                u"Les définitions avancées n'ont pas été enregistrées dans\n",
                                u" :\n",
                                u"le disque est plein.",
                                u"l'écriture dans ce dossier est refusée.",
                                u"un autre programme enregistre ces définitions en ce moment."};
#endif

struct Save_Failure {
    const char* name;
    // Puts the obstacle in place in the parent; the child's own part (limits, a user) follows.
    std::function<void(const std::filesystem::path& folder)> obstacle;
    std::function<void()> in_child;
    const char16_t* Not_Saved_Texts::*reason;
};

void read_only_folder(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read |
                                             perms::others_exec);
}

// Permissions do not bind the superuser: the save then runs as nobody.
void as_nobody() {
    if (geteuid() == 0 && setuid(65534) != 0)
        _exit(2);
}

int Held_Lock = -1;

const Save_Failure Save_Failures[] = {
    {"FullDisk", [](const std::filesystem::path&) {},
     [] {
         std::signal(SIGXFSZ, SIG_IGN);
         limit_file_size();
     },
     &Not_Saved_Texts::disk_full},
    {"ReadOnlyFolder",
     // The lock of an earlier save is there already; the folder takes no new file.
     [](const std::filesystem::path& folder) {
         write_text(folder / "orvanLW80R62K.px_.lock", "");
         std::filesystem::permissions(folder / "orvanLW80R62K.px_.lock",
                                      std::filesystem::perms::all);
         read_only_folder(folder);
     },
     as_nobody, &Not_Saved_Texts::access_denied},
    {"LockKeptByAnotherProgram",
     [](const std::filesystem::path& folder) {
         Held_Lock = open((folder / "orvanLW80R62K.px_.lock").c_str(), O_RDWR | O_CREAT, 0600);
         flock(Held_Lock, LOCK_EX);
     },
     [] {
         // The child's copy of the parent's descriptor shares its lock.
         close(Held_Lock);
     },
     &Not_Saved_Texts::busy},
};

void PrintTo(const Save_Failure& failure, std::ostream* out) {
    *out << failure.name;
}

class SAVE_FAILURE_IS : public Custom_Dialog_Test,
                        public testing::WithParamInterface<Save_Failure> {
protected:
    void TearDown() override {
        if (Held_Lock >= 0)
            close(Held_Lock);
        Held_Lock = -1;
        Custom_Dialog_Test::TearDown();
    }
};

TEST_P(SAVE_FAILURE_IS, ReportedAndTheItemsStillTakeTheChoice) {
    configure({.items = {{u"GammaMode_Speed", 1}}});
    // The dialog opens and writes the default file before the obstacle is in place.
    EXPECT_FALSE(run("click 2\n"));
    const std::string before = read_text(settings_path());
    const std::filesystem::path shown =
        folder.parent_path() / (folder.filename().string() + ".shown");
    GetParam().obstacle(folder);
    const Save_Failure& failure = GetParam();
    const int status = in_child([&] {
        failure.in_child();
        Platform_Headless().clear();
        const bool ok = run("select 1012 0\nclick 1\n");
        const auto& boxes = Platform_Headless().message_boxes();
        std::ofstream out(shown, std::ios::binary);
        for (const Platform_Message_Box& box : boxes)
            out << win_text::utf16_to_utf8(box.caption) << "|" << win_text::utf16_to_utf8(box.text)
                << "|" << box.type << "\n";
        return ok && held(u"GammaMode_Speed") == 0 && !Settings_Saved ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    const std::string expected =
        win_text::utf16_to_utf8(Texts.caption) + "|" + win_text::utf16_to_utf8(Texts.before_path) +
        settings_path().string() + win_text::utf16_to_utf8(Texts.after_path) +
        win_text::utf16_to_utf8(Texts.*failure.reason) + "|" +
        std::to_string(MB_OK | MB_ICONERROR) + "\n";
    EXPECT_EQ(read_text(shown), expected);
    std::filesystem::remove(shown);
    EXPECT_EQ(read_text(settings_path()), before);
    EXPECT_TRUE(other_files().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SAVE_FAILURE_IS, testing::ValuesIn(Save_Failures),
                         [](const auto& info) { return std::string(info.param.name); });

// Saves that were killed leave their temporary files behind; they stop no later save.
class KILLED_SAVES : public Custom_Dialog_Test {};

TEST_F(KILLED_SAVES, LeaveNothingThatStopsTheNextSave) {
    configure({.items = {{u"GammaMode_Speed", 1}}});
    EXPECT_FALSE(run("click 2\n"));
    for (int n = 0; n < 100; ++n)
        write_text(folder / ("orvanLW80R62K.px_." + std::to_string(n) + ".tmp"), "killed");
    write_text(folder / "orvanLW80R62K.px_.tmp", "killed");
    std::filesystem::permissions(folder / "orvanLW80R62K.px_.tmp",
                                 std::filesystem::perms::owner_read);
    EXPECT_TRUE(run("select 1012 0\nclick 1\n"));
    EXPECT_TRUE(message_boxes().empty());
    EXPECT_TRUE(Settings_Saved);
    EXPECT_NE(read_text(settings_path()).find("<paper01>\n      <gamma>0</gamma>"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "orvanLW80R62K.px_.tmp"));
}

} // namespace
