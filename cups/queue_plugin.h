// The plug-in a queue plots with, found from the filter's own place: the host libraries the filter
// runs on lie in an application folder (beside it in the build, under the installation's lib/
// once installed), and the plug-ins of that host interface in its drv/ folder. The queue's PPD
// names the build alone, so that an installation moved elsewhere keeps its PPDs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The application folder of the host libraries this process runs on.
std::filesystem::path application_folder();

// The plug-in of `build`, one of `builds` (those of the filter's host interface). Throws
// std::runtime_error for another build, naming those the filter plots with.
std::filesystem::path queue_plugin(const std::string& build,
                                   const std::vector<std::string_view>& builds);
