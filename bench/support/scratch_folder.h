// A benchmark's work in a folder of its own under /tmp, removed afterwards whatever happens.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

// Prints a failure as "<name>: <what>"; returns the benchmark's exit status.
int run_in_scratch_folder(const std::string& name,
                          const std::function<void(const std::filesystem::path&)>& work);
