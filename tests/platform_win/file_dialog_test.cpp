// The common file dialogs: what the back end is shown, the script's choice coming back with the
// default extension, and the dialog's own checks that send the user back to choose again.
#include <commdlg.h>
#include <win/text_conversion.h>
#include <win/ui_backend.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "temp_directory.h"

namespace {

// Gives each test a filled OPENFILENAMEW whose lpstrFile points at the fixture's own buffer. The
// back end's records and the script are shared by the whole process, so a test first queues its
// events with script(), then calls the dialog, then reads chosen() and the records.
class File_Dialog : public testing::Test {
protected:
    void SetUp() override {
        Platform_Headless().clear();
        ofn.lStructSize = sizeof ofn;
        // Names and patterns alternate, each ended by a null, and a further null ends the list;
        // the literal's own terminator supplies that last one.
        ofn.lpstrFilter = u"Texts (*.txt)\0*.txt\0All\0*.*\0";
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = MAX_PATH;
        ofn.lpstrDefExt = u"txt";
    }
    void TearDown() override {
        // A test may have changed the selected back end, so headless is put back before its
        // records are emptied.
        Platform_Select_UI(Platform_UI_Kind::headless);
        Platform_Headless().clear();
    }
    static void script(const std::string& text) {
        Platform_Script().push(Platform_Parse_UI_Script(text));
    }
    std::string chosen() const { return win_text::utf16_to_utf8(buffer); }

    Temp_Directory directory;
    // Serves both ways: the dialog shows this text as the file name at first, and a successful
    // call overwrites it with the chosen path.
    WCHAR buffer[MAX_PATH] = u"*.txt";
    OPENFILENAMEW ofn{};
};

TEST_F(File_Dialog, TheChoiceComesBackWithTheDefaultExtensionAndItsOffsets) {
    ofn.lpstrTitle = u"Choisir";
    ofn.lpstrInitialDir = u"c:\\";
    script("file " + directory.path("notes") + "\n");
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(chosen(), directory.path("notes.txt"));
    // The offset is the index of the file name within the path: 7 in /tmp/d/notes.txt. It counts
    // UTF-16 units while size() counts bytes, which agree as long as the directory's path is plain
    // ASCII.
    EXPECT_EQ(ofn.nFileOffset, directory.path("").size());
    // The extension offset points just past the dot.
    EXPECT_EQ(buffer[ofn.nFileExtension], u't');

    const auto& shown = Platform_Headless().file_dialogs();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].save);
    EXPECT_EQ(shown[0].title, u"Choisir");
    EXPECT_EQ(shown[0].initial_folder, u"c:\\");
    // The record holds what the buffer contained when the dialog opened, not the path written to
    // it afterwards.
    EXPECT_EQ(shown[0].file_name, u"*.txt");
    EXPECT_EQ(shown[0].filter,
              (std::vector<std::u16string>{u"Texts (*.txt)", u"*.txt", u"All", u"*.*"}));
}

// Windows hands back the full path, whatever form the user typed: a bare or relative name is in
// the dialog's folder, and ".", ".." and doubled separators are gone.
TEST_F(File_Dialog, TheChoiceComesBackAsItsFullPath) {
    // The folder has to exist for the forms that go into sub and back out. The file notes.txt
    // itself is never created, which is accepted because Flags asks for no existing file.
    std::filesystem::create_directory(directory.path("sub"));
    // The structure keeps only a pointer, so this string must live until the last call of the
    // loop.
    const std::u16string folder = win_text::utf8_to_utf16(directory.path(""));
    ofn.lpstrInitialDir = folder.c_str();
    const std::string typed[] = {"notes.txt", "sub/../notes.txt", directory.path("./notes.txt"),
                                 directory.path("") + "/notes.txt",
                                 directory.path("sub\\..\\.\\notes.txt")};
    // From the second round on, the buffer starts with the full path left by the round before.
    for (const std::string& form : typed) {
        SCOPED_TRACE(form);
        script("file " + form + "\n");
        ASSERT_TRUE(GetOpenFileNameW(&ofn));
        EXPECT_EQ(chosen(), directory.path("notes.txt"));
        EXPECT_EQ(ofn.nFileOffset, directory.path("").size());
    }
}

TEST_F(File_Dialog, ACancelOrNoChoiceReturnsFalseWithoutAnError) {
    // The second script is empty, so the dialog finds no event at all. An extended error of 0 is
    // how a caller tells a cancel from a failure, and the buffer must keep its old text.
    for (const char* events : {"file cancel\n", ""}) {
        script(events);
        EXPECT_FALSE(GetOpenFileNameW(&ofn));
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        EXPECT_EQ(std::u16string(buffer), u"*.txt");
    }
}

TEST_F(File_Dialog, AMissingFileOrAFolderIsRefusedAndTheUserChoosesAgain) {
    ofn.Flags = OFN_FILEMUSTEXIST;
    const std::string existing = directory.write("here.txt", {'x'});
    // Three choices for a single call: a missing file, a folder and a real file. The first two
    // each bring a message box and a new dialog, hence two boxes and three dialogs; the boxes need
    // no answer in the script.
    script("file " + directory.path("gone.txt") + "\nfile " + directory.path("") + "\nfile " +
           existing + "\n");
    ASSERT_TRUE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(chosen(), existing);
    const auto& boxes = Platform_Headless().message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"gone.txt\nFile not found.\nCheck the file name and try again.");
    EXPECT_EQ(Platform_Headless().file_dialogs().size(), 3u);
}

TEST_F(File_Dialog, ReplacingAnExistingFileNeedsAYes) {
    ofn.Flags = OFN_OVERWRITEPROMPT;
    const std::string existing = directory.write("old.txt", {'x'});
    // The NO leads back to the dialog, which takes the next file event; only the YES lets the call
    // return.
    script("file " + existing + "\nanswer NO\nfile " + existing + "\nanswer YES\n");
    ASSERT_TRUE(GetSaveFileNameW(&ofn));
    EXPECT_EQ(chosen(), existing);
    const auto& boxes = Platform_Headless().message_boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, u"old.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
}

TEST_F(File_Dialog, APathLongerThanTheBufferIsRefusedWithTheSizeNeeded) {
    ofn.nMaxFile = 8;
    script("file /a/much/longer/path.txt\n");
    EXPECT_FALSE(GetOpenFileNameW(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // The path has 23 characters, so the first unit of the buffer receives 24, which counts the
    // terminating null. The caller can allocate that much and call again.
    EXPECT_EQ(buffer[0], std::u16string_view(u"/a/much/longer/path.txt").size() + 1);
}

TEST_F(File_Dialog, TheTerminalShowsTheDialogAsALine) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // Used directly, without selecting it for the process, so what it prints goes to the temporary
    // file.
    Platform_Terminal_UI terminal(out, Platform_Progress_Lines::none);
    Platform_File_Dialog dialog;
    dialog.title = u"Sélectionner un dossier";
    dialog.initial_folder = u"c:\\";
    dialog.file_name = u"orvanLW80R62K.px_";
    dialog.filter = {u"Définitions avancées (orvanLW80R62K.px_)", u"*.px_"};
    script("file /x/y.px_\n");
    std::u16string path;
    EXPECT_TRUE(terminal.file_dialog(dialog, path));
    EXPECT_EQ(path, u"/x/y.px_");
    // Besides going back to the start, this is the positioning that C requires between writing a
    // stream and reading it.
    std::rewind(out);
    char line[256] = {};
    ASSERT_TRUE(std::fgets(line, sizeof line, out));
    // The line is the title, then the folder joined with the file name, then the filter's label in
    // brackets; the pattern is left out.
    EXPECT_STREQ(line, "Sélectionner un dossier: c:\\orvanLW80R62K.px_ (Définitions avancées "
                       "(orvanLW80R62K.px_))\n");
    std::fclose(out);
}

} // namespace
