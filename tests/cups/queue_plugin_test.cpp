// The plug-in a queue's PPD names: found in the application folder of the host libraries, and
// only for a build of the filter's host interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "queue_plugin.h"

namespace {

// Checks that queue_plugin turns a build name into the path of an existing plug-in, and that it
// throws for names outside the list it is given.
const std::vector<std::string_view> Builds_14 = {"ORVAN_LW80R62K_fr18_32_14",
                                                 "ORVAN_LW80R62K_ko18_32_14"};

TEST(Queue_Plugin, LiesInTheDriverFolderOfTheHostLibraries) {
    const std::filesystem::path plugin = queue_plugin("ORVAN_LW80R62K_ko18_32_14", Builds_14);
    EXPECT_EQ(plugin.filename(), "ORVAN_LW80R62K_ko18_32_14.hdi");
    EXPECT_TRUE(std::filesystem::exists(plugin)) << plugin;
    // The plug-in's folder lies directly inside the application folder, which holds the host
    // library.
    EXPECT_TRUE(std::filesystem::exists(plugin.parent_path().parent_path() / "heidi14.dll"))
        << plugin;
}

TEST(Queue_Plugin, NoOtherBuildOrPathIsTaken) {
    // The last name leads through ".." to a listed build, so it shows that the name itself is
    // compared and not the place it resolves to.
    for (const char* build : {"ORVAN_LW80R62K_ko19_32_15", "../../../../bin/sh", "",
                              "ORVAN_LW80R62K_fr18_32_14/../ORVAN_LW80R62K_ko18_32_14"}) {
        try {
            queue_plugin(build, Builds_14);
            ADD_FAILURE() << build << " was taken";
        } catch (const std::runtime_error& refused) {
            // The message quotes the refused name unchanged, even when empty, and lists the builds
            // in their given order.
            EXPECT_EQ(std::string(refused.what()),
                      "the PPD names the build " + std::string(build) +
                          ", which this filter does not plot with; it plots with "
                          "ORVAN_LW80R62K_fr18_32_14, ORVAN_LW80R62K_ko18_32_14");
        }
    }
}

} // namespace
