// The driver module's start-up as the host sees it: loading the built plug-in from an
// installation laid out in a temporary folder, with the resource module in different places.
#include <gtest/gtest.h>

#include <heidi/hcreg.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <win/text_conversion.h>
#include <win/ui_backend.h>
#include <windows.h>

#include "scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The stem shared by the plug-in's and the resource module's file names. The message expected in
// the test below spells it out again, so both change together.
const std::string Build = "ORVAN_LW80R62K_fr18_32_14";

enum class Resource_Place { Language_Folder, Beside_Module, Nowhere };

// `name` becomes part of the test's name and of its folder, so it must be unique among the cases
// and fit for both.
struct Start_Case {
    const char* name;
    Resource_Place place;
    const char16_t* language;
};

// True when the process has the file mapped: the loader really loaded that copy.
bool is_mapped(const fs::path& file) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(file.string()) != std::string::npos)
            return true;
    return false;
}

class Module_Start : public testing::TestWithParam<Start_Case> {
protected:
    void SetUp() override {
        // The process id and the case name keep test processes running side by side out of each
        // other's folders.
        m_root =
            scratch_root() / ("orvan-start-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Leftovers must go first, because copy_file fails when its target exists.
        fs::remove_all(m_root);
        // The fr-FR folder is made in every case, so "beside_module" meets a language folder
        // without the module in it, while "no_language_folder" asks for xx-XX, which does not
        // exist here.
        fs::create_directories(m_root / "drv" / "fr-FR");
        fs::copy_file(fs::path(PLUGIN_DIR) / (Build + ".hdi"), m_root / "drv" / (Build + ".hdi"));
        // Drops the message boxes of earlier tests, so that the test can count its own from zero.
        Platform_Headless().clear();
    }
    void TearDown() override {
        // A case may have set another language, which must not carry over to later tests.
        Host_Set_Language(u"fr-FR");
        fs::remove_all(m_root);
    }

    // Copies the resource module to its place and returns the copy's path, or an empty path when
    // it is to be nowhere.
    fs::path place_resource_module(Resource_Place place) {
        const fs::path source = fs::path(PLUGIN_DIR) / "fr-FR" / (Build + "Res.dll");
        fs::path target;
        if (place == Resource_Place::Language_Folder)
            target = m_root / "drv" / "fr-FR" / (Build + "Res.dll");
        else if (place == Resource_Place::Beside_Module)
            target = m_root / "drv" / (Build + "Res.dll");
        else
            return target;
        fs::copy_file(source, target);
        return target;
    }

    fs::path m_root;
};

TEST_P(Module_Start, FindsTheResourceModuleOrRefusesTheLoad) {
    const Start_Case& c = GetParam();
    const fs::path resource = place_resource_module(c.place);
    // The files and the language must be in place before the load, since the module looks for its
    // resources while it starts.
    Host_Set_Language(c.language);

    const fs::path plugin = m_root / "drv" / (Build + ".hdi");
    HMODULE module = LoadLibraryW(win_text::utf8_to_utf16(plugin.string()).c_str());
    const auto& shown = Platform_Headless().message_boxes();

    if (c.place == Resource_Place::Nowhere) {
        EXPECT_EQ(module, nullptr);
        // This code means that the module's own initialization refused, as opposed to a plug-in
        // file that was not found.
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
        // An ASSERT, because the next lines index the first box.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, u"DLL not found: ORVAN_LW80R62K_fr18_32_14Res.dll");
        // The low four bits of the type hold the choice of buttons; icon and other flags are left
        // out of the comparison.
        EXPECT_EQ(shown[0].type & 0xF, static_cast<UINT>(MB_OK));
        return;
    }
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(is_mapped(resource)) << resource;
    FreeLibrary(module);
    EXPECT_FALSE(is_mapped(resource)) << "the exit of the module frees its resource module";
}

INSTANTIATE_TEST_SUITE_P(
    Places, Module_Start,
    testing::Values(Start_Case{"language_folder", Resource_Place::Language_Folder, u"fr-FR"},
                    Start_Case{"beside_module", Resource_Place::Beside_Module, u"fr-FR"},
                    Start_Case{"no_language_folder", Resource_Place::Beside_Module, u"xx-XX"},
                    Start_Case{"nowhere", Resource_Place::Nowhere, u"fr-FR"}),
    [](const testing::TestParamInfo<Start_Case>& info) { return std::string(info.param.name); });

} // namespace
