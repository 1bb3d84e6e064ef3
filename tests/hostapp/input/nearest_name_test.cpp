/*
 * Checks nearest_name against one shared option list: a small slip gives back the option in its
 * listed spelling, while a far name, an exact one or an empty list gives nullopt.
 */
#include "input/nearest_name.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> Options = {"--output",       "--port",  "--port-map", "--copies",
                                          "--cancel-after", "--scale", "--quiet",    "--preview"};

TEST(Nearest_Name, AMistypedNameFindsWhatWasMeant) {
    const struct {
        const char* typed;
        const char* meant;
    } cases[] = {
        {"--ouptut", "--output"},     // swapped neighbours
        {"--outpt", "--output"},      // a letter left out
        {"--coppies", "--copies"},    // a letter added
        {"--Port-Map", "--port-map"}, // case only
        {"--prot", "--port"},         {"--cancel-afer", "--cancel-after"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nearest_name(c.typed, Options), c.meant) << c.typed;
}

TEST(Nearest_Name, NothingIsSuggestedForAFarOrExactName) {
    EXPECT_EQ(nearest_name("--colour", Options), std::nullopt);
    EXPECT_EQ(nearest_name("--x", Options), std::nullopt);
    // An exact match counts as nothing to correct, so the name itself is not handed back.
    EXPECT_EQ(nearest_name("--port", Options), std::nullopt);
    EXPECT_EQ(nearest_name("--port", {}), std::nullopt);
}

TEST(Nearest_Name, TheNearerOfTwoCandidatesWins) {
    EXPECT_EQ(nearest_name("upper-rihgt", {"upper-left", "upper-right", "lower-right"}),
              "upper-right");
    // One letter away from "--port-map" but four from "--port", which is also listed.
    EXPECT_EQ(nearest_name("--port-mop", Options), "--port-map");
}

} // namespace
