// The print spooler over the printers file, and initialisation-file values.
#include <windows.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include <win/text_conversion.h>

#include "bounded_call.h"
#include "temp_directory.h"

namespace {

// The tests write printers files and an initialisation file into temporary folders and read them
// back through the Windows calls a program would use. For the spooler, a fixture names the
// printers file in a process-wide setting, the calls list or open its printers, and a file that
// cannot be used shows up as an error code and a problem text. Calls that fill a buffer are made
// twice, first to learn the size and then with exactly that many bytes. Reads that could hang on a
// FIFO run under a time limit. This helper turns a string into the bytes that the folder's write
// takes, so that invalid UTF-8 can be written too.
std::vector<unsigned char> text(const std::string& content) {
    return std::vector<unsigned char>(content.begin(), content.end());
}

class Spooler : public ::testing::Test {
protected:
    // The setting belongs to the process, not to the fixture, so it is cleared for the next test.
    // This runs before the members are destroyed, while the folder still exists.
    void TearDown() override { Platform_Set_Printers_File(nullptr); }

    // Writes under the same name each time, so a second install in one test replaces the content
    // at an unchanged path. The spooler has to notice the new content, which the loop over
    // malformed files relies on.
    void install(const std::string& content) {
        const std::string file = folder.write("printers.txt", text(content));
        Platform_Set_Printers_File(win_text::utf8_to_utf16(file).c_str());
    }

    Temp_Directory folder;
};

// The two rows differ on purpose: one has blanks around its separators, the other has none there
// but blanks at both ends, a carriage return and a two-byte UTF-8 letter. The comment and the
// blank line are no printers, so the count is 2.
constexpr char Two_Printers[] =
    "# name | driver name | port name | driver file | data file\n"
    "\n"
    "Bureau | ORVAN LW80R62K | IP_10.0.0.1 | \\drv\\ORVLW80.DLL | \\drv\\ORVLW80.INI\n"
    "  Traceur \xC3\x89tage|ORVAN LW80R62K|IP_10.0.0.2|\\drv\\B.DLL|\\drv\\B.INI  \r\n";

TEST_F(Spooler, ListsThePrintersOfTheFileAfterASizeQuery) {
    install(Two_Printers);
    DWORD needed = 0;
    // Starts at a wrong value to show that the failing call sets it to 0.
    DWORD count = 9;
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(count, 0u);
    // The size must exceed the two structures because the texts they point to follow in the same
    // buffer.
    ASSERT_GT(needed, 2 * sizeof(PRINTER_INFO_2W));
    // Exactly the size needed holds everything: the texts lie inside it.
    std::vector<BYTE> exact(needed);
    ASSERT_TRUE(
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, exact.data(), needed, &needed, &count));
    // Stops the test here if a printer is missing, since the lines below read both entries.
    ASSERT_EQ(count, 2u);
    const auto* printers = reinterpret_cast<const PRINTER_INFO_2W*>(exact.data());
    EXPECT_EQ(std::u16string(printers[0].pPrinterName), u"Bureau");
    EXPECT_EQ(std::u16string(printers[0].pPortName), u"IP_10.0.0.1");
    // Neither the leading blanks nor those around the separators belong to a field.
    EXPECT_EQ(std::u16string(printers[1].pPrinterName), u"Traceur \u00C9tage");
    EXPECT_EQ(std::u16string(printers[1].pDriverName), u"ORVAN LW80R62K");
    // One byte too few is refused as a whole; the call does not settle for the printers that would
    // fit.
    EXPECT_FALSE(
        EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, exact.data(), needed - 1, &needed, &count));
}

TEST_F(Spooler, HasNoPrintersWithoutAFile) {
    DWORD needed = 5;
    DWORD count = 5;
    // Having no printers file is no error: the call succeeds with a null buffer because nothing
    // needs storing. A file that is named but missing fails instead, as the test of malformed
    // files shows.
    EXPECT_TRUE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(needed, 0u);
    EXPECT_EQ(count, 0u);
}

// Whether the spooler refuses the printers file with the error and names the file and the
// problem.
void expect_refused(const std::string& file, DWORD error, const std::u16string& problem) {
    DWORD needed = 0;
    DWORD count = 0;
    // A good file with printers would fail this size query as well, with
    // ERROR_INSUFFICIENT_BUFFER, so the error code and the problem text are what tell a refused
    // file apart.
    EXPECT_FALSE(EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count));
    EXPECT_EQ(GetLastError(), error);
    EXPECT_EQ(Platform_Printers_File_Problem(), win_text::utf8_to_utf16(file) + u": " + problem);
}

TEST_F(Spooler, RefusesAMalformedOrMissingFileAndSaysWhereIsReported) {
    const struct {
        std::string content;
        std::u16string problem;
    } cases[] = {
        {"Bureau | ORVAN LW80R62K | IP_10.0.0.1 | \\drv\\A.DLL\n",
         u"line 1: 4 fields, where a printer has 5 separated by '|'"},
        {"# printers\n\nBureau | ORVAN | IP | \\A.DLL | \\A.INI | extra\n",
         u"line 3: 6 fields, where a printer has 5 separated by '|'"},
        {"Bureau |  | IP | \\A.DLL | \\A.INI\n", u"line 1: field 2 is empty"},
        {"Bureau | ORVAN | IP | \\A.DLL | \\A.INI\nBureau | \xFF | IP | \\A.DLL | \\A.INI\n",
         u"line 2: field 2 is not UTF-8 text"}};
    for (const auto& c : cases) {
        // Adds the file's content to a failure message, since the cases share the same checks.
        SCOPED_TRACE(c.content);
        install(c.content);
        expect_refused(folder.path("printers.txt"), ERROR_INVALID_DATA, c.problem);
    }
    Platform_Set_Printers_File(win_text::utf8_to_utf16(folder.path("none.txt")).c_str());
    expect_refused(folder.path("none.txt"), ERROR_FILE_NOT_FOUND, u"there is no such file");
    install(Two_Printers);
    DWORD needed = 0;
    DWORD count = 0;
    // The result is left unchecked because this query fails for want of a buffer; it is made only
    // so that the spooler reads the good file and drops the old problem.
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    EXPECT_EQ(Platform_Printers_File_Problem(), u"") << "a problem outlived its file";
}

// A device, a folder or a FIFO as printers file is no list of printers; a FIFO without a writer
// would hold the spooler call for ever, so it runs in a child that is ended after a while.
TEST_F(Spooler, RefusesWhatIsNoRegularFileAndSaysWhatItIs) {
    // Names a path as it is, where install would first write a regular file.
    const auto set = [](const std::string& path) {
        Platform_Set_Printers_File(win_text::utf8_to_utf16(path).c_str());
    };
    set("/dev/null");
    expect_refused("/dev/null", ERROR_ACCESS_DENIED, u"the path names no regular file");
    set(folder.path(""));
    // The temporary folder itself is the path here, and it gets a text of its own, different from
    // the one for a device.
    expect_refused(folder.path(""), ERROR_ACCESS_DENIED, u"the path names a folder, not a file");
    const std::string fifo = folder.path("printers.fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    set(fifo);
    // A failed expectation inside the child would not reach this process, so the conditions are
    // joined into one result. Their order matters: the error code and the problem are read after
    // the call that sets them.
    EXPECT_TRUE(returns_true_within(
        [&fifo] {
            DWORD needed = 0;
            DWORD count = 0;
            return !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count) &&
                   GetLastError() == ERROR_ACCESS_DENIED &&
                   Platform_Printers_File_Problem() ==
                       win_text::utf8_to_utf16(fifo) + u": the path names a FIFO, not a file";
        },
        10));
}

// A driver's data file that is a FIFO gives the default, as a missing one does, at once.
TEST(Profile_Of_No_Regular_File, IsTheDefault) {
    Temp_Directory folder;
    const std::string fifo = folder.path("driver.ini");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(returns_true_within(
        [&fifo] {
            WCHAR value[16] = {};
            // The default "none" can come back only if the call gives up on the FIFO; waiting for
            // a writer would run into the time limit.
            GetPrivateProfileStringW(u"PrinterDriverData", u"ZLAPIB6Namex86", u"none", value, 16,
                                     win_text::utf8_to_utf16(fifo).c_str());
            return std::u16string(value) == u"none";
        },
        10));
}

// Paths written with '/' come out as Windows writes them, so the driver finds the driver file's
// folder.
TEST_F(Spooler, HandsDriverPathsOutWithBackslashes) {
    install("Bureau | ORVAN LW80R62K | IP_10.0.0.1 | build/app14/drv/ORVLW80.DLL | /etc/o/X.INI\n");
    std::u16string name = u"Bureau";
    HANDLE printer = nullptr;
    // OpenPrinterW takes a pointer to writable text, so the name is kept in a string of its own
    // and not passed as a literal.
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    DWORD needed = 0;
    // Serves only to learn the size; a call that wrote no size would leave an empty buffer and
    // fail the check below.
    GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed);
    std::vector<BYTE> info(needed);
    ASSERT_TRUE(GetPrinterDriverW(printer, nullptr, 2, info.data(), needed, &needed));
    const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(info.data());
    // Only the separators change: a relative path stays relative, and the data file's path gets no
    // drive letter.
    EXPECT_EQ(std::u16string(driver->pDriverPath), u"build\\app14\\drv\\ORVLW80.DLL");
    EXPECT_EQ(std::u16string(driver->pDataFile), u"\\etc\\o\\X.INI");
    EXPECT_TRUE(ClosePrinter(printer));
}

TEST_F(Spooler, OpensAPrinterByNameAndReadsItsDriver) {
    install(Two_Printers);
    std::u16string name = u"Traceur \u00C9tage";
    HANDLE printer = nullptr;
    // The second printer is opened, so a lookup that took the first row would show in the paths
    // below.
    ASSERT_TRUE(OpenPrinterW(name.data(), &printer, nullptr));
    DWORD needed = 0;
    EXPECT_FALSE(GetPrinterDriverW(printer, nullptr, 2, nullptr, 0, &needed));
    // As with the list of printers, the size asked for covers the structure and the texts it
    // points to.
    std::vector<BYTE> exact(needed);
    ASSERT_TRUE(GetPrinterDriverW(printer, nullptr, 2, exact.data(), needed, &needed));
    const auto* driver = reinterpret_cast<const DRIVER_INFO_2W*>(exact.data());
    EXPECT_EQ(std::u16string(driver->pDriverPath), u"\\drv\\B.DLL");
    EXPECT_EQ(std::u16string(driver->pDataFile), u"\\drv\\B.INI");
    EXPECT_TRUE(ClosePrinter(printer));
    // A closed handle is refused.
    EXPECT_FALSE(GetPrinterDriverW(printer, nullptr, 2, exact.data(), needed, &needed));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // Closing twice fails too, so the handle is no longer known after the first ClosePrinter.
    EXPECT_FALSE(ClosePrinter(printer));

    // Printer names are matched with regard to case: the file has "Bureau", so "bureau" is
    // unknown. Sections and keys of initialisation files are matched without it.
    std::u16string other = u"bureau";
    EXPECT_FALSE(OpenPrinterW(other.data(), &printer, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PRINTER_NAME));
}

class Profile : public ::testing::Test {
protected:
    // Reads one value through a buffer of the given size, which must be at least 1 to hold the
    // terminator. The path is taken from the member at each call, so a test can switch files in
    // between.
    std::u16string value(const char16_t* section, const char16_t* key, DWORD size = 64) {
        const std::u16string path = win_text::utf8_to_utf16(file);
        // Filled with a visible character, so that an end of text found in the buffer was written
        // by the call and was not there before.
        std::vector<WCHAR> buffer(size, u'#');
        const DWORD copied =
            GetPrivateProfileStringW(section, key, u"absent", buffer.data(), size, path.c_str());
        // The count returned leaves out the terminator, even when the value was cut.
        EXPECT_EQ(copied, std::u16string(buffer.data()).size());
        return buffer.data();
    }

    Temp_Directory folder;
    // Initialised from folder, which must therefore be declared before it. The same key stands in
    // [Other] first, so a search that ignored sections would find OTHER.DLL. The other section
    // varies case, blanks and line ends, and the last line holds an equals sign though it is a
    // comment.
    std::string file = folder.write("driver.ini", text("; the driver's data\n"
                                                       "[Other]\n"
                                                       "ZLAPIB6Namex86=OTHER.DLL\n"
                                                       "  [ printerdriverdata ]  \r\n"
                                                       "  zlapib6namex86 =  ORVBIDI6.DLL  \r\n"
                                                       "Quoted = \" two words \"\n"
                                                       "Empty=\n"
                                                       "# a comment = no value\n"));
};

TEST_F(Profile, FindsTheValueOfTheSectionWithoutRegardToCase) {
    EXPECT_EQ(value(u"PrinterDriverData", u"ZLAPIB6Namex86"), u"ORVBIDI6.DLL");
    EXPECT_EQ(value(u"Other", u"ZLAPIB6Namex86"), u"OTHER.DLL");
    // The quotes are removed but the blanks inside them stay, unlike the blanks around an unquoted
    // value.
    EXPECT_EQ(value(u"PrinterDriverData", u"Quoted"), u" two words ");
    // A key with nothing after the equals sign counts as present, so the result is empty and not
    // the default.
    EXPECT_EQ(value(u"PrinterDriverData", u"Empty"), u"");
}

TEST_F(Profile, GivesTheDefaultForWhatIsMissing) {
    EXPECT_EQ(value(u"PrinterDriverData", u"Missing"), u"absent");
    EXPECT_EQ(value(u"Missing", u"ZLAPIB6Namex86"), u"absent");
    EXPECT_EQ(value(u"PrinterDriverData", u"# a comment"), u"absent");
    // A missing file is treated like a missing key: the caller gets the default.
    file = folder.path("none.ini");
    EXPECT_EQ(value(u"PrinterDriverData", u"ZLAPIB6Namex86"), u"absent");
}

TEST_F(Profile, CutsTheValueToTheBuffer) {
    // Five characters of room hold four of the value and the terminator, so ORVBIDI6.DLL is cut to
    // ORVB. With room for one, only the terminator fits and the count is 0.
    EXPECT_EQ(value(u"PrinterDriverData", u"ZLAPIB6Namex86", 5), u"ORVB");
    EXPECT_EQ(value(u"PrinterDriverData", u"ZLAPIB6Namex86", 1), u"");
}

} // namespace
