/*
 * Pumps bytes from a pipe to the output descriptor on a background thread, which runs from
 * construction until finish closes the write end and joins it.
 */
#include "stream_relay.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

Stream_Relay::Stream_Relay(int out) : m_out(out) {
    if (::pipe(m_pipe) != 0)
        throw std::system_error(errno, std::generic_category(),
                                "the pipe to standard output cannot be made");
    m_copier = std::thread([this] { copy(); });
}

Stream_Relay::~Stream_Relay() {
    finish();
}

std::string Stream_Relay::destination() const {
    return "file:/proc/self/fd/" + std::to_string(m_pipe[1]);
}

void Stream_Relay::copy() {
    char block[65536];
    for (;;) {
        const ssize_t got = ::read(m_pipe[0], block, sizeof block);
        if (got < 0 && errno == EINTR)
            continue;
        // End of file comes only when every write end is closed, including those opened through
        // destination().
        if (got <= 0)
            return;
        // A write may take only part of the block, so the remainder is sent again.
        for (ssize_t sent = 0; m_delivered && sent < got;) {
            const ssize_t put = ::write(m_out, block + sent, static_cast<std::size_t>(got - sent));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                m_delivered = false;
            else
                sent += put;
        }
    }
}

bool Stream_Relay::finish() {
    if (m_pipe[1] >= 0) {
        ::close(m_pipe[1]);
        // Marks the relay finished, so the destructor's call does nothing.
        m_pipe[1] = -1;
        m_copier.join();
        ::close(m_pipe[0]);
        m_pipe[0] = -1;
    }
    return m_delivered;
}
