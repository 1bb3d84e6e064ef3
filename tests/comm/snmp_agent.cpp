/*
 * Runs snmpd as a child process with a generated configuration, and offers a mute UDP socket as
 * its counterpart. The Snmp_Agent constructor makes a folder and calls configure(), which writes
 * the configuration, picks a port, spawns the agent and waits until its log shows it running.
 * stop() serves both the destructor and a configure() that throws. The two functions at the end
 * build an object identifier and the answer bytes to go with it.
 */
#include "snmp_agent.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace {

// Long enough for a loaded machine to start the agent.
constexpr auto Start_Limit = std::chrono::seconds(20);

// Port 0 lets the kernel choose; the choice goes into port, and the caller must close the returned
// socket.
int bound_udp_socket(std::uint16_t& port) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("cannot bind a UDP socket on 127.0.0.1");
    port = ntohs(address.sin_port);
    return s;
}

std::string hex(const std::vector<unsigned char>& bytes) {
    std::string text = "0x";
    char digits[3];
    for (const unsigned char byte : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", byte);
        text += digits;
    }
    return text;
}

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace

Snmp_Agent::Snmp_Agent(const std::string& community, const std::string& object,
                       const std::vector<unsigned char>& value) {
    char pattern[] = "/tmp/snmp-agent-XXXXXX";
    if (!::mkdtemp(pattern))
        throw std::runtime_error("cannot make the agent's folder");
    m_folder = pattern;
    // No destructor runs for an object whose constructor throws, so the clean-up has to be called
    // here.
    try {
        configure(community, object, value);
    } catch (...) {
        stop();
        throw;
    }
}

void Snmp_Agent::configure(const std::string& community, const std::string& object,
                           const std::vector<unsigned char>& value) {
    std::ofstream(m_folder / "snmpd.conf")
        << "rocommunity " << community << " 127.0.0.1\n"
        << "override " << object << " octet_str \"" << hex(value) << "\"\n";
    // A free port: bound, read, let go, and taken by the agent straight away.
    ::close(bound_udp_socket(m_port));

    const std::string conf = (m_folder / "snmpd.conf").string();
    const std::string listen = "udp:127.0.0.1:" + std::to_string(m_port);
    const std::string log = (m_folder / "snmpd.log").string();
    // -f keeps snmpd from forking, so the spawned process id stays the agent's own; -C with -c
    // limits it to this configuration, and the empty -m loads no MIB modules, so the object must
    // be given in numbers.
    std::vector<std::string> words = {"snmpd", "-f",    "-C", "-c",           conf, "-Lo", "-r",
                                      "-I",    "-smux", "-M", "/nonexistent", "-m", "",    listen};
    // argv holds pointers into words, which must not change or go away before the spawn.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    // The agent keeps its persistent files in the folder, not in the system's.
    const std::string persistent = "SNMP_PERSISTENT_DIR=" + m_folder.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(const_cast<char*>(persistent.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Standard output is opened on the log first; only then can standard error be duplicated from
    // it.
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    const int spawned = posix_spawnp(&m_agent, "snmpd", &files, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        throw std::runtime_error("cannot start snmpd");
    // The agent names its version once it serves.
    const auto deadline = std::chrono::steady_clock::now() + Start_Limit;
    while (read_text(log).find("NET-SNMP version") == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline || ::waitpid(m_agent, nullptr, WNOHANG)) {
            throw std::runtime_error("snmpd did not start: " + read_text(log));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

Snmp_Agent::~Snmp_Agent() {
    stop();
}

void Snmp_Agent::stop() {
    // Waiting for the agent to end keeps it from writing into the folder during the removal.
    if (m_agent > 0) {
        ::kill(m_agent, SIGTERM);
        ::waitpid(m_agent, nullptr, 0);
        m_agent = -1;
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// m_port is declared before m_socket, so its initial 0 is set before bound_udp_socket() writes the
// real port; the other order would wipe it.
Silent_Agent::Silent_Agent() : m_socket(bound_udp_socket(m_port)) {}

Silent_Agent::~Silent_Agent() {
    ::close(m_socket);
}

// The last six numbers, 104.99.2.0.1.0, are the bytes 68 63 02 00 01 00 in decimal, the command
// that the status exchange tests use.
std::string information_object(unsigned enterprise) {
    return ".1.3.6.1.4.1." + std::to_string(enterprise) + ".1.2.2.44.1.1.2.1.104.99.2.0.1.0";
}

std::vector<unsigned char> printer_information_answer(const std::string& text) {
    std::vector<unsigned char> bytes = {0x40, 0x42, 0x44, 0x43, 0x20, 0x50,
                                        0x53, 0x0D, 0x0A, 0x68, 0x63, 0x3A};
    // The count is one more than the text: 300 bytes give 301, stored as 2D 01. Two bytes reach
    // 65535, so the text may have at most 65534.
    const std::size_t length = text.size() + 1;
    bytes.push_back(static_cast<unsigned char>(length & 0xFF));
    bytes.push_back(static_cast<unsigned char>(length >> 8));
    bytes.push_back(0x01);
    bytes.insert(bytes.end(), text.begin(), text.end());
    bytes.push_back(0x3B);
    bytes.push_back(0x0C);
    return bytes;
}
