// net-snmp's snmpd as the printer's SNMP agent, on a free UDP port of 127.0.0.1, with a
// configuration of the test's own: one community, and one object of the maker's arc that
// answers with the given bytes. Started by the constructor (which waits until the agent
// serves), stopped by the destructor; its files live in a folder that goes with it.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class Snmp_Agent {
public:
    Snmp_Agent(const std::string& community, const std::string& object,
               const std::vector<unsigned char>& value);
    ~Snmp_Agent();
    Snmp_Agent(const Snmp_Agent&) = delete;
    Snmp_Agent& operator=(const Snmp_Agent&) = delete;

    std::uint16_t port() const { return m_port; }

private:
    void configure(const std::string& community, const std::string& object,
                   const std::vector<unsigned char>& value);
    void stop();

    std::filesystem::path m_folder;
    std::uint16_t m_port = 0;
    pid_t m_agent = -1;
};

// A UDP port of 127.0.0.1 that is bound and never answers: a printer that is switched off.
class Silent_Agent {
public:
    Silent_Agent();
    ~Silent_Agent();
    Silent_Agent(const Silent_Agent&) = delete;
    Silent_Agent& operator=(const Silent_Agent&) = delete;

    std::uint16_t port() const { return m_port; }

private:
    std::uint16_t m_port = 0;
    int m_socket = -1;
};

// The object of the printer information request under the enterprise arc E.
std::string information_object(unsigned enterprise);

// The printer's answer to that request, as the SNMP agent or the raw port gives it: the maker's
// frame around the printer's text, its length (with the terminator) in two bytes, low first.
std::vector<unsigned char> printer_information_answer(const std::string& text);
