// A printer's raw port on 127.0.0.1 for tests: it takes one connection, reads the request (what
// arrives until a pause), answers with the given bytes and closes. Given a gap, it trickles the
// answer one byte per gap until the other side goes away. It stops by itself when no one comes
// for a while.
#pragma once

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

class Raw_Printer {
public:
    explicit Raw_Printer(std::vector<unsigned char> answer,
                         std::chrono::milliseconds gap = std::chrono::milliseconds(0));
    ~Raw_Printer();
    Raw_Printer(const Raw_Printer&) = delete;
    Raw_Printer& operator=(const Raw_Printer&) = delete;

    std::uint16_t port() const { return m_port; }
    // Waits until the printer has answered; the request it read.
    const std::vector<unsigned char>& request();

private:
    void serve();

    void answer(int connection) const;

    std::vector<unsigned char> m_answer;
    std::chrono::milliseconds m_gap;
    std::vector<unsigned char> m_request;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::thread m_server;
};
