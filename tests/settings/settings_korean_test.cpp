// The Korean build's message about an invalid settings file, from its own resource module, and
// its paper configuration.
#include "settings/advanced_settings.h"
#include "settings/dlg_detail_setting.h"
#include "settings/settings_file.h"

#include <map>

#include "settings_folder.h"

namespace {

class Korean_Settings_File : public Settings_Folder_Test {};

TEST_F(Korean_Settings_File, AnInvalidFileIsReportedInKorean) {
    write_text(settings_path(), "<orvan></orvan>");
    load_settings_file(nullptr);
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_boxes()[0].text,
              u"정의한 파일 내용이 올바르지 않습니다.\n기본값을 사용할 것입니다.");
    EXPECT_EQ(message_boxes()[0].caption, u"사용자 정의 오류 ");
    EXPECT_EQ(read_text(settings_path()), default_file_text());
}

} // namespace

namespace {

TEST(Korean_Paper_Configuration, OpensWithTheKoreanTemplateAndLabels) {
    Platform_Headless().clear();
    Color_Output = true;
    Tuning_Row = 0;
    Platform_Script().push(Platform_Parse_UI_Script("close\n"));
    CDlgDetailSetting dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    std::map<int, std::u16string> texts;
    const Platform_Window* shown = nullptr;
    for (const Platform_Window& window : Platform_Headless().windows()) {
        if (window.template_id == IDD_DETAIL_SETTING)
            shown = &window;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text, u"용지 구성");
    for (const Platform_Window* control : Platform_Headless().children(shown->handle))
        texts[control->id] = control->text;
    EXPECT_EQ(texts[1047], u"검정");
    EXPECT_EQ(texts[1048], u"컬러");
    EXPECT_EQ(texts[1031], u"기본값으로 초기화");
    EXPECT_EQ(texts[IDOK], u"확인");
    EXPECT_EQ(texts[IDCANCEL], u"취소");
    Platform_Headless().clear();
}

} // namespace
