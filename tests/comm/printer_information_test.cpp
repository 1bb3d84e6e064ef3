// Which printer answers are taken as printer information, and the model name the printer is
// looked up by.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "comm/printer_information.h"
#include "test_case_name.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Takes the left side by value, so the named constants used in the rows below stay unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Twelve bytes, which puts the length field of an answer at offsets 12 and 13 and its body at 14.
const Bytes Start = {0x40, 0x42, 0x44, 0x43, 0x20, 0x50, 0x53, 0x0D, 0x0A, 0x68, 0x63, 0x3A};

// An answer whose length field says `length` and whose body is `body`, then `end`.
Bytes answer(unsigned length, const Bytes& body, const Bytes& end = {0x3B, 0x0C}) {
    Bytes bytes = Start;
    // The length goes low byte first: 257 becomes 0x01 0x01 and 258 becomes 0x02 0x01. It counts
    // the whole body with its first byte, but not the two end bytes.
    bytes.push_back(static_cast<unsigned char>(length & 0xFF));
    bytes.push_back(static_cast<unsigned char>(length >> 8));
    bytes.insert(bytes.end(), body.begin(), body.end());
    bytes.insert(bytes.end(), end.begin(), end.end());
    return bytes;
}

// `payload` holds just the bytes expected at the front of the information; the test adds the rest.
// It is empty for a refused reply.
struct Answer_Case {
    const char* title;
    Bytes reply;
    bool accepted;
    Bytes payload;
};

class Answer : public ::testing::TestWithParam<Answer_Case> {};

// The reply sits in memory of exactly its size, so that a read past it is a fault under the
// sanitizers.
TEST_P(Answer, IsTakenOnlyWhenItsLayoutHolds) {
    const Answer_Case& c = GetParam();
    const auto reply = std::make_unique<unsigned char[]>(c.reply.size());
    std::copy(c.reply.begin(), c.reply.end(), reply.get());
    // The 0xEE filling makes untouched bytes visible: a refused reply must leave all of them, an
    // accepted one must overwrite them to the end.
    Bytes info(Printer_Info_Size, 0xEE);
    EXPECT_EQ(
        accept_printer_information(reply.get(), static_cast<LONG>(c.reply.size()), info.data()),
        c.accepted);
    Bytes expected = c.payload;
    // Extends the payload to the full size, with zeros when accepted and with the filling when
    // refused. The first row thus expects 0x41 0x42 0x43 and then zeros only.
    expected.resize(Printer_Info_Size, c.accepted ? 0x00 : 0xEE);
    EXPECT_EQ(info, expected);
}

const Bytes Payload_256(256, 0x5A);

// The first body byte is not part of the payload, so length 4 yields three bytes and length 257
// the largest payload, 256. Length 258 would need 257 and is refused, although the reply itself is
// complete. LengthPastTheReply claims 9 body bytes, which would take 25 in all, while the reply
// has 18.
INSTANTIATE_TEST_SUITE_P(
    Answers, Answer,
    ::testing::Values(
        Answer_Case{"PayloadAfterTheFirstByte",
                    answer(4, {0x01, 0x41, 0x42, 0x43}),
                    true,
                    {0x41, 0x42, 0x43}},
        Answer_Case{"LengthOneCopiesNothing", answer(1, {0x01}), true, {}},
        Answer_Case{"LargestPayload", answer(257, Bytes{0x01} + Payload_256), true, Payload_256},
        Answer_Case{
            "PayloadBeyondTheInformation", answer(258, Bytes{0x01, 0x00} + Payload_256), false, {}},
        Answer_Case{"LengthZero", answer(0, {}), false, {}},
        Answer_Case{"TerminatorMissing", answer(4, {0x01, 0x41, 0x42, 0x43}, {}), false, {}},
        Answer_Case{
            "TerminatorWrong", answer(4, {0x01, 0x41, 0x42, 0x43}, {0x3B, 0x0D}), false, {}},
        Answer_Case{"LengthPastTheReply", answer(9, {0x01, 0x41}), false, {}},
        Answer_Case{"LengthFieldCut", Bytes(Start.begin(), Start.end()) + Bytes{0x04}, false, {}},
        Answer_Case{"OtherStart", Bytes{0x41} + answer(1, {0x01}), false, {}},
        Answer_Case{"StartCut", Bytes(Start.begin(), Start.end() - 1), false, {}}),
    [](const auto& info) { return std::string(info.param.title); });

// The reply has 20 bytes. Told 19, the function must refuse it, even though the last end byte is
// still there in memory. The failed exchange results 0, -1 and -4 are refused over the same good
// bytes.
TEST(Answer_Length, ThatTheExchangeReportsIsAllThatIsRead) {
    const Bytes reply = answer(4, {0x01, 0x41, 0x42, 0x43});
    Bytes info(Printer_Info_Size);
    EXPECT_FALSE(
        accept_printer_information(reply.data(), static_cast<LONG>(reply.size()) - 1, info.data()));
    for (const LONG failed : {0, -1, -4})
        EXPECT_FALSE(accept_printer_information(reply.data(), failed, info.data()));
}

struct Model_Case {
    const char16_t* model;
    const char16_t* looked_up;
};

class Model_Name : public ::testing::TestWithParam<Model_Case> {};

TEST_P(Model_Name, LosesTrailingBlanksAndLettersOfHdi) {
    EXPECT_EQ(printer_model_name(GetParam().model), GetParam().looked_up);
}

// "WORD HDI" loses HDI, then the blank, then the D of WORD, leaving "WOR"; a model that is nothing
// but such letters ends up empty. Small letters end the run at once, so "ORVAN hdi" stays whole.
INSTANTIATE_TEST_SUITE_P(Names, Model_Name,
                         ::testing::Values(Model_Case{u"ORVAN LW80R62K HDI", u"ORVAN LW80R62K"},
                                           Model_Case{u"ORVAN LW80R62K", u"ORVAN LW80R62K"},
                                           Model_Case{u"PLOTTER IHD", u"PLOTTER"},
                                           Model_Case{u"PLAN DHI  ", u"PLAN"},
                                           Model_Case{u"WORD HDI", u"WOR"},
                                           Model_Case{u"ORVAN LW80HID", u"ORVAN LW80"},
                                           Model_Case{u"ORVAN hdi", u"ORVAN hdi"},
                                           Model_Case{u"HDI", u""}, Model_Case{u"", u""}),
                         [](const ::testing::TestParamInfo<Model_Case>& info) {
                             // The models here are plain ASCII, so narrowing each character loses
                             // nothing.
                             std::string name;
                             for (const char16_t* c = info.param.model; *c; ++c)
                                 name += static_cast<char>(*c);
                             return test_case_name(name);
                         });

} // namespace
