/*
 * Runs one spoiled call for each row of Error_Cases and checks both the result code and the
 * message printed on stderr. The helpers bring the session to the state a call needs, apply the
 * spoiling function and return the result of the call under test. The fixture supplies a new
 * session and good records for every case, so a change made by one row does not reach the next.
 * Two further tests check what a refusal leaves behind: a zeroed handle after a failed init_job,
 * and a page that still accepts the right band.
 */
#include "maker_fixture.h"

#include <functional>

namespace {

// In the cases below, Call_Order answers calls made in the wrong state and bands that start at the
// wrong row, Handle an unknown handle or a missing address for it, Unidentified bad records and
// arguments, and Spooler an output callback that answers 0.
constexpr std::int32_t Call_Order = -2;
constexpr std::int32_t Handle = -5;
constexpr std::int32_t Unidentified = -10;
constexpr std::int32_t Spooler = -15;

// A case spoils one thing of an otherwise good page and gives the result of the call that must
// refuse it; the calls before it must succeed.
struct Error_Case {
    const char* name;
    // Receives a session on which no job has been started, so each function makes the earlier
    // calls it needs itself.
    std::function<std::int32_t(Session&)> run;
    std::int32_t expected;
    // What the module prints on stderr about the refusal: the call and the check, with its values.
    const char* says;
};

std::int32_t init_job_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    spoil(s.records);
    return s.init_job();
}

// The records are spoiled only after init_job has succeeded on them, so the refusal can come from
// init_page alone. EXPECT is used because ASSERT needs a function that returns void.
std::int32_t init_page_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    EXPECT_EQ(s.init_job(), 0);
    spoil(s.records);
    return s.init_page();
}

// Starts from a good band of rows 0 to 63 and lets spoil change its arguments. Messages show
// rectangles as left, top, right and bottom, with the last two exclusive: Band_Call(0, 64) appears
// as {0, 0, 90, 64}.
std::int32_t band_after(Session& s, const std::function<void(Band_Call&)>& spoil) {
    s.open();
    Band_Call call(0, 64);
    spoil(call);
    return s.band(call);
}

// Passes page_end straight to the module, so the record arrives just as spoil left it.
std::int32_t terminate_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    s.open();
    spoil(s.records);
    return s.module.terminate_page_ex(s.handle, s.records.page_end.data());
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The message is searched for as a part of the output, so a row can stop before a value that
// varies, such as a handle or a path.
const Error_Case Error_Cases[] = {
    // Records of InitJob.
    {"JobSettingsHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put16(0, 8); });
     },
     Unidentified, "InitJob refused: Job_Settings offset 0 Header is 8, expected 9"},
    {"JobSettingsInkMask",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put16(92, 0); });
     },
     Unidentified, "InitJob refused: Job_Settings offset 92 InkMask is 0, expected 65535"},
    {"JobSettingsReservedFieldSet",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(64, 318); });
     },
     Unidentified, "InitJob refused: Job_Settings offset 64 Reserved is 318, expected 0"},
    {"ColorAdjustHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.color_adjust.put16(0, 9); });
     },
     Unidentified, "InitJob refused: Color_Adjust_Settings offset 0 Header is 9, expected 8"},
    {"ColorAdjustUnalignedFieldSet",
     [](Session& s) {
         // Offset 46 is not a multiple of four, which put32 can still write because it copies
         // bytes. The constructor leaves the four bytes from there at zero.
         return init_job_after(s, [](Job_Records& r) { r.color_adjust.put32(46, 1); });
     },
     Unidentified, "InitJob refused: Color_Adjust_Settings offset 46 Reserved is 1, expected 0"},
    {"JobIdentityHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put16(0, 5); });
     },
     Unidentified, "InitJob refused: Job_Identity offset 0 Header is 5, expected 6"},
    {"TextLongerThanItsLength",
     [](Session& s) {
         // Offset 24 holds the length of the text at 20. "plan (rev 2).dwg" has 16 bytes, so after
         // the 4 claimed bytes comes a space where the terminator should be.
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put32(24, 4); });
     },
     Unidentified,
     "InitJob refused: Job_Identity offset 20 DocumentName holds no UTF-8 text of 4 bytes ending "
     "in its terminator within 264 bytes"},
    {"TextLengthBeyondItsStorage",
     [](Session& s) {
         // A text of 264 bytes would fill the storage and leave no room for its terminator; 263 is
         // the longest that fits.
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put32(16, 264); });
     },
     Unidentified,
     "InitJob refused: Job_Identity offset 12 UserName holds no UTF-8 text of 264 bytes ending in "
     "its terminator within 264 bytes"},
    {"TextCutInsideACharacter",
     [](Session& s) { return init_job_after(s, [](Job_Records& r) { r.set_text(12, "Zo\xC3"); }); },
     Unidentified,
     "InitJob refused: Job_Identity offset 12 UserName holds no UTF-8 text of 3 bytes ending in "
     "its terminator within 264 bytes"},
    {"NoColorAdjustSettings",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(116, 0); });
     },
     Unidentified,
     "InitJob refused: Job_Settings offset 116 ColorAdjustSettings is null, expected an address"},
    {"NoJobSettings",
     [](Session& s) {
         return s.module.init_job(&s.handle, nullptr, s.records.module_paths.data());
     },
     Unidentified, "InitJob refused: Job_Settings is null, expected an address"},
    {"ModulePathsCount",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.module_paths.put32(12, 2); });
     },
     Unidentified, "InitJob refused: Module_Paths offset 12 ScreenModuleCount is 2, expected 1"},
    {"PathListNotEnded",
     [](Session& s) {
         // Puts a path where the closing null belongs, while the count at offset 12 still says 1.
         return init_job_after(s, [](Job_Records& r) { r.third_list[1] = r.paths[1].c_str(); });
     },
     Unidentified,
     "InitJob refused: Module_Paths offset 8 ScreenModulePaths is no list of one path and a null"},
    {"MissingCompanion",
     [](Session& s) {
         // Names a file one digit away from the K_VTF208.DLL that the constructor sets. The
         // expected message stops before the path, which depends on the driver folder.
         return init_job_after(s, [](Job_Records& r) { r.set_path(4, "K_VTF209.DLL"); });
     },
     Unidentified, "InitJob refused: no module file"},
    {"MissingThirdCompanion",
     [](Session& s) {
         // The third path has a wording of its own, "file or folder", where the first two must be
         // files. An empty name, as in the next case, leaves the driver folder itself as the path.
         return init_job_after(s, [](Job_Records& r) { r.set_third_path("K_VSN72X.DLL"); });
     },
     Unidentified, "InitJob refused: no module file or folder"},
    {"CompanionIsAFolder",
     [](Session& s) { return init_job_after(s, [](Job_Records& r) { r.set_path(0, ""); }); },
     Unidentified, "InitJob refused: no module file"},
    {"NoResolution",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(16, 0); });
     },
     Unidentified,
     "InitJob refused: Job_Settings VerticalResolution 0 outside 1 to 9600 dots per inch"},
    {"PrintableWiderThanPaper",
     [](Session& s) {
         // One dot more than the paper's width of 100, so the case sits right at the limit.
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(36, 101); });
     },
     Unidentified,
     "InitJob refused: Job_Settings PrintableWidth 101 outside 1 to the PaperWidth of 100 dots"},
    {"MarginPushesPrintableAreaOffPaper",
     [](Session& s) {
         // The paper leaves 200 - 170 = 30 dots for the margin, so 31 is the first value refused.
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(56, 31); });
     },
     Unidentified,
     "InitJob refused: Job_Settings Margin 31 outside 0 to 30 dots, what the PaperLength of 200 "
     "dots leaves below the PrintableLength of 170 dots"},
    {"NoHandleAddress",
     [](Session& s) {
         return s.module.init_job(nullptr, s.records.job_settings.data(),
                                  s.records.module_paths.data());
     },
     Handle, "InitJob refused: no address to write the job handle to"},
    {"CallbackRefusesOutput",
     [](Session& s) {
         // The answer is shared by all tests of the program; SetUp puts it back to 1 before the
         // next test of this fixture.
         Callback_Answer = 0;
         return s.init_job();
     },
     Spooler, "InitJob refused: the output callback answered 0 to "},
    // Records of InitPage and TerminatePageEx.
    {"PageSettingsHeader",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put16(0, 4); });
     },
     Unidentified, "InitPage refused: Page_Settings offset 0 Header is 4, expected 3"},
    {"PageSettingsToneLevels",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put32(12, 8); });
     },
     Unidentified, "InitPage refused: Page_Settings offset 12 ToneLevels is 8, expected 16"},
    {"PageSettingsReservedFieldSet",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put32(64, 1); });
     },
     Unidentified, "InitPage refused: Page_Settings offset 64 Reserved is 1, expected 0"},
    {"PageEndHeader",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put16(0, 2); }); },
     Unidentified, "TerminatePageEx refused: Page_End offset 0 Header is 2, expected 1"},
    {"PageEndReservedBytesSet",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put16(2, 1); }); },
     Unidentified, "TerminatePageEx refused: Page_End offset 2 Reserved is 1, expected 0"},
    {"PageEndAbandonedNeitherZeroNorOne",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put32(4, 2); }); },
     Unidentified, "TerminatePageEx refused: Page_End offset 4 Abandoned is 2, expected 0 or 1"},
    // Call order.
    {"InitPageTwice",
     [](Session& s) {
         // open already leaves the page open, so the call below is the second init_page.
         s.open();
         return s.init_page();
     },
     Call_Order,
     "InitPage refused: called out of order: the job has its page open; this call needs a job that "
     "has no page yet"},
    {"BandBeforeInitPage",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.band(0, 64);
     },
     Call_Order,
     "BandOut refused: called out of order: the job has no page yet; this call needs a job that "
     "has its page open"},
    {"BandAfterTerminatePageEx",
     [](Session& s) {
         s.open();
         // The handle outlives the page: a band sent now is answered with Call_Order, whereas
         // after destroy the answer is Handle.
         EXPECT_EQ(s.terminate_page(), 0);
         return s.band(0, 64);
     },
     Call_Order,
     "BandOut refused: called out of order: the job has ended its page; this call needs a job that "
     "has its page open"},
    {"TerminatePageExBeforeInitPage",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.terminate_page();
     },
     Call_Order,
     "TerminatePageEx refused: called out of order: the job has no page yet; this call needs a job "
     "that has its page open"},
    {"TerminatePageExTwice",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.terminate_page(), 0);
         return s.terminate_page();
     },
     Call_Order,
     "TerminatePageEx refused: called out of order: the job has ended its page; this call needs a "
     "job that has its page open"},
    {"FirstBandNotAtTheTop",
     [](Session& s) {
         s.open();
         // The band has a valid size and lies within the printable area, so only its starting row
         // can be refused.
         return s.band(64, 64);
     },
     Call_Order, "BandOut refused: the band {0, 64, 90, 128} starts at row 64, the next row is 0"},
    {"BandRepeated",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.band(0, 64), 0);
         return s.band(0, 64);
     },
     Call_Order, "BandOut refused: the band {0, 0, 90, 64} starts at row 0, the next row is 64"},
    {"BandSkipsRows",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.band(0, 64), 0);
         // Leaves out row 64 alone, which shows that even a gap of one row is refused.
         return s.band(65, 64);
     },
     Call_Order, "BandOut refused: the band {0, 65, 90, 129} starts at row 65, the next row is 64"},
    // Handles.
    {"InitPageWithUnknownHandle",
     [](Session& s) {
         // The job stays open, so the refusal concerns the number passed and not the lack of a
         // job.
         EXPECT_EQ(s.init_job(), 0);
         return s.module.init_page(s.handle + 1, s.records.page_settings.data());
     },
     Handle, "InitPage refused: no open job has the handle "},
    {"InitPageWithZeroHandle",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.module.init_page(0, s.records.page_settings.data());
     },
     Handle, "InitPage refused: no open job has the handle "},
    {"BandAfterDestroyJob",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.destroy(), 0);
         return s.band(0, 64);
     },
     Handle, "BandOut refused: no open job has the handle "},
    {"DestroyJobTwice",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.destroy(), 0);
         return s.destroy();
     },
     Handle, "DestroyJob refused: no open job has the handle "},
    {"TerminatePageExWithUnknownHandle",
     [](Session& s) {
         s.open();
         // Flipping one bit gives a number that differs from the real handle whatever its value.
         return s.module.terminate_page_ex(s.handle ^ 0x100, s.records.page_end.data());
     },
     Handle, "TerminatePageEx refused: no open job has the handle "},
    // Band arguments.
    {"BandWiderThanPrintableArea",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c = Band_Call(0, 64, 91); }); },
     Unidentified,
     "BandOut refused: the band {0, 0, 91, 64} lies beyond the printable area of 90 x 170 dots on "
     "paper of 100 x 200 dots, paper size code 9, at 300 dots per inch"},
    {"BandBelowPrintableArea",
     [](Session& s) {
         s.open();
         // Two full bands bring the next row to 128, so the last band starts in the right place
         // and only its height is wrong: 128 + 43 = 171, one row past the 170 printable ones.
         for (int top = 0; top < 128; top += 64)
             EXPECT_EQ(s.band(top, 64), 0);
         return s.band(128, 43);
     },
     Unidentified,
     "BandOut refused: the band {0, 128, 90, 171} lies beyond the printable area of 90 x 170 dots "
     "on paper of 100 x 200 dots, paper size code 9, at 300 dots per inch"},
    {"BandOfSixtyFiveRows",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c = Band_Call(0, 65); }); },
     Unidentified, "BandOut refused: a band of 65 rows, at most 64"},
    {"SourceAndPageRectanglesDiffer",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.source[3] = 63; }); }, Unidentified,
     "BandOut refused: the source rectangle {0, 0, 90, 63} and the page rectangle {0, 0, 90, 64} "
     "differ in size"},
    {"EmptyRectangle",
     [](Session& s) {
         // Both rectangles lose their width together, so they still agree in size and only the
         // check for emptiness can refuse them.
         return band_after(s, [](Band_Call& c) {
             c.source[2] = 0;
             c.page[2] = 0;
         });
     },
     Unidentified,
     "BandOut refused: the source rectangle {0, 0, 0, 64} is empty or starts before column or row "
     "0"},
    {"NegativeLeft",
     [](Session& s) {
         // Left and right move together: from -1 to 89 is still 90 columns, so the size matches
         // the source rectangle and only the negative start is wrong.
         return band_after(s, [](Band_Call& c) {
             c.page[0] = -1;
             c.page[2] = 89;
         });
     },
     Unidentified,
     "BandOut refused: the page rectangle {-1, 0, 89, 64} is empty or starts before column or row "
     "0"},
    {"StrideShorterThanARow",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.stride = 4 * 90 - 4; }); },
     Unidentified,
     "BandOut refused: the row stride of 356 bytes is shorter than the 360 bytes of the source "
     "rectangle {0, 0, 90, 64}"},
    {"NoBandBuffer",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.null_buffer = true; }); },
     Unidentified, "BandOut refused: the band buffer has no first row"},
    {"ReservedArgumentSet",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.reserved = 1; }); }, Unidentified,
     "BandOut refused: the fourth argument is 1, expected 0"},
    {"ZerosNotZero", [](Session& s) { return band_after(s, [](Band_Call& c) { c.zeros[2] = 1; }); },
     Unidentified,
     "BandOut refused: the three values of the last argument are 0, 0, 1, expected zeros"},
};

class Module_Errors : public Maker_Test, public testing::WithParamInterface<Error_Case> {};

TEST_P(Module_Errors, AnswerWithTheModuleCodeAndSayWhy) {
    // The capture must begin before the call, since the refusal is printed while it runs, and it
    // is read back before the checks so that their own reports stay out of it.
    testing::internal::CaptureStderr();
    const std::int32_t result = GetParam().run(session);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, GetParam().expected);
    // The match may lie anywhere in the output, but the module's name must stand directly before
    // the message. On failure the whole output is shown.
    EXPECT_NE(said.find(std::string("K_VRM5AT.DLL: ") + GetParam().says), std::string::npos)
        << said;
}

INSTANTIATE_TEST_SUITE_P(Cases, Module_Errors, testing::ValuesIn(Error_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Maker_Test, FailedInitJobLeavesNoHandle) {
    // Starts from a value other than zero, so the 0 checked below must have been written by the
    // failed call.
    session.handle = 0xDEADBEEF;
    records.job_settings.put16(0, 0);
    EXPECT_EQ(session.init_job(), Unidentified);
    EXPECT_EQ(session.handle, 0u);
}

// A refused band changes nothing: the same band, made right, goes out in its place.
TEST_F(Maker_Test, RefusedBandCanBeSentAgain) {
    session.open();
    // 91 columns are one more than the printable width, while the rows are those of the good band
    // that follows.
    Band_Call wide(0, 64, 91);
    EXPECT_EQ(session.band(wide), Unidentified);
    EXPECT_EQ(session.band(0, 64), 0);
    EXPECT_EQ(session.terminate_page(), 0);
    EXPECT_EQ(session.destroy(), 0);
    // One line for the page shows that the refused band left no trace in the stream; its last four
    // numbers are the rectangle of the good band.
    EXPECT_EQ(lines_after(session.stream(), "%%ORVAN-Band: "),
              std::vector<std::string>{"0 0 0 90 64"});
}

} // namespace
