/*
 * Turns a termination signal into a cancelled plot that remembers which signal it was. The guard
 * publishes its status through one process-wide pointer, and the handler reaches the plot through
 * that pointer. So only one guard may live at a time, and its status must outlive it.
 */
#include "cli/terminal_plot_status.h"

#include <algorithm>
#include <csignal>
#include <unistd.h>

namespace {

constexpr int Cancelling_Signals[] = {SIGINT, SIGTERM, SIGHUP};

std::atomic<Terminal_Plot_Status*> Signalled_Plot{nullptr};

// A handler may interrupt any instruction, so an atomic that took a lock could deadlock there.
static_assert(std::atomic<Terminal_Plot_Status*>::is_always_lock_free &&
              std::atomic<int>::is_always_lock_free);

void restore_defaults() {
    for (const int signal_number : Cancelling_Signals)
        std::signal(signal_number, SIG_DFL);
}

void on_signal(int signal_number) {
    constexpr char Notice[] = "\nhdiplot: cancelling the plot (a second signal ends hdiplot)\n";
    // The plot ends in its own time; one more signal of any of the three ends hdiplot at once.
    restore_defaults();
    if (Terminal_Plot_Status* status = Signalled_Plot.load())
        status->cancel_by_signal(signal_number);
    // write may be called from a signal handler, stream output may not; the - 1 drops the
    // terminating zero.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, Notice, sizeof Notice - 1);
}

} // namespace

bool Terminal_Plot_Status::output_failed() const {
    const std::vector<int> reports = get_reports();
    return std::find(reports.begin(), reports.end(), Report_Output_Failed) != reports.end();
}

void Terminal_Plot_Status::cancel_by_signal(int signal_number) {
    // Stored before the cancel, so that code seeing the plot cancelled can already read the
    // signal.
    m_signal.store(signal_number);
    cancel();
}

Signals_Cancel_Plot::Signals_Cancel_Plot(Terminal_Plot_Status& status) {
    // Set before the handlers are installed, so the first signal already finds its plot.
    Signalled_Plot.store(&status);
    struct sigaction action = {};
    action.sa_handler = on_signal;
    // Restartable system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    // One signal at a time: the handler of the first has put the defaults back before a second
    // one is delivered.
    for (const int signal_number : Cancelling_Signals)
        sigaddset(&action.sa_mask, signal_number);
    for (const int signal_number : Cancelling_Signals)
        sigaction(signal_number, &action, nullptr);
}

Signals_Cancel_Plot::~Signals_Cancel_Plot() {
    restore_defaults();
    Signalled_Plot.store(nullptr);
}

void Terminal_Plot_Status::report(int code) {
    HT_Std_Plot_Status::report(code);
    if (!m_notices)
        return;
    if (code == Report_Waiting_For_Output)
        *m_notices << "hdiplot: waiting for the port: another job is printing to it\n";
    else if (code == Report_Output_Free)
        *m_notices << "hdiplot: the port is free; the plot goes on\n";
}
