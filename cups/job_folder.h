// A folder of one job's own, under the folder CUPS gives its filters (TMPDIR): the plot
// configuration and the plug-in's copy file go there, so that jobs of two queues running at once
// share no file, and it goes away with everything in it when the job ends.
#pragma once

#include <filesystem>

class Job_Folder {
public:
    // Throws std::system_error when the folder cannot be made.
    Job_Folder();
    ~Job_Folder();
    Job_Folder(const Job_Folder&) = delete;
    Job_Folder& operator=(const Job_Folder&) = delete;

    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};
