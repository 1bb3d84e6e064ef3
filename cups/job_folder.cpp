/*
 * Creates a uniquely named directory on construction and deletes the whole tree on destruction.
 */
#include "job_folder.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

Job_Folder::Job_Folder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/orvan-job-XXXXXX";
    // mkdtemp overwrites the X's in place, so pattern is the real path only afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(),
                                "the job's temporary folder " + pattern + " cannot be made");
    m_path = pattern;
}

Job_Folder::~Job_Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}
