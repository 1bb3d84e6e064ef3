// The Korean build's texts: the status window's template texts from its resource module, its
// caption and label, and the render module's messages, trailing spaces included.
#include <gtest/gtest.h>

#include "module/language_texts.h"
#include "spool_status_window.h"

namespace {

// Gives these tests a suite name of their own; the clean-up around each one comes from the shared
// fixture.
class Korean_Spool_Status : public Spool_Status_Test {};

TEST_F(Korean_Spool_Status, TemplatesCarryTheKoreanTexts) {
    spool_status_open(Spool_Status_To_Printer, 2, 10);
    EXPECT_EQ(label(Spool_Status_Copies_Label), u"복사 매수 ");
    EXPECT_EQ(label(Spool_Status_Page_Label), u"현재 페이지 ");
}

TEST_F(Korean_Spool_Status, ThreeCopiesShowTheCountInTheCaption) {
    spool_status_open(Spool_Status_To_File, 3, 10);
    // The caption puts the count and the copies label in brackets, and the label's trailing space
    // stays, hence the gap before the closing bracket.
    EXPECT_EQ(status_window().text, u"인쇄 스풀 상태 (3 복사 매수 )");
    EXPECT_EQ(progress_bars().size(), 2u);
}

// With one copy there is no count to show, so the first label takes the page text and the second
// is left empty.
TEST_F(Korean_Spool_Status, OneCopyPutsThePageLabelOverTheBar) {
    spool_status_open(Spool_Status_Not_Sent, 1, 10);
    EXPECT_EQ(status_window().text, u"인쇄 스풀 상태");
    EXPECT_EQ(label(Spool_Status_Copies_Label), u"현재 페이지 ");
    EXPECT_EQ(label(Spool_Status_Page_Label), u"");
}

struct Message_Case {
    LONG code;
    const char16_t* text;
};

TEST(Korean_Module_Error_Message, EveryResultHasItsText) {
    // The comparison is exact, so trailing and doubled spaces count. The codes -3 and 1 share the
    // general text.
    const Message_Case cases[] = {
        {-2, u"API 호출 순서 위배 "},
        {-4, u"메모리에 쓰는 도중 오류가 발생 하였습니다."},
        {-5, u"핸들 사용이 올바르지 않습니다."},
        {-10, u"알 수 없는 오류가 발생 하였습니다."},
        {-15, u"스풀러  오류 "},
        {-3, u"기타 오류 "},
        {1, u"기타 오류 "},
    };
    for (const Message_Case& c : cases)
        EXPECT_EQ(module_error_text(c.code), c.text) << "result " << c.code;
}

TEST(Korean_Texts, NameTheMissingRenderModule) {
    // The %s is still in place because the unformatted template is compared.
    EXPECT_EQ(std::u16string(Build_Texts.module_missing_text), u"%s 파일이 설치되지 않았습니다.");
    EXPECT_EQ(std::u16string(Build_Texts.module_missing_caption), u"심각한 AutoCAD 오류입니다.");
}

} // namespace
