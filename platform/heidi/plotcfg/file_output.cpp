#include "plotter_output.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Tries at names that another plot of this process or a leftover may hold.
constexpr int Name_Attempts = 16;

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

// A new file beside `path`, hidden and named after it; -1 with errno set when none can be made.
int create_beside(const std::string& path, mode_t mode, std::string& temporary) {
    static unsigned made = 0;
    const std::filesystem::path target(path);
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        temporary =
            (target.parent_path() / ("." + target.filename().string() + "." +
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

} // namespace

std::unique_ptr<Plotter_Output> open_plot_file_output(const std::string& path,
                                                      std::string& failure) {
    struct stat old {};
    const bool exists = ::stat(path.c_str(), &old) == 0;
    if (!exists || S_ISREG(old.st_mode))
        return replace_file(path, exists ? &old : nullptr, failure);
    return open_file_output(path, failure);
}

std::unique_ptr<Plotter_Output> open_file_output(const std::string& path, std::string& failure) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    return std::make_unique<Plotter_Output>(descriptor, path);
}
