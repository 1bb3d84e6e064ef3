#include "plotter_io_fixture.h"
#include "tcp_listener.h"

#include <heidi/port_map.h>

#include <algorithm>

namespace {

using Tcp_IO_Test = Plotter_IO_Test;

TEST_F(Tcp_IO_Test, BytesArriveExactlyAtTheListener) {
    Tcp_Listener listener;
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", listener.destination()));
    bind_to(u"LPT1");
    const auto bytes = pattern(3 * 1024 * 1024 + 17);
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    std::size_t at = 0;
    for (std::size_t piece = 1; at < bytes.size(); piece = piece * 7 + 3) {
        const auto size = static_cast<DWORD>(std::min(piece, bytes.size() - at));
        ASSERT_EQ(io.write(bytes.data() + at, size), size) << narrow(io.get_last_error());
        at += size;
    }
    EXPECT_TRUE(io.close());
    EXPECT_EQ(listener.received(), bytes);
}

TEST_F(Tcp_IO_Test, ARefusedConnectionFailsTheOpen) {
    Refusing_Port port;
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", port.destination()));
    bind_to(u"LPT1");
    EXPECT_FALSE(io.open(document));
    EXPECT_NE(narrow(io.get_last_error()).find("refused"), std::string::npos)
        << narrow(io.get_last_error());
    EXPECT_FALSE(io.is_ready());
    EXPECT_FALSE(io.start(0));
}

// The peer never answers; only the connect timeout ends the attempt.
TEST_F(Tcp_IO_Test, AConnectionThatNeverComesUpFailsTheOpenAtTheTimeout) {
    Silent_Port port;
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", port.destination()));
    HT_Port_Map::set_connect_timeout(200);
    bind_to(u"LPT1");
    EXPECT_FALSE(io.open(document));
    EXPECT_NE(narrow(io.get_last_error()).find("timed out"), std::string::npos)
        << narrow(io.get_last_error());
}

// A printer that drops the connection: the writes come out short and the process lives on (no
// SIGPIPE), and the output stays failed.
TEST_F(Tcp_IO_Test, APeerThatDropsTheConnectionGivesAShortCount) {
    Tcp_Listener listener(1000);
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", listener.destination()));
    HT_Port_Map::set_send_timeout(5000);
    bind_to(u"LPT1");
    ASSERT_TRUE(open_and_start());
    const auto bytes = pattern(1024 * 1024);
    const DWORD size = static_cast<DWORD>(bytes.size());
    ASSERT_EQ(io.write(bytes.data(), 1000), 1000u);
    EXPECT_EQ(listener.received().size(), 1000u);
    DWORD written = size;
    // The socket buffers take a few megabytes before the reset arrives; far fewer than this.
    for (int i = 0; i < 256 && written == size; ++i)
        written = io.write(bytes.data(), size);
    EXPECT_LT(written, size);
    EXPECT_FALSE(io.is_ready());
    EXPECT_EQ(io.write(bytes.data(), 1), 0u);
    EXPECT_FALSE(io.close());
}

// A job that fits the socket buffers is not printed until the printer has read it: one that
// never reads fails the close once the send timeout has passed without progress.
TEST_F(Tcp_IO_Test, APrinterThatNeverReadsFailsTheClose) {
    Deaf_Printer printer;
    ASSERT_TRUE(HT_Port_Map::set(u"LPT1", printer.destination()));
    HT_Port_Map::set_send_timeout(300);
    bind_to(u"LPT1");
    ASSERT_TRUE(open_and_start()) << narrow(io.get_last_error());
    const auto bytes = pattern(1000);
    ASSERT_EQ(io.write(bytes.data(), 1000), 1000u);
    EXPECT_FALSE(io.close());
    EXPECT_NE(narrow(io.get_last_error()).find("waiting for the printer to take the job"),
              std::string::npos)
        << narrow(io.get_last_error());
}

TEST_F(Tcp_IO_Test, ReopeningMakesANewConnectionPerJob) {
    for (unsigned job = 1; job <= 2; ++job) {
        Tcp_Listener listener;
        ASSERT_TRUE(HT_Port_Map::set(u"LPT1", listener.destination()));
        bind_to(u"LPT1");
        const auto bytes = pattern(1000, job);
        ASSERT_TRUE(open_and_start());
        ASSERT_EQ(io.write(bytes.data(), 1000), 1000u);
        ASSERT_TRUE(io.close());
        EXPECT_EQ(listener.received(), bytes);
    }
}

} // namespace
