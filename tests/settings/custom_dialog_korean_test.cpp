// The Korean custom properties dialog: its texts exactly (trailing spaces included), its help
// file, and its picture.
#include "custom_dialog_fixture.h"
#include "dialog_picture_check.h"

#include <heidi/hcreg.h>

namespace {

using Texts = std::vector<std::u16string>;

class Korean_Dialog : public Custom_Dialog_Test {};

TEST_F(Korean_Dialog, ShowsTheKoreanTexts) {
    configure({});
    // 1003 asks for help and 2 cancels. The result is not checked: the texts are read from the
    // record, which remains after the dialog has closed.
    run("click 1003\nclick 2\n");
    EXPECT_EQ(dialog().text, u"ORVAN 사용자 정의");
    EXPECT_EQ(control(1031).text, u"품질 선택 - 고속");
    EXPECT_EQ(control(1001).text, u"컬러 변환 적용 ");
    EXPECT_EQ(control(1).text, u"확인");
    EXPECT_EQ(entries(1011), (Texts{u"ORVAN 표준 (sRGB)", u"도표와 그래프"}));
    EXPECT_EQ(entries(1008), (Texts{u"백색 ", u"적색 ", u"노랑 ", u"녹색 ", u"청록", u"청색 ",
                                    u"진홍", u"검정", u"다른 컬러"}));
    // The default setup has 256 colours, so the full colour media list is expected.
    EXPECT_EQ(entries(1002).size(), 12u);
    ASSERT_EQ(Host_Help_Requests().size(), 1u);
    EXPECT_EQ(Host_Help_Requests()[0].file, u"drv_orvan_LW80R62K_ko.chm");
}

TEST_F(Korean_Dialog, QualityModeAndMonochromeTexts) {
    // Two colours select the monochrome lists and 600 dpi the quality mode. The media stays at
    // entry 0, for which there is a correction list.
    configure({.colours = 2, .dpi_x = 600.0f});
    run("click 2\n");
    EXPECT_EQ(control(1031).text, u"품질 선택 - 고품질 ");
    EXPECT_EQ(entries(1011), (Texts{u"GIS", u"표준"}));
}

TEST_F(Korean_Dialog, PictureShowsTheTickThePickedSwatchAndTheGreyedLists) {
    configure({});
    // The picture goes into the test's own settings folder, so no other test can leave a file
    // there to be mistaken for it.
    const std::string path = (folder / "dialog.png").string();
    run(dialog_picture_script(path));
    expect_dialog_picture(path, 323, 246);
}

} // namespace
