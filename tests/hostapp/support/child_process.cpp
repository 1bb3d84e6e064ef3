/*
 * Runs a program for a test by fork and execve, with its output sent to two files in the working
 * folder. Files, unlike pipes, cannot fill up and block the child while nobody reads. wait polls
 * until the program ends or the deadline passes, then reads both files; the destructor kills a
 * child that was not waited for and deletes the files. run_program does all of this in one call.
 */
#include "support/child_process.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty string.
std::string text_of(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs in the forked child, so failure ends in _exit, which skips the exit handlers and stream
// buffers copied from the test.
void redirect(const std::string& path, int descriptor) {
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0 || dup2(file, descriptor) < 0)
        _exit(126);
    ::close(file);
}

// What of the caller's environment would change what a program does: the temporary folders
// (the Windows services take TMP, then TEMP, then TMPDIR), the host's language, the locale and
// hdiplot's folder of plot style tables. A program gets them only as its test sets them.
constexpr const char* Cleared[] = {
    "TMP=",    "TEMP=",     "TMPDIR=",      "HEIDI_LANGUAGE=",     "LANG=",
    "LC_ALL=", "LANGUAGE=", "LC_MESSAGES=", "HDIPLOT_PLOT_STYLES="};

// The test's environment without the cleared variables, with the given settings added, each
// replacing one of the same name.
std::vector<std::string> environment_with(const std::vector<std::string>& added) {
    std::vector<std::string> settings;
    for (char** entry = environ; *entry; ++entry) {
        const std::string setting = *entry;
        // The name keeps its "=", so "LANG=" does not match "LANGUAGE=".
        const std::string name = setting.substr(0, setting.find('=') + 1);
        bool replaced = false;
        for (const std::string& a : added)
            replaced = replaced || a.rfind(name, 0) == 0;
        for (const char* cleared : Cleared)
            replaced = replaced || name == cleared;
        if (!replaced)
            settings.push_back(setting);
    }
    // Added after the filtering, so a test can still set a cleared variable itself.
    settings.insert(settings.end(), added.begin(), added.end());
    return settings;
}

} // namespace

Child_Process::Child_Process(const std::vector<std::string>& arguments, const std::string& folder,
                             const std::vector<std::string>& environment) {
    // The process id and this counter keep the output files of several children apart in one
    // folder.
    static int started = 0;
    const std::string stem =
        folder + "/.child" + std::to_string(getpid()) + "_" + std::to_string(++started);
    m_out_path = stem + ".out";
    m_err_path = stem + ".err";
    // Everything the child needs is made before fork: the listener threads of a test may hold
    // the allocator's lock at that moment.
    std::vector<std::string> settings = environment_with(environment);
    // The pointers refer to the strings in settings, which must stay unchanged until execve. Both
    // arrays need a closing null.
    std::vector<char*> envp;
    for (std::string& setting : settings)
        envp.push_back(setting.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    m_pid = fork();
    if (m_pid < 0)
        throw std::runtime_error("cannot start " + arguments.at(0));
    if (m_pid == 0) {
        // From here relative paths resolve inside the folder, including argv[0], which execve does
        // not look up in PATH.
        if (chdir(folder.c_str()) != 0)
            _exit(126);
        redirect(m_out_path, STDOUT_FILENO);
        redirect(m_err_path, STDERR_FILENO);
        // An ignored signal stays ignored across execve, so without this a child could miss the
        // SIGINT a test sends.
        signal(SIGINT, SIG_DFL);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve failed.
        _exit(127);
    }
}

Child_Process::~Child_Process() {
    // The check matters: kill with -1 would signal every process the user may signal.
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    unlink(m_out_path.c_str());
    unlink(m_err_path.c_str());
}

void Child_Process::send_signal(int signal_number) const {
    if (m_pid > 0)
        kill(m_pid, signal_number);
}

// Call this once for each child, since it reaps the process and gives up its id.
Finished_Program Child_Process::wait(int timeout_seconds) {
    Finished_Program finished;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    while (waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            finished.timed_out = true;
            kill(m_pid, SIGKILL);
            // Collects the killed child, so signal normally reads SIGKILL and exit_status stays
            // -1.
            waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    m_pid = -1;
    if (WIFEXITED(status))
        finished.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        finished.signal = WTERMSIG(status);
    // Read only after the child has ended, when its own writes are complete.
    finished.out = text_of(m_out_path);
    finished.err = text_of(m_err_path);
    return finished;
}

Finished_Program run_program(const std::vector<std::string>& arguments, const std::string& folder,
                             const std::vector<std::string>& environment, int timeout_seconds) {
    Child_Process child(arguments, folder, environment);
    return child.wait(timeout_seconds);
}

std::string describe(const Finished_Program& run) {
    return "exit " + std::to_string(run.exit_status) + (run.timed_out ? " (timed out)" : "") +
           (run.signal != 0 ? " (signal " + std::to_string(run.signal) + ")" : "") +
           "\n--- stdout ---\n" + run.out + "--- stderr ---\n" + run.err;
}
