// The jobs that are open, by the handle InitJob gave the driver. Handles are numbers, never
// addresses, so a stale or made-up handle is recognised instead of followed.
#pragma once

#include "render_job.h"

#include <cstdint>
#include <map>
#include <memory>

class Job_Table {
public:
    std::uint32_t add(std::unique_ptr<Render_Job> job);
    // Fail with Result_Handle for a handle that names no open job.
    Render_Job& find(std::uint32_t handle) const;
    std::unique_ptr<Render_Job> take(std::uint32_t handle);

private:
    std::map<std::uint32_t, std::unique_ptr<Render_Job>> m_jobs;
    std::uint32_t m_next = 0x4B560001;
};

extern Job_Table Open_Jobs;
