// The plot status of a plot run from the terminal: Ctrl-C, and SIGTERM and SIGHUP as a session
// manager or a closed terminal send them, cancel the plot through it (a second signal ends
// hdiplot at once), and it tells whether the device reported an output failure. It answers the
// cancel queries as the standard status does, without a call of its own: every dot asks.
#pragma once

#include <heidi/plot_status.h>

#include <atomic>
#include <ostream>

class Terminal_Plot_Status : public HT_Std_Plot_Status {
public:
    // `notices`, when given, hears that the plot waits for a port another job holds.
    explicit Terminal_Plot_Status(std::ostream* notices = nullptr) : m_notices(notices) {}

    bool output_failed() const;
    void report(int code) override;

    // The signal that cancelled the plot, 0 when none did.
    int cancelling_signal() const { return m_signal.load(); }
    // Safe to call from a signal handler.
    void cancel_by_signal(int signal_number);

private:
    std::ostream* m_notices;
    std::atomic<int> m_signal{0};
};

// While it lives, SIGINT, SIGTERM and SIGHUP cancel the plot of `status`.
class Signals_Cancel_Plot {
public:
    explicit Signals_Cancel_Plot(Terminal_Plot_Status& status);
    ~Signals_Cancel_Plot();
    Signals_Cancel_Plot(const Signals_Cancel_Plot&) = delete;
    Signals_Cancel_Plot& operator=(const Signals_Cancel_Plot&) = delete;
};
