// The definition reads its model and family records from the capability file in the host
// language's folder beside the module; every way that file can be wrong gives a report.
#include <gtest/gtest.h>

#include <heidi/census.h>
#include <heidi/hcreg.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <heidi/pm_error.h>

#include "definition/rasterpldef.h"

namespace fs = std::filesystem;

namespace {

void write_file(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Each test reads its own capability file: the host language names a folder of the test's own
// beside the module, so tests running at the same time never share one.
class Capability_File : public testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a "/", which would nest the folder in one that
        // nothing removes.
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string folder = std::string("cf-") + std::to_string(::getpid()) + "-" + name;
        m_folder = fs::read_symlink("/proc/self/exe").parent_path() / folder;
        m_language = std::u16string(folder.begin(), folder.end());
        Host_Set_Language(m_language.c_str());
    }
    void TearDown() override {
        Host_Set_Language(u"fr-FR");
        fs::remove_all(m_folder);
    }

    void write_capability_file(const std::string& text) {
        write_file(m_folder / "definition_tests.DRC", text);
    }

    static HT_Smart_Pointer<HT_Error_Handler> handler() {
        return HT_Smart_Pointer<HT_Error_Handler>(new HT_Error_Handler);
    }

    fs::path m_folder;
    std::u16string m_language;
};

struct Broken_File {
    const char* name;
    std::string content; // empty: there is no file
    int id;
    const char16_t* location; // null: the property manager's own report
    const char16_t* detail;   // null: the property manager's detail, naming a line
    bool traced;              // initMetaCaps appears in the trace
};

class Broken_Capability_File : public Capability_File,
                               public testing::WithParamInterface<Broken_File> {};

TEST_P(Broken_Capability_File, RaisesAndLeavesNothingAlive) {
    const Broken_File& c = GetParam();
    if (!c.content.empty())
        write_capability_file(c.content);
    const auto before = HT_Census::snapshot();
    try {
        HT_RASTER_Plotter_Definition definition(handler());
        FAIL() << "a definition was built from a broken capability file";
    } catch (const HT_Error& report) {
        EXPECT_EQ(report.message_id(), c.id);
        if (c.location) {
            EXPECT_EQ(std::u16string(report.location()), c.location);
        }
        if (c.detail) {
            EXPECT_EQ(std::u16string(report.detail()), c.detail);
        } else {
            EXPECT_NE(std::u16string(report.detail()).find(u"line"), std::u16string::npos);
        }
        if (c.traced) {
            ASSERT_GE(report.trace_count(), 1);
            EXPECT_EQ(std::u16string(report.trace(report.trace_count() - 1)),
                      u"HT_RASTER_Plotter_Definition::initMetaCaps");
        }
    }
    EXPECT_EQ(HT_Census::snapshot(), before);
}

constexpr char16_t Meta[] = u"HT_RASTER_Plotter_Definition::initMetaCaps";

INSTANTIATE_TEST_SUITE_P(
    Files, Broken_Capability_File,
    testing::Values(
        Broken_File{"missing", "", 103, Meta, u"DRC File", false},
        Broken_File{"no_record_node", "DPIA_directory {\n}\n", 103, Meta, u"node_name", false},
        Broken_File{"value_instead_of_record", "DPIA_directory {\n    note = \"x|y\"\n}\n", 103,
                    Meta, u"node_name", false},
        Broken_File{"descriptor_without_parts",
                    "DPIA_directory {\n  P {\n    descriptor = \"ORVAN\"\n"
                    "    info = \"a|b\"\n  }\n}\n",
                    103, Meta, u"descriptor", false},
        Broken_File{"info_missing", "DPIA_directory {\n  P {\n    descriptor = \"a|b\"\n  }\n}\n",
                    103, Meta, u"descriptor", false},
        Broken_File{"unbalanced_braces", "DPIA_directory {\n  P {\n", PM_Msg_Malformed, nullptr,
                    nullptr, true},
        Broken_File{"garbage", std::string("\x01\x02\xff{{{=\"", 8), PM_Msg_Malformed, nullptr,
                    nullptr, true}),
    [](const testing::TestParamInfo<Broken_File>& info) { return std::string(info.param.name); });

TEST_F(Capability_File, ModelAndFamilyComeFromTheRecordNode) {
    write_capability_file("DPIA_directory {\n  Printer {\n"
                          "    descriptor = \"Family D|Model D\"\n"
                          "    info = \"Family I|Model I\"\n  }\n}\n");
    HT_RASTER_Plotter_Definition definition(handler());
    HT_Smart_Pointer<HT_Meta_Capabilities> meta = definition.get_meta_capabilities();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta->get_family()->get_descriptor().text(), u"Family D");
    EXPECT_EQ(meta->get_family()->get_info().text(), u"Family I");
    EXPECT_EQ(meta->get_model()->get_descriptor().text(), u"Model D");
    EXPECT_EQ(meta->get_model()->get_info().text(), u"Model I");
}

} // namespace
