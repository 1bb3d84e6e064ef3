// The SNMP GetRequest that carries a command and the answer taken out of the reply.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/bidi_channel.h"
#include "comm/status_settings.h"
#include "simulated_printers.h"
#include "test_case_name.h"

namespace {

using Bytes = std::vector<unsigned char>;

const Bytes Command = {0x68, 0x63, 0x02, 0x00, 0x01, 0x00};
// The object's prefix under the default enterprise 2150 (0x90 0x66 in base 128).
const Bytes Prefix = {0x2B, 0x06, 0x01, 0x04, 0x01, 0x90, 0x66, 0x01,
                      0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Status_Request : public ::testing::Test {
protected:
    // Status_Query_Settings is global; without this reset a community set by one test would reach
    // the next.
    void TearDown() override { Status_Query_Settings = Status_Settings{}; }

    // Gives an empty vector when the request is refused. For too small a capacity the channel
    // returns the length it needs, so the size is cut to the capacity, which itself must not
    // exceed the buffer's 256 bytes.
    Bytes build(const Bytes& command, LONG capacity = 256) {
        Bytes request(256, 0xEE);
        const LONG length = channel.build_status_request(
            command.data(), static_cast<LONG>(command.size()), request.data(), capacity);
        if (length < 0)
            return {};
        request.resize(static_cast<std::size_t>(std::min(length, capacity)));
        return request;
    }

    // The reply parser takes no command argument, so the reply tests first build a request on this
    // same channel.
    Bidi_Channel channel;
};

TEST_F(Status_Request, IsTheGetRequestByteForByte) {
    // The lengths nest, each level adding two bytes for its own tag and length. The object
    // identifier has 15 + 6 = 21 (0x15) bytes; with the closing 05 00 that makes 25 (0x19), then
    // 27 (0x1B), then 38 (0x26) with the nine bytes of three integers, then 51 (0x33) with the
    // version and community, and 53 in all.
    const Bytes expected = Bytes{0x30, 0x33, 0x02, 0x01, 0x00, 0x04, 0x06} +
                           Bytes{'v', 'e', 'x', 'm', 'o', 'r'} +
                           Bytes{0xA0, 0x26, 0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02,
                                 0x01, 0x00, 0x30, 0x1B, 0x30, 0x19, 0x06, 0x15} +
                           Prefix + Command + Bytes{0x05, 0x00};
    ASSERT_EQ(expected.size(), 53u);
    EXPECT_EQ(build(Command), expected);
}

TEST_F(Status_Request, CarriesTheSettingsCommunityAndEnterprise) {
    Status_Query_Settings.status_community = "ab";
    // 16383 is 127 * 128 + 127, the largest number that fits two base 128 bytes, FF 7F.
    Status_Query_Settings.status_enterprise = 16383;
    const Bytes request = build({0x01});
    ASSERT_EQ(request.size(), 44u);
    EXPECT_EQ(Bytes(request.begin(), request.begin() + 9),
              (Bytes{0x30, 0x2A, 0x02, 0x01, 0x00, 0x04, 0x02, 'a', 'b'}));
    EXPECT_EQ(Bytes(request.begin() + 9, request.begin() + 11), (Bytes{0xA0, 0x21}));
    EXPECT_EQ(Bytes(request.begin() + 20, request.begin() + 31),
              (Bytes{0x30, 0x16, 0x30, 0x14, 0x06, 0x10, 0x2B, 0x06, 0x01, 0x04, 0x01}));
    EXPECT_EQ(Bytes(request.begin() + 31, request.begin() + 33), (Bytes{0xFF, 0x7F}));
    EXPECT_EQ(Bytes(request.end() - 3, request.end()), (Bytes{0x01, 0x05, 0x00}));
}

TEST_F(Status_Request, TooSmallACapacityGivesTheLengthAndWritesNothing) {
    Bytes request(256, 0xEE);
    // One byte short of the 53 needed: the result tells the caller how large a buffer to bring,
    // and the EE filling shows that nothing was written.
    EXPECT_EQ(channel.build_status_request(Command.data(), 6, request.data(), 52), 53);
    EXPECT_EQ(request, Bytes(256, 0xEE));
}

struct Refused_Case {
    const char* title;
    std::string community;
    DWORD enterprise;
    Bytes command;
};

class Refused_Request : public Status_Request,
                        public ::testing::WithParamInterface<Refused_Case> {};

TEST_P(Refused_Request, IsNotBuilt) {
    const Refused_Case& c = GetParam();
    Status_Query_Settings.status_community = c.community;
    Status_Query_Settings.status_enterprise = c.enterprise;
    Bytes request(256, 0xEE);
    // data() of an empty vector need not be null, so the case without a command passes nullptr
    // outright.
    EXPECT_EQ(channel.build_status_request(c.command.empty() ? nullptr : c.command.data(),
                                           static_cast<LONG>(c.command.size()), request.data(),
                                           256),
              -1);
    EXPECT_EQ(request, Bytes(256, 0xEE));
}

// Each case breaks one rule and keeps the rest valid. A command of 83 bytes makes the outer length
// 128, which no longer fits the one-byte form that ends at 127. In base 128, 127 takes a single
// byte and 16384 takes three, while the enterprise must take exactly two.
INSTANTIATE_TEST_SUITE_P(
    Requests, Refused_Request,
    ::testing::Values(Refused_Case{"NoCommand", "vexmor", 2150, {}},
                      Refused_Case{"CommandByteOfEightBits", "vexmor", 2150, {0x68, 0x80}},
                      Refused_Case{"LengthBeyondOneByte", "vexmor", 2150, Bytes(83, 0x01)},
                      Refused_Case{"EmptyCommunity", "", 2150, {0x01}},
                      Refused_Case{"CommunityTooLong", std::string(31, 'c'), 2150, {0x01}},
                      Refused_Case{"EnterpriseBelowTwoBytes", "vexmor", 127, {0x01}},
                      Refused_Case{"EnterpriseBeyondTwoBytes", "vexmor", 16384, {0x01}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Status_Request, LongestCommandFits) {
    EXPECT_EQ(build(Bytes(82, 0x01)).size(), 129u);
}

// result is what the parser returns, and in these cases also the number of bytes in answer; 0
// means that no value was taken from the reply.
struct Reply_Case {
    const char* title;
    Bytes reply;
    LONG result;
    Bytes answer;
};

class Reply : public Status_Request, public ::testing::WithParamInterface<Reply_Case> {};

// Each reply sits in memory of exactly its size, so that a read past it is a fault under the
// sanitizers.
TEST_P(Reply, GivesTheValueFoundAfterTheKey) {
    const Reply_Case& c = GetParam();
    ASSERT_FALSE(build(Command).empty());
    const auto reply = std::make_unique<unsigned char[]>(c.reply.size());
    std::copy(c.reply.begin(), c.reply.end(), reply.get());
    Bytes answer(256, 0xEE);
    EXPECT_EQ(
        channel.parse_status_reply(reply.get(), static_cast<LONG>(c.reply.size()), answer.data()),
        c.result);
    // Everything behind the answer must still be EE, so a reply without a usable value has to
    // leave the whole buffer alone.
    Bytes expected = c.answer;
    expected.resize(256, 0xEE);
    EXPECT_EQ(answer, expected);
}

const Bytes Key = Prefix + Command;
// The lengths in here stay fixed whatever a case appends: 0x2F announces 49 bytes in all, while
// LeadingZerosDropped comes to 30 + 21 + 7 = 58 and still expects its value. A parser that
// insisted on matching outer lengths would fail these cases.
const Bytes Header = {0x30, 0x2F, 0x02, 0x01, 0x00, 0x04, 0x06, 'v',  'e',  'x',
                      'm',  'o',  'r',  0xA2, 0x22, 0x02, 0x01, 0x01, 0x02, 0x01,
                      0x00, 0x02, 0x01, 0x00, 0x30, 0x17, 0x30, 0x15, 0x06, 0x15};

// A well-formed value for the cases that alter one header byte, so that this byte alone accounts
// for their result of 0.
const Bytes Value_ABC = {0x04, 0x03, 0x41, 0x42, 0x43};

// The header with one byte changed: the version at 4, the community's last letter at 12, the
// PDU type at 13, the request identifier at 17.
Bytes with_header_byte(std::size_t at, unsigned char value) {
    Bytes header = Header;
    header[at] = value;
    return header;
}

// Leading zeros go unless the value is nothing but zeros: 00 00 41 42 43 gives three bytes, 00 00
// stays two. A length that reaches past the reply, such as 9 with two bytes left, gives 0 rather
// than a shortened answer. Long-form lengths are accepted in the header but not for the value
// after the key. The integer length DE AD BA BE does not fit a signed 32-bit number, which tries
// the bounds check with a huge length.
INSTANTIATE_TEST_SUITE_P(
    Replies, Reply,
    ::testing::Values(
        Reply_Case{"LeadingZerosDropped",
                   Header + Key + Bytes{0x04, 0x05, 0x00, 0x00, 0x41, 0x42, 0x43},
                   3,
                   {0x41, 0x42, 0x43}},
        Reply_Case{
            "AllZeroValueWhole", Header + Key + Bytes{0x04, 0x02, 0x00, 0x00}, 2, {0x00, 0x00}},
        Reply_Case{"FirstKeyCounts",
                   Header + Key + Bytes{0x04, 0x01, 0x41} + Key + Bytes{0x04, 0x01, 0x42},
                   1,
                   {0x41}},
        Reply_Case{"WithoutTheKey", Header + Prefix + Bytes{0x04, 0x01, 0x41}, 0, {}},
        Reply_Case{"EmptyValue", Header + Key + Bytes{0x04, 0x00}, 0, {}},
        Reply_Case{"KeyAtTheVeryEnd", Header + Key, 0, {}},
        Reply_Case{"KeyCutShort", Header + Bytes(Key.begin(), Key.end() - 1), 0, {}},
        Reply_Case{"LengthBytePastTheEnd", Header + Key + Bytes{0x04}, 0, {}},
        Reply_Case{"ValuePastTheEnd", Header + Key + Bytes{0x04, 0x09, 0x41, 0x42}, 0, {}},
        Reply_Case{
            "LongFormOneByte", Header + Key + Bytes{0x04, 0x81, 0x03, 0x41, 0x42, 0x43}, 0, {}},
        Reply_Case{"LongFormTwoBytes",
                   Header + Key + Bytes{0x04, 0x82, 0x00, 0x03, 0x41, 0x42, 0x43},
                   0,
                   {}},
        Reply_Case{
            "LongFormInteger", {0x30, 0x07, 0x02, 0x84, 0xDE, 0xAD, 0xBA, 0xBE, 0x00}, 0, {}},
        Reply_Case{"Nothing", {0x00}, 0, {}},
        Reply_Case{
            "LongFormLengthsInTheHeader",
            Bytes{0x30, 0x81, 0x2A, 0x02, 0x01, 0x00, 0x04, 0x06} +
                Bytes{'v', 'e', 'x', 'm', 'o', 'r', 0xA2, 0x82, 0x00, 0x1B, 0x02, 0x01, 0x01} +
                Key + Bytes{0x04, 0x01, 0x41},
            1,
            {0x41}},
        Reply_Case{"OfAnotherRequest", with_header_byte(17, 0x02) + Key + Value_ABC, 0, {}},
        Reply_Case{"OfAnotherVersion", with_header_byte(4, 0x01) + Key + Value_ABC, 0, {}},
        Reply_Case{"OfAnotherCommunity", with_header_byte(12, 'R') + Key + Value_ABC, 0, {}},
        Reply_Case{"ARequestNotAResponse", with_header_byte(13, 0xA0) + Key + Value_ABC, 0, {}},
        Reply_Case{"ATrapNotAResponse", with_header_byte(13, 0xA4) + Key + Value_ABC, 0, {}},
        Reply_Case{"HeaderCutShort", Bytes(Header.begin(), Header.begin() + 16), 0, {}}),
    [](const auto& info) { return std::string(info.param.title); });

TEST_F(Status_Request, ReplyWithoutBuffersIsRefused) {
    // With a request built first, a missing buffer is the only ground for -1, which differs from
    // the 0 of a reply that holds no value.
    ASSERT_FALSE(build(Command).empty());
    unsigned char reply[4] = {};
    unsigned char answer[256];
    EXPECT_EQ(channel.parse_status_reply(nullptr, 4, answer), -1);
    EXPECT_EQ(channel.parse_status_reply(reply, 4, nullptr), -1);
}

} // namespace

namespace {

struct Settings_Case {
    std::vector<std::string> driver_data;
    std::string community;
    DWORD enterprise;
};

class Settings_Read : public ::testing::TestWithParam<Settings_Case> {
protected:
    void TearDown() override { Status_Query_Settings = Status_Settings{}; }
    Simulated_Printers system;
};

TEST_P(Settings_Read, TakeTheDriverDataOrTheirDefaults) {
    Test_Printer printer = orvan_printer("Bureau", "IP_127.0.0.1");
    printer.driver_data = GetParam().driver_data;
    system.install({printer});
    // No case expects either of these values, so a setting that the call fails to overwrite shows
    // up.
    Status_Query_Settings = Status_Settings{"stale", 999};
    read_status_settings("Bureau");
    EXPECT_EQ(Status_Query_Settings.status_community, GetParam().community);
    EXPECT_EQ(Status_Query_Settings.status_enterprise, GetParam().enterprise);
}

// A missing line gives the default, while an invalid one gives an empty community or enterprise 0
// and leaves the other setting at its default. A community of 30 letters is kept and one of 31 is
// not. Setting names match in either case, and blanks around the equals sign are dropped. The last
// number is too large even for 64 bits and must not wrap into the valid range.
INSTANTIATE_TEST_SUITE_P(
    DriverData, Settings_Read,
    ::testing::Values(
        Settings_Case{{}, "vexmor", 2150},
        Settings_Case{{"status_community = atelier", "status_enterprise = 5000"}, "atelier", 5000},
        Settings_Case{{"status_community=" + std::string(30, 'c')}, std::string(30, 'c'), 2150},
        Settings_Case{{"Status_Enterprise=128"}, "vexmor", 128},
        // Present but invalid: kept invalid, so that no request goes out.
        Settings_Case{{"status_community="}, "", 2150},
        Settings_Case{{"status_community=" + std::string(31, 'c')}, "", 2150},
        Settings_Case{{"status_community=\xE2\x82\xAC\xE4\xB8\x80"}, "", 2150},
        Settings_Case{{"status_enterprise=127"}, "vexmor", 0},
        Settings_Case{{"status_enterprise=16384"}, "vexmor", 0},
        Settings_Case{{"status_enterprise=50a0"}, "vexmor", 0},
        Settings_Case{{"status_enterprise=99999999999999999999"}, "vexmor", 0}),
    [](const ::testing::TestParamInfo<Settings_Case>& info) {
        std::string name;
        for (const std::string& line : info.param.driver_data)
            name += line + " ";
        return numbered_case_name(info.index, name);
    });

TEST(Settings_Of_A_Printer_Not_Installed, AreTheDefaults) {
    Simulated_Printers system;
    // The list then holds only its heading line, so Bureau is not found and the stale values must
    // give way to the defaults.
    system.install({});
    Status_Query_Settings = Status_Settings{"stale", 999};
    read_status_settings("Bureau");
    EXPECT_EQ(Status_Query_Settings.status_community, "vexmor");
    EXPECT_EQ(Status_Query_Settings.status_enterprise, 2150u);
}

} // namespace
