#include "plotter_output.h"

#include <cerrno>
#include <system_error>
#include <unistd.h>

namespace {

// Keeps every single call within what ssize_t holds on a 32-bit system.
constexpr std::size_t Largest_Call = std::size_t{1} << 30;

} // namespace

Plotter_Output::Plotter_Output(int descriptor, std::string name)
    : m_descriptor(descriptor), m_name(std::move(name)) {}

Plotter_Output::~Plotter_Output() {
    release();
}

long Plotter_Output::send_some(const BYTE* bytes, std::size_t count) {
    return ::write(m_descriptor, bytes, count < Largest_Call ? count : Largest_Call);
}

void Plotter_Output::fail(const char* what, int error) {
    if (m_failure.empty())
        m_failure = what + (": " + std::system_category().message(error));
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

bool Plotter_Output::release() {
    if (m_descriptor < 0)
        return m_failure.empty();
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    // Linux releases the descriptor even when close reports an error, so it is never retried.
    if (::close(descriptor) != 0)
        fail("closing", errno);
    return m_failure.empty();
}

bool Plotter_Output::close() {
    return release();
}

void Plotter_Output::abandon() {
    release();
}
