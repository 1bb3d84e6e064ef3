// A network printer for the queue's socket backend: on a port of its own on 127.0.0.1 it takes
// one connection after another, each a job the backend sends, and keeps what each brought. It can
// read slowly, as a printer busy printing does, so that a job is still being sent when a test
// cancels it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class Socket_Printer {
public:
    Socket_Printer();
    ~Socket_Printer();
    Socket_Printer(const Socket_Printer&) = delete;
    Socket_Printer& operator=(const Socket_Printer&) = delete;

    // The queue's device URI; the backend asks no SNMP questions of it.
    std::string device_uri() const;
    void read_slowly(bool slowly) { m_slow.store(slowly); }

    // Waits up to `timeout_seconds` until `count` connections have ended; what each brought, in
    // the order they came (fewer when the wait ran out).
    std::vector<std::string> jobs(std::size_t count, int timeout_seconds);
    // Waits until some bytes of a further connection than `ended` have come.
    bool wait_for_bytes(std::size_t ended, int timeout_seconds);

private:
    void serve();

    int m_listener = -1;
    int m_stop[2] = {-1, -1};
    std::uint16_t m_port = 0;
    std::atomic<bool> m_slow{false};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_jobs;
    std::size_t m_current_bytes = 0;
    std::thread m_server;
};
