/*
 * Gives open jobs numeric handles and owns them until take passes the ownership to its caller.
 */
#include "job_table.h"

#include "module_result.h"

#include <string>

namespace {

std::string unknown_handle(std::uint32_t handle) {
    return "no open job has the handle " + std::to_string(handle);
}

} // namespace

Job_Table Open_Jobs;

std::uint32_t Job_Table::add(std::unique_ptr<Render_Job> job) {
    // After the counter wraps around, this skips 0, which InitJob uses for no job, and handles
    // still in use.
    while (m_next == 0 || m_jobs.count(m_next))
        ++m_next;
    const std::uint32_t handle = m_next++;
    m_jobs.emplace(handle, std::move(job));
    return handle;
}

Render_Job& Job_Table::find(std::uint32_t handle) const {
    const auto found = m_jobs.find(handle);
    if (found == m_jobs.end())
        fail(Result_Handle, unknown_handle(handle));
    return *found->second;
}

std::unique_ptr<Render_Job> Job_Table::take(std::uint32_t handle) {
    const auto found = m_jobs.find(handle);
    if (found == m_jobs.end())
        fail(Result_Handle, unknown_handle(handle));
    // The pointer must be moved out first, since erasing the entry would destroy the job.
    std::unique_ptr<Render_Job> job = std::move(found->second);
    m_jobs.erase(found);
    return job;
}
