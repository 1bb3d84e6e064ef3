/*
 * Starts a private cupsd for a test and tears it down again. The constructor makes a scratch
 * folder, picks a port, lays out the folders and links, writes both configuration files and only
 * then starts the server, because cupsd reads all of them as it comes up. It returns once the port
 * accepts connections, so queues can be added and jobs sent straight away. Client programs reach
 * the server through m_server, and error messages carry the server's log, since the destructor
 * deletes the folder that holds it.
 */
#include "scratch_cupsd.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/postscript_output.h"

namespace fs = std::filesystem;

namespace {

constexpr int Start_Seconds = 30;

// Binding to port 0 lets the kernel pick an unused port, and getsockname reads back which one it
// chose. The probe is closed before returning so that cupsd can bind the same number.
int free_port() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (probe < 0 || ::bind(probe, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("no free port on 127.0.0.1");
    ::close(probe);
    return ntohs(address.sin_port);
}

// A completed connect is the whole test; nothing is sent. On loopback a port nobody listens on
// refuses at once, so the caller can poll with this.
bool answers(int port) {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected =
        ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(probe);
    return connected;
}

// cupsd runs a program of its server bin as lp only when root owns it and no one else may
// change it; the folders on the way must let lp through.
void make_folder(const fs::path& folder, fs::perms perms = fs::perms(0755)) {
    // The mode is set in a second step because create_directories applies the umask, which could
    // take away bits lp needs.
    fs::create_directories(folder);
    fs::permissions(folder, perms);
}

// Both streams are closed by the time this returns, so cupsd finds complete files. Rotation is off
// (MaxLogSize 0), which keeps the whole log in the one file error_log() reads.
void write_configuration(const fs::path& root, int port,
                         const std::vector<std::string>& filter_environment) {
    std::ofstream(root / "conf/cupsd.conf")
        << "Listen 127.0.0.1:" << port << "\n"
        << "LogLevel debug\n"
        << "MaxLogSize 0\n"
        << "Browsing No\n"
        << "WebInterface No\n"
        << "DefaultAuthType None\n"
        << "PreserveJobHistory Yes\n"
        << "MaxJobs 0\n"
        << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
        << "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n";
    const std::string r = root.string();
    std::ofstream files(root / "conf/cups-files.conf");
    files << "User lp\nGroup lp\nSystemGroup root\n"
          << "ServerRoot " << r << "/conf\n"
          << "ServerBin " << r << "/bin\n"
          << "DataDir " << r << "/data\n"
          << "RequestRoot " << r << "/spool\n"
          << "TempDir " << r << "/spool/tmp\n"
          << "CacheDir " << r << "/cache\n"
          << "StateDir " << r << "/state\n"
          << "AccessLog " << r << "/log/access_log\n"
          << "ErrorLog " << r << "/log/error_log\n"
          << "PageLog " << r << "/log/page_log\n"
          << "FileDevice No\n"
          << "SetEnv LSAN_OPTIONS suppressions=" ORVAN_CUPS_LEAK_SUPPRESSIONS "\n";
    for (const std::string& setting : filter_environment) {
        // Only the first '=' splits name from value: "A=b=c" becomes "SetEnv A b=c".
        const std::size_t equals = setting.find('=');
        files << "SetEnv " << setting.substr(0, equals) << ' ' << setting.substr(equals + 1)
              << '\n';
    }
}

// Parents stand before their children in the list, so every folder gets its mode from make_folder
// itself.
void lay_out(const fs::path& root) {
    for (const char* folder : {"conf", "conf/ppd", "bin", "bin/filter", "bin/backend", "bin/daemon",
                               "data", "data/mime", "cache", "state", "log"})
        make_folder(root / folder);
    make_folder(root / "spool", fs::perms(0710));
    make_folder(root / "spool/tmp", fs::perms(01770));
    for (const char* filter : {ORVAN_CUPS_FILTERS})
        fs::create_symlink(filter, root / "bin/filter" / fs::path(filter).filename());
    fs::create_symlink("/usr/lib/cups/backend/socket", root / "bin/backend/socket");
    fs::create_symlink("/usr/lib/cups/daemon/cups-exec", root / "bin/daemon/cups-exec");
    for (const char* file : {"mime.types", "mime.convs"})
        fs::create_symlink(fs::path("/usr/share/cups/mime") / file, root / "data/mime" / file);
    fs::copy_file(fs::path(ORVAN_CUPS_SOURCE_DIR) / "orvan-lw80r62k.types",
                  root / "data/mime/orvan-lw80r62k.types");
}

} // namespace

Scratch_Cupsd::Scratch_Cupsd(const std::vector<std::string>& filter_environment) {
    // mkdtemp writes the chosen name over the six X's, so it needs this writable string. It
    // creates the folder with mode 0700, which would keep lp out; hence the 0755 below.
    std::string pattern = (fs::temp_directory_path() / "orvan-cupsd-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a scratch folder for cupsd");
    m_folder = pattern;
    fs::permissions(m_folder, fs::perms(0755));
    const int port = free_port();
    m_server = "127.0.0.1:" + std::to_string(port);
    lay_out(m_folder);
    write_configuration(m_folder, port, filter_environment);
    // With -f cupsd stays in the foreground, so the child process is the server itself and SIGTERM
    // reaches it.
    m_cupsd = std::make_unique<Child_Process>(
        std::vector<std::string>{"/usr/sbin/cupsd", "-f", "-c", m_folder + "/conf/cupsd.conf", "-s",
                                 m_folder + "/conf/cups-files.conf"},
        m_folder + "/log");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(Start_Seconds);
    // Probes every 50 ms, for up to 30 seconds.
    while (!answers(port)) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("cupsd does not answer on " + m_server + ": " + error_log());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

Scratch_Cupsd::~Scratch_Cupsd() {
    m_cupsd->send_signal(SIGTERM);
    // The server must be gone before its folder is removed, or it could still write there.
    m_cupsd->wait(Start_Seconds);
    m_cupsd.reset();
    std::error_code ignored;
    // The error_code overload does not report failures by throwing, which would end the program
    // from a destructor.
    fs::remove_all(m_folder, ignored);
}

std::string Scratch_Cupsd::error_log() const {
    return file_text(m_folder + "/log/error_log");
}

Finished_Program Scratch_Cupsd::client(std::vector<std::string> arguments) const {
    // HOME points into the scratch folder so that a user's own lpoptions do not change what the
    // clients do.
    return run_program(arguments, m_folder + "/log",
                       {"CUPS_SERVER=" + m_server, "CUPS_USER=", "CUPS_ENCRYPTION=Never",
                        "HOME=" + m_folder + "/log"},
                       60);
}

void Scratch_Cupsd::add_queue(const std::string& name, const std::string& ppd,
                              const std::string& device_uri) const {
    // -E has to follow -p: there it enables the queue and accepts jobs, while before -p it asks
    // for encryption.
    const Finished_Program added =
        client({"/usr/sbin/lpadmin", "-h", m_server, "-p", name, "-E", "-v", device_uri, "-P", ppd,
                "-o", "printer-error-policy=abort-job"});
    if (added.exit_status != 0)
        throw std::runtime_error("lpadmin could not add " + name + ": " + describe(added) +
                                 error_log());
}
