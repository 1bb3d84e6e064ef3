// The notes hdiplot reads from a capability file itself: what it takes, and notes it cannot use
// named with their line.
#include "cli/capability_notes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

// GoogleTest builds a new fixture for each test, so every test works in a temporary folder of its
// own, which TearDown deletes with its contents.
class Capability_Notes_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the six X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/capability_notes_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    Capability_Notes read(const std::string& text) const {
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before it is read. Opening it also empties the file, which lets one test call read
        // repeatedly.
        std::ofstream(file()) << text;
        return read_capability_notes(file());
    }
    std::string file() const { return (folder / "T.DRC").string(); }

    std::filesystem::path folder;
};

TEST_F(Capability_Notes_Test, ReadsItemsAndVariants) {
    const Capability_Notes notes =
        read("custom { Device_ID { type = long default = 0 } }\n"
             "custom_notes {\n"
             "    Device_ID { min = 0  max = 2  meaning = \"variant\" }\n"
             "    Flag { meaning = \"a flag\" }\n"
             "}\n"
             "device_variants {\n"
             "    \"0\" { widest_sheet = 609.60 }\n"
             "    \"2\" { widest_sheet = 1117.6  unlisted = \"ARCH_A\" }\n"
             "}\n");
    ASSERT_EQ(notes.items.size(), 2u);
    const Custom_Item_Note* device = notes.item(u"Device_ID");
    ASSERT_TRUE(device);
    EXPECT_EQ(device->low, 0);
    EXPECT_EQ(device->high, 2);
    EXPECT_EQ(device->meaning, "variant");
    // Both limits may be left out together; giving only one is refused in the last test.
    EXPECT_FALSE(notes.item(u"Flag")->low);
    EXPECT_FALSE(notes.item(u"device_id"));
    ASSERT_EQ(notes.variants.size(), 2u);
    EXPECT_EQ(notes.variant(2)->unlisted, u"ARCH_A");
    // The name is worked out from the width: 1117.6 mm / 25.4 = 44 inches.
    EXPECT_EQ(printer_name(*notes.variant(2)), "the 44-inch printer");
    EXPECT_EQ(widest_sheet_text(*notes.variant(0)), "609.6");
    // Variants are found by the number in their name, not by position: there are two, yet number 1
    // is absent.
    EXPECT_FALSE(notes.variant(1));
}

TEST_F(Capability_Notes_Test, AFileWithoutNotesHasNone) {
    const Capability_Notes notes = read("custom { }\n");
    EXPECT_TRUE(notes.items.empty());
    EXPECT_TRUE(notes.variants.empty());
}

TEST_F(Capability_Notes_Test, NotesThatCannotBeUsedAreNamedWithTheirLine) {
    const struct {
        const char* text;
        const char* problem;
    } cases[] = {
        {"custom_notes {\n A { min = 1 }\n}\n",
         "line 2: A: expected both min and max, min not above max"},
        {"custom_notes {\n A { min = 3 max = 1 }\n}\n",
         "line 2: A: expected both min and max, min not above max"},
        {"custom_notes {\n A { min = x max = 1 }\n}\n",
         "line 2: min: expected a 32-bit decimal integer, found x"},
        {"custom_notes {\n A { min = 0 max = 4294967296 }\n}\n",
         "line 2: max: expected a 32-bit decimal integer, found 4294967296"},
        {"custom_notes {\n A = 1\n}\n", "line 2: A: expected a braced node, found a value"},
        {"device_variants {\n \"x\" { widest_sheet = 1 }\n}\n",
         "line 2: x: expected a device variant number"},
        {"device_variants {\n \"0\" { unlisted = \"A\" }\n}\n",
         "line 2: 0: expected the entry widest_sheet"},
        {"device_variants {\n \"0\" {\n widest_sheet = -5 }\n}\n",
         "line 3: widest_sheet: expected millimetres above 0 and up to 100000, found -5"},
    };
    for (const auto& c : cases) {
        try {
            read(c.text);
            // Not fatal, so the remaining cases still run.
            ADD_FAILURE() << "taken: " << c.text;
        } catch (const std::runtime_error& error) {
            // The path differs from run to run, so the expected prefix is put together here and
            // the table holds only what follows it.
            EXPECT_EQ(std::string(error.what()), file() + ": " + c.problem) << c.text;
        }
    }
}

} // namespace
