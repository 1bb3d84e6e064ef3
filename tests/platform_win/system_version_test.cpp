/*
 * Checks the system version that GetVersionExW reports, first as it stands by default and then
 * after Platform_Set_System_Version changes it. The setting is shared by all tests, so the fixture
 * puts the default back after each one.
 */
#include <windows.h>

#include <gtest/gtest.h>

namespace {

class System_Version : public testing::Test {
protected:
    // These numbers must match what DefaultsToWindowsTen expects, or that test would depend on the
    // order of the tests.
    void TearDown() override { Platform_Set_System_Version(10, 0, 19045, VER_PLATFORM_WIN32_NT); }

    static OSVERSIONINFOW query() {
        OSVERSIONINFOW info{};
        // The caller has to state the structure's size before the call; a wrong one is refused, as
        // the last test shows.
        info.dwOSVersionInfoSize = sizeof info;
        EXPECT_TRUE(GetVersionExW(&info));
        return info;
    }
};

TEST_F(System_Version, DefaultsToWindowsTen) {
    const OSVERSIONINFOW info = query();
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwBuildNumber, 19045u);
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(info.szCSDVersion[0], u'\0');
}

TEST_F(System_Version, AnswersTheSimulatedSetting) {
    Platform_Set_System_Version(6, 1, 7601, VER_PLATFORM_WIN32_NT);
    const OSVERSIONINFOW info = query();
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.dwBuildNumber, 7601u);
}

TEST_F(System_Version, RefusesAStructureOfAnotherSize) {
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info - 4;
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    // A refused call leaves the structure as it was, here still zero.
    EXPECT_EQ(info.dwMajorVersion, 0u);
}

} // namespace
