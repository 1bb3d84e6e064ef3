/*
 * Gives a benchmark's work a fresh folder and turns a standard exception from the work into a
 * message and exit status 1.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <exception>

int run_in_scratch_folder(const std::string& name,
                          const std::function<void(const std::filesystem::path&)>& work) {
    std::string pattern = "/tmp/" + name + "-XXXXXX";
    // mkdtemp writes the folder's real name over the X's, so `pattern` is the path from here on.
    if (!mkdtemp(pattern.data())) {
        std::perror(name.c_str());
        return 1;
    }
    const std::filesystem::path folder = pattern;
    int status = 0;
    try {
        work(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), e.what());
        status = 1;
    }
    std::filesystem::remove_all(folder);
    return status;
}
