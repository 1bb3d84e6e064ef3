#include "maker_fixture.h"

#include <functional>

namespace {

constexpr std::int32_t Call_Order = -2;
constexpr std::int32_t Handle = -5;
constexpr std::int32_t Unidentified = -10;
constexpr std::int32_t Spooler = -15;

// A case spoils one thing of an otherwise good page and gives the result of the call that must
// refuse it; the calls before it must succeed.
struct Error_Case {
    const char* name;
    std::function<std::int32_t(Session&)> run;
    std::int32_t expected;
};

std::int32_t init_job_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    spoil(s.records);
    return s.init_job();
}

std::int32_t init_page_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    EXPECT_EQ(s.init_job(), 0);
    spoil(s.records);
    return s.init_page();
}

std::int32_t band_after(Session& s, const std::function<void(Band_Call&)>& spoil) {
    s.open();
    Band_Call call(0, 64);
    spoil(call);
    return s.band(call);
}

std::int32_t terminate_after(Session& s, const std::function<void(Job_Records&)>& spoil) {
    s.open();
    spoil(s.records);
    return s.module.terminate_page_ex(s.handle, s.records.page_end.data());
}

const Error_Case Error_Cases[] = {
    // Records of InitJob.
    {"JobSettingsHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put16(0, 8); });
     },
     Unidentified},
    {"JobSettingsInkMask",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put16(92, 0); });
     },
     Unidentified},
    {"JobSettingsReservedFieldSet",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(64, 318); });
     },
     Unidentified},
    {"ColorAdjustHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.color_adjust.put16(0, 9); });
     },
     Unidentified},
    {"ColorAdjustUnalignedFieldSet",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.color_adjust.put32(46, 1); });
     },
     Unidentified},
    {"JobIdentityHeader",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put16(0, 5); });
     },
     Unidentified},
    {"TextLongerThanItsLength",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put32(24, 4); });
     },
     Unidentified},
    {"TextLengthBeyondItsStorage",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_identity.put32(16, 264); });
     },
     Unidentified},
    {"TextCutInsideACharacter",
     [](Session& s) { return init_job_after(s, [](Job_Records& r) { r.set_text(12, "Zo\xC3"); }); },
     Unidentified},
    {"NoColorAdjustSettings",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(116, 0); });
     },
     Unidentified},
    {"NoJobSettings",
     [](Session& s) {
         return s.module.init_job(&s.handle, nullptr, s.records.module_paths.data());
     },
     Unidentified},
    {"ModulePathsCount",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.module_paths.put32(12, 2); });
     },
     Unidentified},
    {"PathListNotEnded",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.third_list[1] = r.paths[1].c_str(); });
     },
     Unidentified},
    {"MissingCompanion",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.set_path(4, "K_VTF209.DLL"); });
     },
     Unidentified},
    {"MissingThirdCompanion",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.set_third_path("K_VSN72X.DLL"); });
     },
     Unidentified},
    {"CompanionIsAFolder",
     [](Session& s) { return init_job_after(s, [](Job_Records& r) { r.set_path(0, ""); }); },
     Unidentified},
    {"NoResolution",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(16, 0); });
     },
     Unidentified},
    {"PrintableWiderThanPaper",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(36, 101); });
     },
     Unidentified},
    {"MarginPushesPrintableAreaOffPaper",
     [](Session& s) {
         return init_job_after(s, [](Job_Records& r) { r.job_settings.put32(56, 31); });
     },
     Unidentified},
    {"NoHandleAddress",
     [](Session& s) {
         return s.module.init_job(nullptr, s.records.job_settings.data(),
                                  s.records.module_paths.data());
     },
     Handle},
    {"CallbackRefusesOutput",
     [](Session& s) {
         Callback_Answer = 0;
         return s.init_job();
     },
     Spooler},
    // Records of InitPage and TerminatePageEx.
    {"PageSettingsHeader",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put16(0, 4); });
     },
     Unidentified},
    {"PageSettingsToneLevels",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put32(12, 8); });
     },
     Unidentified},
    {"PageSettingsReservedFieldSet",
     [](Session& s) {
         return init_page_after(s, [](Job_Records& r) { r.page_settings.put32(64, 1); });
     },
     Unidentified},
    {"PageEndHeader",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put16(0, 2); }); },
     Unidentified},
    {"PageEndReservedBytesSet",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put16(2, 1); }); },
     Unidentified},
    {"PageEndAbandonedNeitherZeroNorOne",
     [](Session& s) { return terminate_after(s, [](Job_Records& r) { r.page_end.put32(4, 2); }); },
     Unidentified},
    // Call order.
    {"InitPageTwice",
     [](Session& s) {
         s.open();
         return s.init_page();
     },
     Call_Order},
    {"BandBeforeInitPage",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.band(0, 64);
     },
     Call_Order},
    {"BandAfterTerminatePageEx",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.terminate_page(), 0);
         return s.band(0, 64);
     },
     Call_Order},
    {"TerminatePageExBeforeInitPage",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.terminate_page();
     },
     Call_Order},
    {"TerminatePageExTwice",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.terminate_page(), 0);
         return s.terminate_page();
     },
     Call_Order},
    {"FirstBandNotAtTheTop",
     [](Session& s) {
         s.open();
         return s.band(64, 64);
     },
     Call_Order},
    {"BandRepeated",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.band(0, 64), 0);
         return s.band(0, 64);
     },
     Call_Order},
    {"BandSkipsRows",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.band(0, 64), 0);
         return s.band(65, 64);
     },
     Call_Order},
    // Handles.
    {"InitPageWithUnknownHandle",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.module.init_page(s.handle + 1, s.records.page_settings.data());
     },
     Handle},
    {"InitPageWithZeroHandle",
     [](Session& s) {
         EXPECT_EQ(s.init_job(), 0);
         return s.module.init_page(0, s.records.page_settings.data());
     },
     Handle},
    {"BandAfterDestroyJob",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.destroy(), 0);
         return s.band(0, 64);
     },
     Handle},
    {"DestroyJobTwice",
     [](Session& s) {
         s.open();
         EXPECT_EQ(s.destroy(), 0);
         return s.destroy();
     },
     Handle},
    {"TerminatePageExWithUnknownHandle",
     [](Session& s) {
         s.open();
         return s.module.terminate_page_ex(s.handle ^ 0x100, s.records.page_end.data());
     },
     Handle},
    // Band arguments.
    {"BandWiderThanPrintableArea",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c = Band_Call(0, 64, 91); }); },
     Unidentified},
    {"BandBelowPrintableArea",
     [](Session& s) {
         s.open();
         for (int top = 0; top < 128; top += 64)
             EXPECT_EQ(s.band(top, 64), 0);
         return s.band(128, 43);
     },
     Unidentified},
    {"BandOfSixtyFiveRows",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c = Band_Call(0, 65); }); },
     Unidentified},
    {"SourceAndPageRectanglesDiffer",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.source[3] = 63; }); },
     Unidentified},
    {"EmptyRectangle",
     [](Session& s) {
         return band_after(s, [](Band_Call& c) {
             c.source[2] = 0;
             c.page[2] = 0;
         });
     },
     Unidentified},
    {"NegativeLeft",
     [](Session& s) {
         return band_after(s, [](Band_Call& c) {
             c.page[0] = -1;
             c.page[2] = 89;
         });
     },
     Unidentified},
    {"StrideShorterThanARow",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.stride = 4 * 90 - 4; }); },
     Unidentified},
    {"NoBandBuffer",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.null_buffer = true; }); },
     Unidentified},
    {"ReservedArgumentSet",
     [](Session& s) { return band_after(s, [](Band_Call& c) { c.reserved = 1; }); }, Unidentified},
    {"ZerosNotZero", [](Session& s) { return band_after(s, [](Band_Call& c) { c.zeros[2] = 1; }); },
     Unidentified},
};

class Module_Errors : public Maker_Test, public testing::WithParamInterface<Error_Case> {};

TEST_P(Module_Errors, AnswerWithTheModuleCode) {
    EXPECT_EQ(GetParam().run(session), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Module_Errors, testing::ValuesIn(Error_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Maker_Test, FailedInitJobLeavesNoHandle) {
    session.handle = 0xDEADBEEF;
    records.job_settings.put16(0, 0);
    EXPECT_EQ(session.init_job(), Unidentified);
    EXPECT_EQ(session.handle, 0u);
}

// A refused band changes nothing: the same band, made right, goes out in its place.
TEST_F(Maker_Test, RefusedBandCanBeSentAgain) {
    session.open();
    Band_Call wide(0, 64, 91);
    EXPECT_EQ(session.band(wide), Unidentified);
    EXPECT_EQ(session.band(0, 64), 0);
    EXPECT_EQ(session.terminate_page(), 0);
    EXPECT_EQ(session.destroy(), 0);
    EXPECT_EQ(lines_after(session.stream(), "%%ORVAN-Band: "),
              std::vector<std::string>{"0 0 0 90 64"});
}

} // namespace
