/*
 * Checks MessageBoxW against two back ends: the headless one, which records boxes and takes its
 * answers from a queue, and the terminal one, which prints to standard error. With no answer
 * queued, the box's default button decides. The chosen back end, the record and the queue are
 * shared by the whole process. The fixture therefore clears them around each test and selects
 * headless again afterwards, so that a leftover answer cannot reach another test.
 */
#include <win/ui_backend.h>
#include <windows.h>

#include <gtest/gtest.h>

namespace {

class Message_Box : public testing::Test {
protected:
    void SetUp() override { Platform_Headless().clear(); }
    void TearDown() override {
        Platform_Select_UI(Platform_UI_Kind::headless);
        Platform_Headless().clear();
    }
};

TEST_F(Message_Box, HeadlessRecordsEveryBoxShown) {
    auto owner = reinterpret_cast<HWND>(0x1234);
    MessageBoxW(owner, u"DLL not found: X.dll", u"Erreur", MB_OK | MB_ICONERROR);
    MessageBoxW(nullptr, u"second", nullptr, MB_YESNO);
    const auto& shown = Platform_Headless().message_boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].owner, owner);
    EXPECT_EQ(shown[0].text, u"DLL not found: X.dll");
    EXPECT_EQ(shown[0].caption, u"Erreur");
    EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
    EXPECT_EQ(shown[1].caption, u"Error"); // what Windows shows for no caption
    EXPECT_EQ(shown[1].owner, nullptr);
}

TEST_F(Message_Box, AnswersComeFromTheQueueInOrder) {
    // Answers have to be queued before the box is shown, since the headless call returns at once
    // and waits for nobody.
    Platform_Headless().push_message_box_answer(IDCANCEL);
    Platform_Headless().push_message_box_answer(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"1", u"c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBoxW(nullptr, u"2", u"c", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, u"3", u"c", MB_OK), IDOK); // queue empty
}

TEST_F(Message_Box, ClearForgetsRecordAndAnswers) {
    Platform_Headless().push_message_box_answer(IDCANCEL);
    MessageBoxW(nullptr, u"shown", u"c", MB_OK);
    // Queued after the only box, so it is still waiting when clear runs. The next box answering
    // IDYES rather than IDNO proves that it is gone.
    Platform_Headless().push_message_box_answer(IDNO);
    Platform_Headless().clear();
    EXPECT_TRUE(Platform_Headless().message_boxes().empty());
    EXPECT_EQ(MessageBoxW(nullptr, u"after", u"c", MB_YESNO), IDYES);
}

struct Default_Case {
    UINT type;
    int button;
};

TEST_F(Message_Box, UnansweredBoxTakesItsDefaultButton) {
    // The default flag counts positions within the box's own buttons: the third of Yes, No and
    // Cancel is Cancel, while Yes and No have no third.
    const Default_Case cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
    };
    for (const Default_Case& c : cases) {
        EXPECT_EQ(MessageBoxW(nullptr, u"t", u"c", c.type), c.button) << "type " << c.type;
        EXPECT_EQ(Platform_Default_Button(c.type), c.button);
    }
}

TEST_F(Message_Box, TerminalPrintsCaptionAndText) {
    Platform_Select_UI(Platform_UI_Kind::terminal);
    // Capturing must start before the box is shown. Fetching the captured text below also ends the
    // capture.
    testing::internal::CaptureStderr();
    const int answer = MessageBoxW(nullptr, u"Fichier illisible", u"Propriétés", MB_OKCANCEL);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Propriétés: Fichier illisible\n");
    EXPECT_EQ(answer, IDOK);
    // The box went to the terminal alone, so the headless record stays empty.
    EXPECT_TRUE(Platform_Headless().message_boxes().empty());
}

} // namespace
