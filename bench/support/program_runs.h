// A program run as the benchmarks run one: its standard output thrown away, its elapsed time and
// its own peak resident memory, and the median of several runs.
#pragma once

#include <string>
#include <vector>

struct Run_Figures {
    double seconds = 0;
    double peak_mb = 0;
    bool ok = true;
};

// `environment` holds NAME=VALUE settings added to the program's environment.
Run_Figures run_once(const std::vector<std::string>& argv,
                     const std::vector<std::string>& environment = {});
// The median time of runs already made, the highest peak memory of them; ok when every run was.
// `all` is not empty.
Run_Figures median_figures(std::vector<Run_Figures> all);
// The median time of `runs` runs, the highest peak memory of them; ok when every run was.
Run_Figures median_of(int runs, const std::vector<std::string>& argv,
                      const std::vector<std::string>& environment = {});
