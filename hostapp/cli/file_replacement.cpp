#include "cli/file_replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

// Tries at names that a leftover of an earlier run may hold.
constexpr int Name_Attempts = 16;

[[noreturn]] void fail(const std::string& path, int error) {
    throw File_Replacement_Error("cannot write " + path + ": " +
                                 std::system_category().message(error));
}

// The file a path stands for, its symbolic links followed.
std::string target_of(const std::string& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::weakly_canonical(path, error);
    if (error)
        fail(path, error.value());
    return target.string();
}

// A new hidden file beside `target`, named after it; -1 with errno set when none can be made.
int create_beside(const std::string& target, mode_t mode, std::string& temporary) {
    static unsigned made = 0;
    const std::filesystem::path file(target);
    for (int attempt = 0; attempt < Name_Attempts; ++attempt) {
        temporary =
            (file.parent_path() / ("." + file.filename().string() + "." +
                                   std::to_string(::getpid()) + "." + std::to_string(made++)))
                .string();
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

bool write_all(int descriptor, std::string_view contents) {
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = EIO;
        if (written <= 0)
            return false;
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The new file's contents on the disk, with the old file's permissions when there is one (the
// creation mask does not apply to them); the errno of the first step that failed, 0 when all
// went well.
int fill(int descriptor, std::string_view contents, const struct stat* old) {
    if (!write_all(descriptor, contents) || ::fsync(descriptor) != 0 ||
        (old && ::fchmod(descriptor, old->st_mode & 07777) != 0)) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    return ::close(descriptor) == 0 ? 0 : errno;
}

} // namespace

void replace_file_contents(const std::string& path, std::string_view contents) {
    const std::string target = target_of(path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode))
        throw File_Replacement_Error("cannot write " + path + ": it is no regular file");
    // The old file's own permissions decide, as they would for writing it over.
    if (exists && ::access(target.c_str(), W_OK) != 0)
        fail(path, errno);
    std::string temporary;
    const int descriptor = create_beside(target, exists ? 0600 : 0666, temporary);
    if (descriptor < 0)
        fail(path, errno);
    int error = fill(descriptor, contents, exists ? &old : nullptr);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        fail(path, error);
    }
}
