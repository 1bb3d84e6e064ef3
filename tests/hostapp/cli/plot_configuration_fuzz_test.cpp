// Mutated copies of the example plot configurations, read and applied to a definition with the
// French capabilities. The mutations are deterministic (a fixed seed), so a finding reproduces; a
// crash, a sanitizer report or an exception other than the reader's own report is a fault.
#include "cli/applied_configuration.h"
#include "cli/plot_configuration_file.h"
#include "support/text_mutation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/drc_definition.h"

namespace {

const std::filesystem::path Examples = ORVAN_EXAMPLES_DIR;

// Fragments for the mutator that lean on the reader's edges: marks of its syntax, keys, type
// words, and numbers such as 1000, one above the highest number of copies, or 4294967296, which is
// 2^32. The last three are a valid two-byte UTF-8 letter, a byte that UTF-8 never uses and a
// control character.
const std::vector<std::string> Tokens = {
    " ",
    "\n",
    "\r\n",
    "=",
    "#",
    "\"",
    "\\",
    "\\\"",
    ".",
    "-",
    "0x",
    "0xFFFFFFFF",
    "4294967296",
    "nan",
    "1e9",
    "0",
    "-1",
    "999",
    "1000",
    "true",
    "false",
    "long ",
    "bool ",
    "text ",
    "custom.",
    "custom.Device_ID = ",
    "source = ",
    "size = ",
    "copies = ",
    "resolution = ",
    "color_system = ",
    "grey = ",
    "bitonal",
    "indexed",
    "P0",
    "P4",
    "\xC3\xA0",
    "\xFF",
    "\x01",
};

// Binary mode keeps CRLF endings as they are in the file.
std::string text_of(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(Plot_Configuration_Fuzz, MutatedExamplesAreAppliedOrReportedNeverMore) {
    // Examples whose names start with "ko_" are left out; rfind from position 0 serves as a
    // starts-with test.
    std::vector<std::string> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(Examples))
        if (entry.path().extension() == ".cfg" &&
            entry.path().filename().string().rfind("ko_", 0) != 0)
            seeds.push_back(text_of(entry.path()));
    // Without a seed the modulo in the loop would divide by zero.
    ASSERT_FALSE(seeds.empty());
    const HT_Smart_Pointer<HT_Plotter_Definition> pristine = make_drc_definition("fr");
    const Capability_Notes notes = drc_notes("fr");
    std::mt19937 random(20240612);
    int applied = 0, reported = 0;
    for (int round = 0; round < 3000; ++round) {
        const std::string text = mutate(seeds[round % seeds.size()], Tokens, random);
        // Each round gets its own clone, so that settings applied in one round cannot carry over
        // into the next.
        const std::unique_ptr<HT_Plotter_Definition> definition(pristine->clone());
        try {
            apply_plot_configuration(read_plot_configuration(text, "fuzz.cfg"), notes, *definition);
            ++applied;
        } catch (const Plot_Configuration_Error& error) {
            ASSERT_EQ(std::string(error.what()).rfind("fuzz.cfg: ", 0), 0u)
                << error.what() << "\n--- input ---\n"
                << text;
            ++reported;
        }
    }
    // Both outcomes must occur, or a reader that refused or accepted everything would pass.
    EXPECT_GT(applied, 0);
    EXPECT_GT(reported, 0);
}

} // namespace
