// The colour picker module: loaded by its bare name from the executable's folder, answered by the
// UI back end, cancelled before it is initialised or when the answer lies outside the table.
#include <win/ui_backend.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace {

typedef void (*Init_Color_Dll)();
typedef int (*Do_Color_Dialog)(HDC dc, int initial, int count, int, int);

TEST(Color_Picker, AnswersThePickOfTheScriptOnceInitialised) {
    Platform_Headless().clear();
    // The test executable has the module beside it, as the host application does.
    const HMODULE picker = LoadLibraryW(u"color.dll");
    ASSERT_NE(picker, nullptr);
    const auto init = reinterpret_cast<Init_Color_Dll>(GetProcAddress(picker, "InitColorDLL"));
    const auto dialog = reinterpret_cast<Do_Color_Dialog>(GetProcAddress(picker, "DoColorDialog"));
    ASSERT_NE(init, nullptr);
    ASSERT_NE(dialog, nullptr);

    Platform_Script().push(Platform_Parse_UI_Script("pick 250\npick 250\npick 9\npick cancel\n"));
    EXPECT_EQ(dialog(nullptr, 4, 256, 0, 0), 4); // not initialised: nothing shown
    EXPECT_TRUE(Platform_Headless().color_pickers().empty());
    init();
    EXPECT_EQ(dialog(nullptr, 4, 256, 0, 0), 250);
    EXPECT_EQ(dialog(nullptr, 4, 200, 0, 0), 4); // 250 is not among 200 colours
    EXPECT_EQ(dialog(nullptr, 4, 256, 0, 0), 9);
    EXPECT_EQ(dialog(nullptr, 7, 256, 0, 0), 7);
    EXPECT_EQ(Platform_Headless().color_pickers(), (std::vector<int>{4, 4, 4, 7}));
    FreeLibrary(picker);
    Platform_Headless().clear();
}

} // namespace
