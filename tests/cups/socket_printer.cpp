/*
 * Plays a network printer on a thread of its own. serve() takes one connection at a time and
 * collects its bytes until the sender closes, then adds them to m_jobs; tests wait on m_changed
 * for finished jobs or for the first bytes of a running one. m_mutex guards m_jobs and
 * m_current_bytes, and a pipe tells the thread to stop.
 */
#include "socket_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace {

// A slow printer takes a small block at a time with pauses: some hundred kilobytes a second.
constexpr std::size_t Slow_Block = 4096;
// At most 50 blocks of 4096 bytes a second, which is 204,800 bytes.
constexpr auto Slow_Pause = std::chrono::milliseconds(20);

} // namespace

Socket_Printer::Socket_Printer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(m_stop) != 0)
        throw std::runtime_error("the test printer cannot listen on 127.0.0.1");
    m_port = ntohs(address.sin_port);
    // Started last, since serve() uses the listener and the pipe at once.
    m_server = std::thread([this] { serve(); });
}

Socket_Printer::~Socket_Printer() {
    const char stop = 's';
    // The byte is never read, so the pipe stays readable and wakes whichever poll the thread is
    // in, or reaches next.
    [[maybe_unused]] const auto written = ::write(m_stop[1], &stop, 1);
    m_server.join();
    ::close(m_listener);
    ::close(m_stop[0]);
    ::close(m_stop[1]);
}

std::string Socket_Printer::device_uri() const {
    return "socket://127.0.0.1:" + std::to_string(m_port) + "/?snmp=false";
}

void Socket_Printer::serve() {
    pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
    for (;;) {
        if (::poll(waits, 2, -1) < 0 || waits[1].revents != 0)
            return;
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        std::string job;
        pollfd reads[2] = {{connection, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        char block[65536];
        for (;;) {
            if (::poll(reads, 2, -1) < 0 || reads[1].revents != 0)
                break;
            const bool slow = m_slow.load();
            const ssize_t got = ::read(connection, block, slow ? Slow_Block : sizeof block);
            // End of stream and a read error both end the job, and what came so far is kept, even
            // if it is empty.
            if (got <= 0)
                break;
            job.append(block, static_cast<std::size_t>(got));
            {
                const std::lock_guard lock(m_mutex);
                m_current_bytes = job.size();
            }
            m_changed.notify_all();
            if (slow)
                std::this_thread::sleep_for(Slow_Pause);
        }
        ::close(connection);
        {
            const std::lock_guard lock(m_mutex);
            // Job and byte count change under one lock, so no waiter sees the bytes of an ended
            // job as a running one.
            m_jobs.push_back(std::move(job));
            m_current_bytes = 0;
        }
        m_changed.notify_all();
        if (reads[1].revents != 0)
            return;
    }
}

std::vector<std::string> Socket_Printer::jobs(std::size_t count, int timeout_seconds) {
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, std::chrono::seconds(timeout_seconds),
                       [&] { return m_jobs.size() >= count; });
    return m_jobs;
}

bool Socket_Printer::wait_for_bytes(std::size_t ended, int timeout_seconds) {
    std::unique_lock lock(m_mutex);
    // `ended` should be the number of jobs already finished; a further job that has ended in the
    // meantime counts too.
    return m_changed.wait_for(lock, std::chrono::seconds(timeout_seconds),
                              [&] { return m_jobs.size() > ended || m_current_bytes > 0; });
}
