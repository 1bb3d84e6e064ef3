/*
 * Checks, for each of the two driver folders, that the render module and its three companion DLLs
 * are there as regular files and that the module loads with its seven entry points bound.
 */
#include "render_module.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class Module_Layout : public testing::TestWithParam<std::string> {};

TEST_P(Module_Layout, DriverFolderHoldsTheRenderModuleAndItsCompanions) {
    for (const char* name : {"K_VRM5AT.DLL", "K_VRC420.DLL", "K_VTF208.DLL", "K_VSN71X.DLL"}) {
        std::string path = GetParam() + name;
        // The parameter ends with a backslash, which a POSIX file system takes for part of a name.
        // Overwriting that last character turns "drv\K_VRM5AT.DLL" into "drv/K_VRM5AT.DLL".
        path[GetParam().size() - 1] = '/';
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
    }
    const Render_Module module{GetParam()};
    EXPECT_TRUE(module.complete());
}

INSTANTIATE_TEST_SUITE_P(Folders, Module_Layout, testing::Values(App14_Drv, App15_Drv),
                         [](const auto& info) { return info.index == 0 ? "App14" : "App15"; });

} // namespace
