/*
 * Checks how a port name becomes a destination string: through a mapping when one was set,
 * otherwise by reading an IPv4 address out of the name itself. The mappings and timeouts are
 * reached through static calls and so are shared by the tests. The fixture empties the mappings
 * around each test, and the timeout test puts back the values it found.
 */
#include <heidi/port_map.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class Port_Map_Test : public ::testing::Test {
protected:
    void SetUp() override { HT_Port_Map::clear(); }
    void TearDown() override { HT_Port_Map::clear(); }
};

struct Default_Case {
    const char16_t* port;
    const char* destination;
};

const Default_Case Default_Cases[] = {
    {u"IP_127.0.0.1", "tcp:127.0.0.1:9100"},
    {u"ip_10.20.30.40", "tcp:10.20.30.40:9100"},
    {u"IP_255.255.255.255", "tcp:255.255.255.255:9100"},
    {u"IP_256.1.1.1", ""},
    {u"IP_1.2.3", ""},
    {u"IP_1.2.3.4.5", ""},
    {u"IP_1.2.3.4 ", ""},
    {u"IP_", ""},
    {u"IP_\u00e9.1.1.1", ""},
    {u"XIP_1.2.3.4", ""},
    {u"LPT1", ""},
    {u"", ""},
};

TEST_F(Port_Map_Test, UnmappedPortsNamedAfterAnAddressGoToItsRawPrintingPort) {
    for (const Default_Case& c : Default_Cases)
        EXPECT_EQ(HT_Port_Map::find(c.port), c.destination)
            << std::string(c.port, c.port + std::char_traits<char16_t>::length(c.port));
    EXPECT_EQ(HT_Port_Map::find(nullptr), "");
}

TEST_F(Port_Map_Test, AMappingOverridesTheDefaultRegardlessOfCase) {
    ASSERT_TRUE(HT_Port_Map::set(u"ip_127.0.0.1", "tcp:127.0.0.1:4000"));
    ASSERT_TRUE(HT_Port_Map::set(u"Lpt1", "file:/tmp/lpt1.out"));
    EXPECT_EQ(HT_Port_Map::find(u"IP_127.0.0.1"), "tcp:127.0.0.1:4000");
    EXPECT_EQ(HT_Port_Map::find(u"LPT1"), "file:/tmp/lpt1.out");
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", "file:/tmp/other"));
    EXPECT_EQ(HT_Port_Map::find(u"lpt1"), "file:/tmp/other");
    // Removing uses another case than setting did. The name then falls back to its default on port
    // 9100, while LPT1, which has no default, reads as empty once cleared.
    HT_Port_Map::remove(u"IP_127.0.0.1");
    EXPECT_EQ(HT_Port_Map::find(u"IP_127.0.0.1"), "tcp:127.0.0.1:9100");
    HT_Port_Map::clear();
    EXPECT_EQ(HT_Port_Map::find(u"LPT1"), "");
}

TEST_F(Port_Map_Test, OnlyWellWrittenDestinationsAreTaken) {
    // The scheme must be lower case, the host a full numeric address, and the port plain digits
    // from 1 to 65535.
    const struct {
        const char* destination;
        bool taken;
    } cases[] = {
        {"file:/tmp/a b", true},
        {"tcp:127.0.0.1:1", true},
        {"tcp:10.1.2.3:65535", true},
        {"", false},
        {"file:", false},
        {"FILE:/tmp/a", false},
        {"ftp:/tmp/a", false},
        {"/tmp/a", false},
        {"tcp:127.0.0.1", false},
        {"tcp:127.0.0.1:", false},
        {"tcp:127.0.0.1:0", false},
        {"tcp:127.0.0.1:65536", false},
        {"tcp:127.0.0.1:-1", false},
        {"tcp:127.0.0.1:80x", false},
        {"tcp:127.0.0.1:+80", false},
        {"tcp:localhost:9100", false},
        {"tcp:1.2.3:80", false},
        {"tcp::80", false},
        {"tcp:127.0.0.1:80:81", false},
        {"tcp:127.0.0.1:99999999999", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HT_Port_Map::set(u"COM1", c.destination), c.taken) << c.destination;
        // COM1 has no default, so a refused destination shows up as an empty string.
        EXPECT_EQ(HT_Port_Map::find(u"COM1"), c.taken ? c.destination : "") << c.destination;
        // Without this, a mapping taken in one row would still be found in the next refused row.
        HT_Port_Map::clear();
    }
}

TEST_F(Port_Map_Test, APortNeedsAName) {
    EXPECT_FALSE(HT_Port_Map::set(u"", "file:/tmp/a"));
    EXPECT_FALSE(HT_Port_Map::set(nullptr, "file:/tmp/a"));
    EXPECT_EQ(HT_Port_Map::find(u""), "");
}

TEST_F(Port_Map_Test, TimeoutsNeverMeanWaitingForever) {
    const int connect = HT_Port_Map::get_connect_timeout();
    const int send = HT_Port_Map::get_send_timeout();
    for (int asked : {0, -5}) {
        HT_Port_Map::set_connect_timeout(asked);
        HT_Port_Map::set_send_timeout(asked);
        EXPECT_EQ(HT_Port_Map::get_connect_timeout(), 1);
        EXPECT_EQ(HT_Port_Map::get_send_timeout(), 1);
    }
    HT_Port_Map::set_connect_timeout(250);
    EXPECT_EQ(HT_Port_Map::get_connect_timeout(), 250);
    HT_Port_Map::set_connect_timeout(connect);
    HT_Port_Map::set_send_timeout(send);
}

} // namespace
