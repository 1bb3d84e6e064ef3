/*
 * Opens a path once and does everything else on that descriptor, so the checks and the bytes read
 * concern the same file. The constructor of Opened_File opens and checks, and read() applies the
 * size limit and collects the content. Both public functions go through that constructor and
 * differ only in whether they read afterwards. Problems leave as Wrong_Input_Error, worded from
 * one shared prefix.
 */
#include "input/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISBLK(mode) || S_ISCHR(mode))
        return "a device";
    return "no regular file";
}

// An open regular file, closed when it goes.
class Opened_File {
public:
    Opened_File(const std::filesystem::path& path, const std::string& what)
        : m_problem(path.string() + ": " + what + " ") {
        // Without O_NONBLOCK the open of a FIFO itself waits for a writer; without O_NOCTTY a
        // terminal would become hdiplot's controlling one.
        m_descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_descriptor < 0) {
            // A missing file gets plain words; other failures carry the system's own message.
            if (errno == ENOENT)
                throw Wrong_Input_Error(m_problem + "does not exist");
            fail(errno);
        }
        if (::fstat(m_descriptor, &m_status) != 0)
            fail(errno);
        if (!S_ISREG(m_status.st_mode))
            throw Wrong_Input_Error(m_problem + "is " + kind_of(m_status.st_mode) +
                                    ", not a regular file");
    }
    ~Opened_File() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    // A copy would hold the same descriptor and close it a second time.
    Opened_File(const Opened_File&) = delete;
    Opened_File& operator=(const Opened_File&) = delete;

    std::string read(std::uintmax_t max_bytes) {
        const auto size = static_cast<std::uintmax_t>(m_status.st_size);
        // The reported size is checked before memory is reserved for it, so an oversized file is
        // refused without being read.
        if (size > max_bytes)
            too_large(size, max_bytes);
        std::string text;
        text.reserve(static_cast<std::size_t>(size));
        char block[65536];
        for (;;) {
            const ssize_t got = ::read(m_descriptor, block, sizeof block);
            // A signal that interrupts the read is no failure; the same block is asked for again.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                fail(errno);
            // Only a read of zero bytes ends the loop, so the reported size merely sets the
            // reservation and a file that has since shrunk or grown is returned as found.
            if (got == 0)
                return text;
            text.append(block, static_cast<std::size_t>(got));
            // A file that grows while it is read is held to the same bound.
            if (text.size() > max_bytes)
                too_large(text.size(), max_bytes);
        }
    }

private:
    // The error number comes in by value, so building the message cannot alter it.
    [[noreturn]] void fail(int error) const {
        throw Wrong_Input_Error(m_problem +
                                "cannot be read: " + std::system_category().message(error));
    }
    [[noreturn]] void too_large(std::uintmax_t size, std::uintmax_t max_bytes) const {
        throw Wrong_Input_Error(m_problem + "of " + std::to_string(size) +
                                " bytes is more than the " + std::to_string(max_bytes) +
                                " hdiplot reads");
    }

    // Starts every message and ends in a space, as in "a.dxf: drawing " followed by "does not
    // exist".
    std::string m_problem;
    int m_descriptor = -1;
    struct stat m_status {};
};

} // namespace

std::string read_regular_file(const std::filesystem::path& path, const std::string& what,
                              std::uintmax_t max_bytes) {
    return Opened_File(path, what).read(max_bytes);
}

void require_regular_file(const std::filesystem::path& path, const std::string& what) {
    // Constructing the object performs the checks; nothing is read from it.
    const Opened_File checked(path, what);
}
