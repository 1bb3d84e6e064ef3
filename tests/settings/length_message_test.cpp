// The paper configuration's length check speaks the dialog's language: a density of four
// characters (a settings file's values are not bounded) keeps the dialog open with the framework's
// length message in the build's language, under the custom properties' title.
#include "custom_dialog_fixture.h"

namespace {

// Each build's test has a name of its own: tests of one name share their settings in CTest.
#ifdef ORVAN_TEST_KOREAN
#define LENGTH_MESSAGE Korean_Length_Message
constexpr char16_t Length_Text[] = u"3자 이하로 입력하십시오.";
constexpr char16_t Title[] = u"ORVAN 사용자 정의";
#else
#define LENGTH_MESSAGE Length_Message
constexpr char16_t Length_Text[] = u"Entrez au plus 3 caractères.";
constexpr char16_t Title[] = u"Propriétés personnalisées ORVAN";
#endif

class LENGTH_MESSAGE : public Custom_Dialog_Test {};

TEST_F(LENGTH_MESSAGE, IsInTheDialogsLanguage) {
    configure({.items = {{u"InkDensity_Speed", -100}}});
    EXPECT_FALSE(run("click 1032\nclick 1\nclick 2\nclick 2\n"));
    ASSERT_EQ(message_boxes().size(), 1u);
    EXPECT_EQ(message_boxes()[0].text, Length_Text);
    EXPECT_EQ(message_boxes()[0].caption, Title);
    EXPECT_EQ(message_boxes()[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

} // namespace
