// The Korean build's message about an invalid settings file, from its own resource module.
#include "settings/settings_file.h"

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
