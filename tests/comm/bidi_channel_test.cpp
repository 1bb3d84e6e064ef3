// What the driver asks of the bidirectional library, and how it takes a library's broken
// answers, against a library whose answers the test scripts.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <win/text_conversion.h>

#include "comm/bidi_channel.h"
#include "comm/status_settings.h"
#include "scripted_bidi.h"
#include "simulated_printers.h"
#include "test_case_name.h"

namespace {

// The name has to match on both sides: use_library installs the printer under it and open() passes
// it to bidi_load, which finds the driver folder and library file from it.
constexpr char Printer[] = "Traceur";
// Six bytes, which is why the exchanges below pass 6 as the length. reply_with_key appends the
// same bytes to its object identifier, because an SNMP answer is recognised by the request it
// belongs to.
constexpr BYTE Information_Request[] = {0x68, 0x63, 0x02, 0x00, 0x01, 0x00};

// Puts a real Bidi_Channel in front of a library that does what a Bidi_Script says. A test fills
// the script, drives the channel, then reads the script's counters and recorded arguments to see
// what reached the library. Fields that shape loading or opening have to be set before open() or
// bidi_load is called.
class Scripted_Library : public ::testing::Test {
protected:
    void SetUp() override { use_library("SCRIPTED.DLL"); }
    void TearDown() override {
        // Releasing calls into the library (release_calls counts it), so it comes before the
        // module handle is given up.
        channel.bidi_release();
        if (m_module)
            FreeLibrary(m_module);
    }

    // Installs the printer anew with this file as its library and points `script` at that
    // library's own script. A test may call it again to switch libraries, as long as it does so
    // before bidi_load; a script pointer taken earlier is then stale.
    void use_library(const std::string& file) {
        Test_Printer printer = orvan_printer(Printer, "IP_127.0.0.1");
        printer.driver_folder = SCRIPTED_BIDI_FOLDER;
        printer.driver_data = {"ZLAPIB6Namex86=" + file};
        m_system.install({printer});
        if (m_module)
            FreeLibrary(m_module);
        const std::u16string path = win_text::utf8_to_utf16(SCRIPTED_BIDI_FOLDER "/" + file);
        // The test loads the same file the channel will load. Within one process both get the same
        // module, so what is written through `script` is what the channel's calls meet.
        m_module = LoadLibraryW(path.c_str());
        ASSERT_NE(m_module, nullptr);
        const auto entry = reinterpret_cast<Script_Entry>(
            reinterpret_cast<void*>(GetProcAddress(m_module, "Scripted_Bidi_Script")));
        ASSERT_NE(entry, nullptr);
        // The script lives inside the library, so it is put back to its defaults here; otherwise
        // counters and results could carry over from an earlier use of the module.
        script = entry();
        *script = Bidi_Script{};
    }

    // Loaded and opened as the query does; the handle.
    LONG open() {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros cannot be used in a function that
        // returns a value. After a failure the test therefore runs on, possibly with handle 0.
        EXPECT_EQ(channel.bidi_load(Printer), 0);
        LONG handle = 0;
        EXPECT_EQ(channel.bidi_open_channel(&handle), 0);
        return handle;
    }

    // Sets the reported size to the true size as well. A test that wants the library to misreport
    // must change reported_size after this call, and the reply has to fit the script's array.
    void script_reply(const std::vector<unsigned char>& reply) {
        std::memcpy(script->reply, reply.data(), reply.size());
        script->reply_size = static_cast<std::uint32_t>(reply.size());
        script->reported_size = script->reply_size;
    }

    Bidi_Channel channel;
    Bidi_Script* script = nullptr;

private:
    Simulated_Printers m_system;
    HMODULE m_module = nullptr;
};

// A nonzero initialise result is handed back as it came, yet the library stays bound, so the first
// release still reaches it. After that the channel answers -1 by itself, and a second release
// leaves the count at 1.
TEST_F(Scripted_Library, LoadInitialisesAndReleaseUnbinds) {
    script->initialize_result = 3;
    EXPECT_EQ(channel.bidi_load(Printer), 3);
    EXPECT_EQ(script->initialize_calls, 1);
    channel.bidi_release();
    EXPECT_EQ(script->release_calls, 1);
    LONG handle = 0;
    EXPECT_EQ(channel.bidi_open_channel(&handle), -1);
    EXPECT_EQ(channel.bidi_close_channel(handle), -1);
    BYTE answer[Answer_Size];
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer), -1);
    channel.bidi_release();
    EXPECT_EQ(script->release_calls, 1);
}

// The zero counts are read from the script of NOSTATUS.DLL, since use_library has moved the
// pointer. They show that a library without the entry is turned away before it is initialised, and
// so is not released either.
TEST_F(Scripted_Library, LackingGetStatusIsRefused) {
    use_library("NOSTATUS.DLL");
    EXPECT_EQ(channel.bidi_load(Printer), -1);
    EXPECT_EQ(script->initialize_calls, 0);
    channel.bidi_release();
    EXPECT_EQ(script->release_calls, 0);
}

TEST_F(Scripted_Library, NoNameLoadsNothing) {
    EXPECT_EQ(channel.bidi_load(nullptr), -1);
    EXPECT_EQ(script->initialize_calls, 0);
}

// `offered` is what the library writes into the list, `listed_result` what its listing call
// returns; the two can disagree. A `chosen` of 0 means no type was picked.
struct Channel_List_Case {
    std::vector<std::uint32_t> offered;
    std::int32_t listed_result;
    DWORD chosen;
};

class Channel_List : public Scripted_Library,
                     public ::testing::WithParamInterface<Channel_List_Case> {};

// Checks the type twice: as the channel remembers it, and as the library was asked to open it.
TEST_P(Channel_List, OpensTheFirstUsableType) {
    const Channel_List_Case& c = GetParam();
    std::copy(c.offered.begin(), c.offered.end(), script->channels);
    script->channel_count = static_cast<std::uint32_t>(c.offered.size());
    script->listed_result = c.listed_result;
    open();
    EXPECT_EQ(channel.channel_type(), c.chosen);
    EXPECT_EQ(script->opened_type, c.chosen);
}

// The order of the library's list decides, with no preference between raw and SNMP: {2, Raw, Snmp}
// skips 2 and takes raw, {Snmp, Raw} takes SNMP. In the last row the list holds a usable type, but
// the result -7 says the listing failed, so it is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Lists, Channel_List,
    ::testing::Values(
        Channel_List_Case{{2, Raw_Channel, Snmp_Channel}, Bidi_Script::Echo, Raw_Channel},
        Channel_List_Case{{Snmp_Channel, Raw_Channel}, Bidi_Script::Echo, Snmp_Channel},
        // None usable: the type stays as it was.
        Channel_List_Case{{2, 3}, Bidi_Script::Echo, 0},
        // A count beyond the list the library filled reads nothing past it.
        Channel_List_Case{{2}, 1000, 0}, Channel_List_Case{{Snmp_Channel}, -7, 0}),
    [](const ::testing::TestParamInfo<Channel_List_Case>& info) {
        std::string name = "offered";
        for (const std::uint32_t channel : info.param.offered)
            name += " " + std::to_string(channel);
        return test_case_name(name + " result " + std::to_string(info.param.listed_result));
    });

// A result of 0 is no error code but no handle either, so it becomes -1; -9 is already an error
// and passes through unchanged.
TEST_F(Scripted_Library, AnOpenThatGivesNoHandleFails) {
    for (const std::int32_t result : {0, -9}) {
        script->open_result = result;
        ASSERT_EQ(channel.bidi_load(Printer), 0);
        LONG handle = 5;
        EXPECT_EQ(channel.bidi_open_channel(&handle), result == 0 ? -1 : result);
        channel.bidi_release();
    }
}

// Reading takes two receive calls: the first learns the size, the second asks for exactly that
// many bytes. With 120 reported, answer[119] is the last byte written and answer[120] keeps its
// zero.
TEST_F(Scripted_Library, RawAnswerIsReadAtTheSizeReported) {
    script->channels[0] = Raw_Channel;
    script_reply(std::vector<unsigned char>(120, 0x41));
    const LONG handle = open();
    BYTE answer[Answer_Size] = {};
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer), 120);
    EXPECT_EQ(
        std::vector<unsigned char>(script->sent, script->sent + script->sent_count),
        std::vector<unsigned char>(std::begin(Information_Request), std::end(Information_Request)));
    EXPECT_EQ(script->receive_calls, 2);
    EXPECT_EQ(script->last_receive_size, 120u);
    EXPECT_EQ(script->last_timeout, 10000u);
    EXPECT_EQ(answer[119], 0x41);
    EXPECT_EQ(answer[120], 0);
}

// `size_result` and `reported_size` belong to the first receive call, which asks for the size, and
// `receive_result` to the second. `receive_calls` tells at which step the exchange gave up.
struct Broken_Raw_Case {
    const char* title;
    std::int32_t send_result;
    std::int32_t size_result;
    std::uint32_t reported_size;
    std::int32_t receive_result;
    LONG result;
    int receive_calls;
};

class Broken_Raw : public Scripted_Library,
                   public ::testing::WithParamInterface<Broken_Raw_Case> {};

TEST_P(Broken_Raw, NeverReadsAsAnAnswer) {
    const Broken_Raw_Case& c = GetParam();
    script->channels[0] = Raw_Channel;
    // Comes before the assignments below, because script_reply sets reported_size too and would
    // overwrite the case's value. At 300 bytes the reply is longer than any size a row reports.
    script_reply(std::vector<unsigned char>(300, 0x41));
    script->send_result = c.send_result;
    script->size_result = c.size_result;
    script->reported_size = c.reported_size;
    script->receive_result = c.receive_result;
    const LONG handle = open();
    std::vector<BYTE> answer(Answer_Size);
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer.data()), c.result);
    EXPECT_EQ(script->receive_calls, c.receive_calls);
}

// Negative results come back as they are (-6, -3), while counts that cannot be right become -1.
// Three bytes sent of six stop the exchange before any receive; a reported 257 stops it after the
// size query; 200 received where 16 were asked for is caught after the second call.
INSTANTIATE_TEST_SUITE_P(
    Answers, Broken_Raw,
    ::testing::Values(
        Broken_Raw_Case{"ShortSend", 3, -4, 10, Bidi_Script::Echo, -1, 0},
        Broken_Raw_Case{"SendError", -6, -4, 10, Bidi_Script::Echo, -6, 0},
        Broken_Raw_Case{"SizeQueryTimesOut", Bidi_Script::Echo, -3, 0, Bidi_Script::Echo, -3, 1},
        Broken_Raw_Case{"SizeQueryClaimsBytes", Bidi_Script::Echo, 12, 12, Bidi_Script::Echo, -1,
                        1},
        Broken_Raw_Case{"LongerThanTheAnswerBuffer", Bidi_Script::Echo, -4, 257, Bidi_Script::Echo,
                        -1, 1},
        Broken_Raw_Case{"MoreReceivedThanAsked", Bidi_Script::Echo, -4, 16, 200, -1, 2}),
    [](const auto& info) { return std::string(info.param.title); });

// Without a buffer there is nowhere to put the bytes, so the second receive is left out and the
// caller gets the size code instead of a count.
TEST_F(Scripted_Library, RawExchangeWithoutAnAnswerBufferStopsAtTheSize) {
    script->channels[0] = Raw_Channel;
    script_reply(std::vector<unsigned char>(20, 0x41));
    const LONG handle = open();
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, nullptr), Bidi_Size_Reported);
    EXPECT_EQ(script->receive_calls, 1);
}

// Builds an SNMP response whose object identifier ends with the request. Its length byte 0x15 is
// 21: the fifteen bytes listed after it plus the six of Information_Request. `value` must bring
// its own type and length bytes.
std::vector<unsigned char> reply_with_key(const std::vector<unsigned char>& value) {
    std::vector<unsigned char> reply = {
        0x30, 0x2F, 0x02, 0x01, 0x00, 0x04, 0x06, 'v',  'e',  'x',  'm',  'o',  'r',  0xA2, 0x22,
        0x02, 0x01, 0x01, 0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x30, 0x17, 0x30, 0x15, 0x06, 0x15,
        0x2B, 0x06, 0x01, 0x04, 0x01, 0x90, 0x66, 0x01, 0x02, 0x02, 0x2C, 0x01, 0x01, 0x02, 0x01};
    for (const BYTE byte : Information_Request)
        reply.push_back(byte);
    for (const unsigned char byte : value)
        reply.push_back(byte);
    return reply;
}

// The value has type 0x04 and length 5; its two leading zero bytes are not handed on, which leaves
// the 3 bytes "ABC". The buffer starts zeroed, so the text is terminated when read as a string.
TEST_F(Scripted_Library, SnmpExchangeSendsTheRequestAndTakesTheValue) {
    script_reply(reply_with_key({0x04, 0x05, 0x00, 0x00, 0x41, 0x42, 0x43}));
    const LONG handle = open();
    BYTE answer[Answer_Size] = {};
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(answer)), "ABC");
    EXPECT_EQ(script->sent_count, 53);
    EXPECT_EQ(script->last_receive_size, 256u);
    EXPECT_EQ(script->last_timeout, 5000u);
}

// The reply itself is well formed, so only the receive result can stop it from being taken. Here 0
// stays 0 and is not turned into -1.
TEST_F(Scripted_Library, SnmpExchangeReturnsAFailedReceiveAsItCame) {
    for (const std::int32_t result : {0, -3}) {
        script_reply(reply_with_key({0x04, 0x01, 0x41}));
        script->receive_result = result;
        const LONG handle = open();
        BYTE answer[Answer_Size] = {};
        EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer), result);
        channel.bidi_release();
    }
}

// Status_Query_Settings is shared by the whole process, so the last line restores it for later
// tests. The checks before it are EXPECTs, which let the test reach that line even when one fails.
TEST_F(Scripted_Library, InvalidSettingsSendNothing) {
    Status_Query_Settings.status_community.clear();
    const LONG handle = open();
    BYTE answer[Answer_Size] = {};
    EXPECT_EQ(channel.bidi_exchange(handle, Information_Request, 6, answer), -1);
    EXPECT_EQ(script->sent_count, 0);
    Status_Query_Settings = Status_Settings{};
}

} // namespace
