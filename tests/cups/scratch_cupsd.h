// A cupsd of the test's own, in the foreground on a free port of 127.0.0.1, with its server root,
// server bin (the built filters, the socket backend), data folder (the queue's MIME files beside
// CUPS's own), spool, cache, state and log folders in a scratch folder that goes away with it.
// No system CUPS is touched. Filters run as lp, as cupsd runs them for a root scheduler.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"

class Scratch_Cupsd {
public:
    // `filter_environment` holds NAME=VALUE settings cupsd gives its filters. Throws
    // std::runtime_error when cupsd does not answer on its port.
    explicit Scratch_Cupsd(const std::vector<std::string>& filter_environment = {});
    ~Scratch_Cupsd();
    Scratch_Cupsd(const Scratch_Cupsd&) = delete;
    Scratch_Cupsd& operator=(const Scratch_Cupsd&) = delete;

    // "127.0.0.1:PORT", for CUPS_SERVER and -h.
    const std::string& server() const { return m_server; }
    const std::string& folder() const { return m_folder; }
    // The folder CUPS gives its filters as TMPDIR.
    std::string temp_folder() const { return m_folder + "/spool/tmp"; }
    std::string error_log() const;

    // A CUPS client program (lp, lpadmin, lpstat, cancel) against this server.
    Finished_Program client(std::vector<std::string> arguments) const;
    // A queue of the PPD `ppd` sending to `device_uri`, enabled, accepting, aborting a job whose
    // filter fails instead of stopping.
    void add_queue(const std::string& name, const std::string& ppd,
                   const std::string& device_uri) const;

private:
    std::string m_folder;
    std::string m_server;
    std::unique_ptr<Child_Process> m_cupsd;
};
