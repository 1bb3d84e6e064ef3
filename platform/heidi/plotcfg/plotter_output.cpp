#include "plotter_output.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>

namespace {

// Keeps every single call within what ssize_t holds on a 32-bit system.
constexpr std::size_t Largest_Call = std::size_t{1} << 30;

std::string describe(int error) {
    return std::system_category().message(error);
}

} // namespace

Plotter_Output::Plotter_Output(int descriptor, bool is_socket, std::string name)
    : m_descriptor(descriptor), m_is_socket(is_socket), m_name(std::move(name)) {}

Plotter_Output::~Plotter_Output() {
    close();
}

long Plotter_Output::send_some(const BYTE* bytes, std::size_t count) {
    const std::size_t size = count < Largest_Call ? count : Largest_Call;
    // A peer that has gone away must not raise SIGPIPE: the failure is the short count.
    return m_is_socket ? ::send(m_descriptor, bytes, size, MSG_NOSIGNAL)
                       : ::write(m_descriptor, bytes, size);
}

void Plotter_Output::fail(const char* what, int error) {
    m_failure = what + (": " + describe(error));
}

DWORD Plotter_Output::write(const BYTE* bytes, DWORD count) {
    DWORD done = 0;
    // Once the destination has failed, the stream has a hole: nothing more goes out.
    while (done < count && m_failure.empty() && m_descriptor >= 0) {
        const long sent = send_some(bytes + done, count - done);
        if (sent > 0)
            done += static_cast<DWORD>(sent);
        else if (sent < 0 && errno == EINTR)
            continue;
        else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            fail("sending", ETIMEDOUT);
        else
            fail("writing", sent < 0 ? errno : EIO);
    }
    return done;
}

bool Plotter_Output::close() {
    if (m_descriptor < 0)
        return m_failure.empty();
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    if (::close(descriptor) != 0 && m_failure.empty())
        fail("closing", errno);
    return m_failure.empty();
}

std::unique_ptr<Plotter_Output> open_file_output(const std::string& path, std::string& failure) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        failure = "cannot open the file " + path + ": " + describe(errno);
        return nullptr;
    }
    return std::make_unique<Plotter_Output>(descriptor, false, path);
}
