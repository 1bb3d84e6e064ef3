// The executable's own application object (started by Platform_Attach_Executable, as the
// plug-in's unit tests start theirs) and switching between module states.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <thread>

#include "probe_app_report.h"
#include "test_modules.h"

namespace {

// Counts its start and end calls and notes which instance handle was current while InitInstance
// ran.
class CTestApp : public CWinApp {
public:
    BOOL InitInstance() override {
        ++init_calls;
        instance_seen = AfxGetInstanceHandle();
        return TRUE;
    }
    int ExitInstance() override {
        ++exit_calls;
        return 0;
    }

    int init_calls = 0;
    int exit_calls = 0;
    HINSTANCE instance_seen = nullptr;
};

// Must be global: the CWinApp constructor registers the object with its module before any test
// attaches the executable.
CTestApp Test_App;

class Executable_App : public testing::Test {
protected:
    void SetUp() override {
        probe_report() = Probe_Report{};
        probe_report().companion_path = wide(Companion_Path);
        // Test_App lives through all tests, so its counters start again for each.
        Test_App.init_calls = Test_App.exit_calls = 0;
    }
    void TearDown() override {
        // Also runs after a test that has detached already or never attached, so the call has to
        // tolerate both.
        Platform_Detach_Executable();
        if (m_module)
            FreeLibrary(m_module);
    }

    // m_module is set before the checks, so TearDown frees the library even if the second one
    // fails.
    void load_probe() {
        m_module = LoadLibraryW(wide(Probe_App_Module_Path).c_str());
        ASSERT_NE(m_module, nullptr);
        ASSERT_NE(probe_module_state(m_module), nullptr);
    }

    const HMODULE m_executable = GetModuleHandleW(nullptr);
    HMODULE m_module = nullptr;
};

TEST_F(Executable_App, StartsOnlyWhenTheExecutableIsAttached) {
    // Test_App is already constructed here, but it is not the current application until the
    // executable is attached.
    EXPECT_EQ(AfxGetApp(), nullptr);
    // A module loaded first claims its own application object, not the executable's.
    load_probe();
    EXPECT_EQ(Test_App.init_calls, 0);

    ASSERT_TRUE(Platform_Attach_Executable());
    EXPECT_EQ(Test_App.init_calls, 1);
    EXPECT_EQ(Test_App.instance_seen, m_executable);
    EXPECT_EQ(Test_App.m_hInstance, m_executable);
    EXPECT_EQ(AfxGetApp(), &Test_App);
    EXPECT_EQ(AfxGetInstanceHandle(), m_executable);
    // Outside a managed scope, the current state is the executable's own.
    EXPECT_EQ(AfxGetModuleState(), AfxGetStaticModuleState());

    Platform_Detach_Executable();
    EXPECT_EQ(Test_App.exit_calls, 1);
    EXPECT_EQ(AfxGetApp(), nullptr);
}

TEST_F(Executable_App, ManageStateSwitchesAndRestoresTheResourceHandle) {
    ASSERT_TRUE(Platform_Attach_Executable());
    load_probe();
    // Start-up of the probe has loaded the companion. It serves as a third handle, distinct from
    // the executable's and the probe's; this lookup adds no reference to release.
    HMODULE companion = GetModuleHandleW(wide(Companion_Path).c_str());
    ASSERT_NE(companion, nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), m_executable);
    {
        // The switch lasts until the end of the enclosing block, so the braces decide when the
        // former state returns.
        AFX_MANAGE_STATE(probe_module_state(m_module));
        EXPECT_EQ(AfxGetResourceHandle(), m_module);
        EXPECT_EQ(AfxGetInstanceHandle(), m_module);
        AfxSetResourceHandle(companion);
        EXPECT_EQ(AfxGetResourceHandle(), companion);
        {
            // Nesting goes back to the executable's state, and leaving the block restores the
            // probe's together with its changed handle.
            AFX_MANAGE_STATE(AfxGetStaticModuleState());
            EXPECT_EQ(AfxGetResourceHandle(), m_executable);
        }
        EXPECT_EQ(AfxGetResourceHandle(), companion);
    }
    EXPECT_EQ(AfxGetResourceHandle(), m_executable);
    // The change stays with the module whose state was current.
    EXPECT_EQ(probe_module_state(m_module)->m_hCurrentResourceHandle, companion);
}

TEST_F(Executable_App, ManagedStateBelongsToItsThread) {
    ASSERT_TRUE(Platform_Attach_Executable());
    load_probe();
    // Undone when the test body ends, before TearDown frees the module that owns this state.
    AFX_MANAGE_STATE(probe_module_state(m_module));
    HINSTANCE seen_elsewhere = nullptr;
    // The new thread has made no switch of its own and so sees the executable's state. Joining it
    // completes the write before the value is read.
    std::thread([&] { seen_elsewhere = AfxGetResourceHandle(); }).join();
    EXPECT_EQ(seen_elsewhere, m_executable);
    EXPECT_EQ(AfxGetResourceHandle(), m_module);
}

} // namespace
