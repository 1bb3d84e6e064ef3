// The start-up each module links statically: it runs the module's application object when the
// loader attaches the module, and refuses the load when InitInstance fails.
#include <afxwin.h>

#include <gtest/gtest.h>

#include "probe_app_report.h"
#include "test_modules.h"

namespace {

class Module_Startup : public testing::Test {
protected:
    void SetUp() override {
        probe_report() = Probe_Report{};
        probe_report().companion_path = wide(Companion_Path);
    }

    const std::u16string m_path = wide(Probe_App_Module_Path);
};

TEST_F(Module_Startup, FailedInitInstanceRefusesTheLoad) {
    probe_report().init_answer = FALSE;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadLibraryW(m_path.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(probe_report().init_calls, 1);
    // The framework closes the application object itself, as no detach follows.
    EXPECT_EQ(probe_report().exit_calls, 1);
    EXPECT_FALSE(is_mapped(Probe_App_Module_Path));
    EXPECT_FALSE(is_mapped(Companion_Path));
}

TEST_F(Module_Startup, InitInstanceRunsWithTheModulesOwnState) {
    HMODULE module = LoadLibraryW(m_path.c_str());
    ASSERT_NE(module, nullptr);
    const Probe_Report& report = probe_report();
    EXPECT_EQ(report.init_calls, 1);
    EXPECT_EQ(report.exit_calls, 0);
    EXPECT_EQ(report.instance, module);
    EXPECT_EQ(report.resource, module);
    EXPECT_EQ(report.app_instance, module);
    EXPECT_TRUE(report.app_is_current);
    EXPECT_TRUE(is_mapped(Companion_Path));
    // Outside the start-up the module's state is no longer current.
    AFX_MODULE_STATE* state = probe_module_state(module);
    ASSERT_NE(state, nullptr);
    EXPECT_NE(AfxGetModuleState(), state);
    EXPECT_EQ(state->m_hCurrentInstanceHandle, module);

    EXPECT_TRUE(FreeLibrary(module));
    EXPECT_EQ(report.exit_calls, 1);
    EXPECT_FALSE(is_mapped(Probe_App_Module_Path));
    EXPECT_FALSE(is_mapped(Companion_Path));
}

TEST_F(Module_Startup, EveryLoadStartsAFreshApplicationObject) {
    for (int load = 1; load <= 2; ++load) {
        HMODULE module = LoadLibraryW(m_path.c_str());
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(probe_report().init_calls, load);
        EXPECT_TRUE(probe_report().app_is_current);
        FreeLibrary(module);
        EXPECT_EQ(probe_report().exit_calls, load);
    }
}

} // namespace
