/*
 * Locates a plug-in file relative to the host library loaded in this process. The build name is
 * checked before the folder is looked up, so an unlisted build is refused first.
 */
#include "queue_plugin.h"

#include <heidi/hcreg.h>

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

std::filesystem::path application_folder() {
    Dl_info found{};
    // dladdr returns zero when no loaded object holds the address.
    if (!dladdr(reinterpret_cast<const void*>(&Host_Set_Language), &found) || !found.dli_fname)
        throw std::runtime_error("the filter cannot tell where its host libraries are");
    // Symbolic links are resolved, so drv/ is sought beside the real library, not beside a link to
    // it.
    return std::filesystem::weakly_canonical(found.dli_fname).parent_path();
}

std::filesystem::path queue_plugin(const std::string& build,
                                   const std::vector<std::string_view>& builds) {
    // Only a build of the list becomes part of a path: a PPD's text never names a file.
    if (std::find(builds.begin(), builds.end(), build) == builds.end()) {
        std::string offered;
        for (const std::string_view known : builds)
            offered += (offered.empty() ? "" : ", ") + std::string(known);
        throw std::runtime_error("the PPD names the build " + build +
                                 ", which this filter does not plot with; it plots with " +
                                 offered);
    }
    return application_folder() / "drv" / (build + ".hdi");
}
