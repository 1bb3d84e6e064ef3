/*
 * The constructor opens a loopback listener and starts a thread on serve(), which collects the
 * request into m_request and then passes the connection to answer(). That vector has no lock:
 * request() joins the thread before it hands out the reference, so the two threads do not touch it
 * at once.
 */
#include "raw_printer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

constexpr int Wait_Limit_Ms = 10000;
constexpr int Request_Pause_Ms = 100;

bool readable(int s, int timeout_ms) {
    pollfd watch{s, POLLIN, 0};
    return ::poll(&watch, 1, timeout_ms) > 0;
}

} // namespace

Raw_Printer::Raw_Printer(std::vector<unsigned char> answer, std::chrono::milliseconds gap)
    : m_answer(std::move(answer)), m_gap(gap) {
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (m_listener < 0 ||
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
        ::listen(m_listener, 1) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    // The bind asked for port 0, so the kernel chose a free one and getsockname wrote it into
    // address.
    m_port = ntohs(address.sin_port);
    m_server = std::thread([this] { serve(); });
}

Raw_Printer::~Raw_Printer() {
    if (m_server.joinable())
        m_server.join();
    ::close(m_listener);
}

const std::vector<unsigned char>& Raw_Printer::request() {
    if (m_server.joinable())
        m_server.join();
    return m_request;
}

void Raw_Printer::serve() {
    if (!readable(m_listener, Wait_Limit_Ms))
        return;
    const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0)
        return;
    unsigned char chunk[512];
    int wait = Wait_Limit_Ms;
    // The first bytes may take 10 seconds; after each chunk the wait falls to 100 ms, so a longer
    // pause ends the request.
    while (readable(connection, wait)) {
        const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
        if (got <= 0)
            break;
        m_request.insert(m_request.end(), chunk, chunk + got);
        wait = Request_Pause_Ms;
    }
    answer(connection);
    ::close(connection);
}

void Raw_Printer::answer(int connection) const {
    if (m_answer.empty())
        return;
    if (m_gap.count() == 0) {
        static_cast<void>(::send(connection, m_answer.data(), m_answer.size(), MSG_NOSIGNAL));
        return;
    }
    for (const unsigned char byte : m_answer) {
        // With MSG_NOSIGNAL a vanished peer gives an error here instead of a SIGPIPE that would
        // end the test process.
        if (::send(connection, &byte, 1, MSG_NOSIGNAL) != 1)
            return;
        std::this_thread::sleep_for(m_gap);
    }
}
