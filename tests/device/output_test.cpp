// write_to_plotter and is_cancelled: the device's side of the plot output and the plot status.
#include <heidi/host_faults.h>
#include <heidi/port_map.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "device_fixture.h"
#include "scratch_folder.h"

namespace {

// Sends bytes through write_to_plotter into a file mapped to a port and reads the file back to see
// which of them went out. The fixture opens and starts the plotter I/O itself, without a picture,
// so that a test controls each single write. Host_Faults makes a write fall short, and the tests
// then compare the return value, m_output_failed and the reports of the plot status.
constexpr char16_t Port[] = u"LPT_OUTPUT_TEST";

// A port mapped to a file, written in place, so that every byte that went out can be seen.
class Plot_Output : public Device_Test {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_folder = scratch_root() / ("device_output_" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(Page_Setup{});
        ASSERT_TRUE(HT_Port_Map::set(Port, "file:" + plot_file()));
        source->get_plotter_configuration()->get_io_configuration()->set_port_name(Port);
        device->set_error_handler(handler);
        device->set_plotter_definition(source);
        device->m_plot_status = &status;
        ASSERT_TRUE(device->m_plotter_io->open(HT_Document_Info{}));
        ASSERT_TRUE(device->m_plotter_io->start(0));
    }
    void TearDown() override {
        // The output is closed before its port mapping and its folder go away, and the base class
        // comes last because its device is still used here.
        device->m_plotter_io->close();
        HT_Port_Map::remove(Port);
        std::filesystem::remove_all(m_folder);
        Device_Test::TearDown();
    }

    std::string plot_file() const { return (m_folder / "plot.prn").string(); }
    std::string written() {
        // Ends the output before reading, so a test calls this after its last write.
        device->m_plotter_io->abandon();
        std::ifstream in(plot_file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    HT_Std_Plot_Status status;

private:
    std::filesystem::path m_folder;
};

TEST_F(Plot_Output, WholeWritesReachThePlotFile) {
    EXPECT_EQ(device->write_to_plotter("AB", 2), 0);
    EXPECT_EQ(device->write_to_plotter("CDE", 3), 0);
    EXPECT_EQ(written(), "ABCDE");
    EXPECT_EQ(device->m_output_failed, 0);
    EXPECT_TRUE(status.get_reports().empty());
}

TEST_F(Plot_Output, OneShortWriteEndsTheOutputOfThePicture) {
    EXPECT_EQ(device->write_to_plotter("AB", 2), 0);
    Host_Faults::fail("write");
    EXPECT_EQ(device->write_to_plotter("CD", 2), 1);
    // A return of 0 does not mean that the bytes went out: after the failure, EF and GH are
    // dropped and still return 0, so the failure is signalled once by the return value and once in
    // the reports.
    EXPECT_EQ(device->write_to_plotter("EF", 2), 0);
    EXPECT_EQ(device->write_to_plotter("GH", 2), 0);
    EXPECT_EQ(device->m_output_failed, 1);
    EXPECT_EQ(status.get_reports(), std::vector<int>{HT_Plot_Status::Report_Output_Failed});
    EXPECT_EQ(written(), "AB");
}

TEST_F(Plot_Output, ShortWriteWithoutPlotStatusStillEndsTheOutput) {
    // With no status to report to, the return value of 1 and the dropping of later bytes must
    // still work.
    device->m_plot_status = nullptr;
    Host_Faults::fail("write");
    EXPECT_EQ(device->write_to_plotter("CD", 2), 1);
    EXPECT_EQ(device->write_to_plotter("EF", 2), 0);
    EXPECT_EQ(written(), "");
}

TEST_F(Plot_Output, CancellationComesFromThePlotStatus) {
    EXPECT_EQ(device->is_cancelled(), 0);
    status.cancel();
    EXPECT_EQ(device->is_cancelled(), 1);
    // The status object stays cancelled, but a device without a status counts as not cancelled.
    device->m_plot_status = nullptr;
    EXPECT_EQ(device->is_cancelled(), 0);
}

} // namespace
