#include "plotter_output.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Tries at names that another plot of this process or a leftover may hold.
constexpr int Name_Attempts = 16;
// As many links as the system itself follows in one path before it gives up.
constexpr int Link_Limit = 40;

std::string describe(int error) {
    return std::system_category().message(error);
}

// A plot file being replaced: the job goes to a new file beside it, which takes the old one's
// place only once the job is whole, so that a failed or cancelled plot leaves the previous plot
// as it was and no half-written file under its name.
class Replacing_Output : public Plotter_Output {
public:
    Replacing_Output(int descriptor, std::string path, std::string temporary)
        : Plotter_Output(descriptor, std::move(path)), m_temporary(std::move(temporary)) {}
    ~Replacing_Output() override { abandon(); }
    Replacing_Output(const Replacing_Output&) = delete;
    Replacing_Output& operator=(const Replacing_Output&) = delete;

    bool close() override {
        if (descriptor() < 0)
            return failure().empty();
        // On disk before it takes the old file's place, so that no crash leaves a cut plot.
        if (failure().empty() && ::fsync(descriptor()) != 0)
            fail("writing", errno);
        if (release() && ::rename(m_temporary.c_str(), name().c_str()) != 0)
            fail("replacing the file", errno);
        if (!failure().empty())
            ::unlink(m_temporary.c_str());
        m_temporary.clear();
        return failure().empty();
    }
    void abandon() override {
        if (descriptor() < 0)
            return;
        release();
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }

private:
    std::string m_temporary;
};

// The hidden name a job for the plot file `file_name` is written under begins so.
std::string temporary_prefix(const std::string& file_name) {
    return "." + file_name + ".";
}

// The process whose job `entry` is, when it is named as a job for the plot file is: prefix, the
// process id, a dot and a number.
pid_t job_process(const std::string& entry, const std::string& prefix) {
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char* const end = entry.data() + entry.size();
    pid_t process = 0;
    const auto [dot, parsed] = std::from_chars(entry.data() + prefix.size(), end, process);
    if (parsed != std::errc() || process <= 0 || dot == end || *dot != '.' || dot + 1 == end)
        return 0;
    unsigned number = 0;
    const auto [stop, counted] = std::from_chars(dot + 1, end, number);
    return counted == std::errc() && stop == end ? process : 0;
}

bool process_runs(pid_t process) {
    return ::kill(process, 0) == 0 || errno != ESRCH;
}

// A job cut short by a signal no handler saw (a kill, a crash) leaves its hidden file beside the
// plot file; the next plot there removes those of processes that no longer run. A process that
// runs may still be writing its own.
void remove_abandoned_jobs(const std::filesystem::path& target) {
    const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    DIR* const listing = ::opendir(folder.c_str());
    if (!listing)
        return;
    const std::string prefix = temporary_prefix(target.filename().string());
    while (const dirent* entry = ::readdir(listing)) {
        const pid_t process = job_process(entry->d_name, prefix);
        struct stat file {};
        if (process == 0 || process == ::getpid() || process_runs(process) ||
            ::fstatat(::dirfd(listing), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(file.st_mode))
            continue;
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

// A new file beside `path`, hidden and named after it; -1 with errno set when none can be made.
int create_beside(const std::string& path, mode_t mode, std::string& temporary) {
    static unsigned made = 0;
    const std::filesystem::path target(path);
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        temporary =
            (target.parent_path() / (temporary_prefix(target.filename().string()) +
                                     std::to_string(::getpid()) + "." + std::to_string(made++)))
                .string();
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

std::unique_ptr<Plotter_Output> replace_file(const std::string& path, const struct stat* old,
                                             std::string& failure) {
    // The old file's own permissions decide, as they would for writing it over.
    if (old && ::access(path.c_str(), W_OK) != 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    remove_abandoned_jobs(path);
    std::string temporary;
    const int descriptor = create_beside(path, old ? old->st_mode & 07777 : 0666, temporary);
    if (descriptor < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    if (old)
        ::fchmod(descriptor, old->st_mode & 07777);
    return std::make_unique<Replacing_Output>(descriptor, path, temporary);
}

// The path that symbolic links as the last part of `path` lead to, each read relative to the
// folder of the link; `path` itself when it is no link. False with errno set when the links go
// round or cannot be read.
bool link_target(const std::string& path, std::string& target) {
    std::filesystem::path current(path);
    for (int followed = 0; followed <= Link_Limit; ++followed) {
        struct stat entry {};
        if (::lstat(current.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) {
            target = current.string();
            return true;
        }
        std::error_code error;
        const std::filesystem::path link = std::filesystem::read_symlink(current, error);
        if (error) {
            errno = error.value();
            return false;
        }
        current = link.is_absolute() ? link : current.parent_path() / link;
    }
    errno = ELOOP;
    return false;
}

bool same_file(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

} // namespace

// A link is written through: the job is made beside the file it leads to and takes that file's
// place, so the link stays and its target gets the plot. A link the system resolves otherwise
// than its text reads (a descriptor's entry under /proc naming a deleted file) is written in
// place, as is anything that is no regular file.
std::unique_ptr<Plotter_Output> open_plot_file_output(const std::string& path,
                                                      std::string& failure) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        return open_file_output(path, failure);
    std::string target;
    if (!link_target(path, target)) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    struct stat reached {};
    const bool target_exists = ::stat(target.c_str(), &reached) == 0;
    if (exists != target_exists || (exists && !same_file(old, reached)))
        return open_file_output(path, failure);
    return replace_file(target, exists ? &old : nullptr, failure);
}

std::unique_ptr<Plotter_Output> open_file_output(const std::string& path, std::string& failure) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    return std::make_unique<Plotter_Output>(descriptor, path);
}
