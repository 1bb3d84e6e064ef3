/*
 * Runs a program in a forked child and measures its elapsed time and peak resident memory.
 * Repeated runs go one after another and are then reduced to one set of figures. A failed run is
 * not dropped: its time still counts towards the median, and it clears ok in the result.
 */
#include "program_runs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

Run_Figures run_once(const std::vector<std::string>& argv,
                     const std::vector<std::string>& environment) {
    // What is buffered would be written again by the child.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        // putenv keeps the pointer rather than a copy, so the strings must live until execv. Only
        // the child's environment changes.
        for (const std::string& setting : environment)
            putenv(const_cast<char*>(setting.c_str()));
        std::freopen("/dev/null", "w", stdout);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        // Reached only when execv fails; the parent sees 127 and leaves ok false.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    Run_Figures f;
    f.ok = child > 0 && wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
    f.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.peak_mb = usage.ru_maxrss / 1024.0;
    return f;
}

Run_Figures median_figures(std::vector<Run_Figures> all) {
    std::sort(all.begin(), all.end(),
              [](const Run_Figures& a, const Run_Figures& b) { return a.seconds < b.seconds; });
    // An even count takes the slower of the middle two: index 2 of 4.
    Run_Figures m = all[all.size() / 2];
    for (const Run_Figures& f : all) {
        m.ok = m.ok && f.ok;
        m.peak_mb = std::max(m.peak_mb, f.peak_mb);
    }
    return m;
}

Run_Figures median_of(int runs, const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment) {
    std::vector<Run_Figures> all;
    for (int i = 0; i < runs; ++i)
        all.push_back(run_once(argv, environment));
    return median_figures(std::move(all));
}
