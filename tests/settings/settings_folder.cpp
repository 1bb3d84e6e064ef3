/*
 * Puts each test in a fresh directory named by TMP and undoes this afterwards. The settings store,
 * the current tuning and the headless platform's record are global to the process, so SetUp
 * empties them before a test reads them. The free functions read and write whole files and run
 * code in a child whose limits do not reach the test.
 */
#include "settings_folder.h"

#include "scratch_folder.h"
#include "settings/advanced_settings.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* Variables[3] = {"TMP", "TEMP", "TMPDIR"};

} // namespace

void Settings_Folder_Test::SetUp() {
    std::string pattern = (scratch_root() / "settings-XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so folder is copied from pattern only
    // afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
    for (int n = 0; n < 3; ++n) {
        const char* value = std::getenv(Variables[n]);
        // Unset is kept apart from empty, so that TearDown unsets such a variable again.
        m_saved[n] = value ? std::optional<std::string>(value) : std::nullopt;
    }
    setenv("TMP", folder.c_str(), 1);
    Advanced_Settings = Advanced_Settings_Store{};
    Current_Tuning = Tuning_Entry{};
    Platform_Headless().clear();
}

void Settings_Folder_Test::TearDown() {
    for (int n = 0; n < 3; ++n) {
        if (m_saved[n])
            setenv(Variables[n], m_saved[n]->c_str(), 1);
        else
            unsetenv(Variables[n]);
    }
    std::error_code ignored;
    // A test may have taken rights from the folder, which would make the removal fail.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(folder, ignored);
    Platform_Headless().clear();
}

std::vector<std::string> Settings_Folder_Test::other_files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path() != settings_path() && entry.path() != lock_path())
            names.push_back(entry.path().filename().string());
    }
    return names;
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_text(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::string default_file_text() {
    return read_text(std::filesystem::path(ORVAN_SETTINGS_FIXTURES) / "default_settings.px_");
}

int in_child(const std::function<int()>& call) {
    const pid_t child = fork();
    if (child == 0)
        _exit(call());
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void limit_file_size() {
    // The hard limit falls too, so call this inside in_child.
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
}
