// The printer information query of set_plotter_definition against real peers on 127.0.0.1:
// net-snmp's agent on the SNMP channel, a printer of the test's own on the raw channel, and the
// page settings that carry what came back to the render module.
#include <heidi/shoebox.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../device/device_fixture.h"
#include "comm/status_settings.h"
#include "device/module_state.h"
#include "draw/rasterdraw.h"
#include "raw_printer.h"
#include "scratch_folder.h"
#include "simulated_printers.h"
#include "snmp_agent.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Ends in HDI, while the printer is installed under the driver name without it; the query finds
// the printer only after that ending has been cut.
constexpr char16_t Model[] = u"ORVAN LW80R62K HDI";
constexpr char16_t Port[] = u"IP_127.0.0.1";
// 36 characters, more than the 32 bytes that one Printer_Info line of the plot carries, so the
// tests also see a second line.
const std::string Payload = "LW80R62K;FW 2.14;INK C80 M75 Y90 K60";

Bytes info_of(const RASTER_Driver& driver) {
    return Bytes(std::begin(driver.m_printer_info), std::end(driver.m_printer_info));
}

// The driver's 256 bytes of information: the payload, then zeros. An answer that leaves old bytes
// behind the payload would not compare equal.
Bytes expected_info(const std::string& payload) {
    Bytes info(payload.begin(), payload.end());
    info.resize(256, 0);
    return info;
}

// Two capital hexadecimal digits a byte, high half first, as the plot's Printer_Info lines are
// expected to write them.
std::string hex(const Bytes& bytes) {
    static const char Digits[] = "0123456789ABCDEF";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

// Runs the whole way from a plot configuration to the finished plot file. A test first starts its
// peer and puts the peer's port into the environment, then calls configure_for, in which the query
// takes place, and checks the driver's information. plot_page comes last and shows what of it
// reaches the stream. A peer or setting that is added after configure_for comes too late for that
// query.
class Printer_Query : public Device_Test {
protected:
    void SetUp() override {
        Device_Test::SetUp();
        // Clears what the caller's environment may hold, so each test starts from the library's
        // own channels and ports and sets just what it needs.
        for (const char* setting :
             {"ORVAN_BIDI_CHANNELS", "ORVAN_BIDI_SNMP_PORT", "ORVAN_BIDI_RAW_PORT"})
            unsetenv(setting);
        system.install({orvan_printer("ORVAN LW80R62K Bureau", "IP_127.0.0.1")});
    }
    void TearDown() override {
        for (const char* setting :
             {"ORVAN_BIDI_CHANNELS", "ORVAN_BIDI_SNMP_PORT", "ORVAN_BIDI_RAW_PORT"})
            unsetenv(setting);
        // Several tests do not plot; removing a file that does not exist is no error for
        // std::filesystem::remove.
        std::filesystem::remove(plot_file());
        Device_Test::TearDown();
    }

    // The peers report the port they listen on, and the library learns it through the environment.
    // The 1 makes setenv replace a value that is already there.
    static void set_port(const char* setting, std::uint16_t port) {
        setenv(setting, std::to_string(port).c_str(), 1);
    }

    // The host's plot of one blank page with the model and port of a plot configuration; the
    // printer query runs in set_plotter_definition.
    void configure_for(const char16_t* model, const char16_t* port) {
        Page_Setup page;
        page.area = {0.0f, 20.0f, 0.0f, 11.0f};
        HT_Smart_Pointer<HT_Plotter_Definition> source = make_source(page);
        HT_Model record;
        record.set_model_name(model);
        source->get_meta_capabilities()->attach_model(&record);
        source->get_plotter_configuration()->get_io_configuration()->set_port_name(port);
        HT_Shoebox shoebox;
        // Widened character by character, which holds for an ASCII path.
        const std::string file = plot_file();
        shoebox.set_plot_file_name(std::u16string(file.begin(), file.end()).c_str());
        source->set_shoebox(&shoebox);
        // Has to precede the next call: the query runs inside set_plotter_definition, and a
        // refused library is reported to this handler.
        device->set_error_handler(handler);
        device->set_plotter_definition(source);
    }

    std::string plot_page() {
        // std::end of the literal lies behind its terminating zero, so the copy into
        // g_driver_directory below is terminated as well.
        const std::u16string folder(std::begin(ORVAN_APP14_DRIVER_FOLDER),
                                    std::end(ORVAN_APP14_DRIVER_FOLDER));
        std::copy(folder.begin(), folder.end(), g_driver_directory);
        device->establish_configuration();
        HT_Document_Info document;
        document.document_name.copy(u"plan.dxf");
        device->begin_picture(&document);
        // The page stays blank, since the tests look only at the page settings and the end of the
        // file.
        raster_plotter_clear_drawing_buffer(device.get());
        device->end_picture();
        // Read after end_picture, when the page has been ended; binary mode keeps the bytes as
        // they were written.
        std::ifstream in(plot_file(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The process number keeps test programs running side by side from writing to the same file.
    // Tests within one process share the name, and TearDown removes the file between them.
    std::string plot_file() const {
        return (scratch_root() / ("printer_query_" + std::to_string(getpid()) + ".prn")).string();
    }

    Simulated_Printers system;
};

TEST_F(Printer_Query, TakesTheAnswerOfTheSnmpAgent) {
    Snmp_Agent agent(Default_Status_Community, information_object(Default_Status_Enterprise),
                     printer_information_answer(Payload));
    // The agent is already running at this point, and its port must be known before configure_for
    // sends the query.
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    configure_for(Model, Port);
    EXPECT_EQ(device->m_printer_info_valid, 1);
    EXPECT_EQ(info_of(*device), expected_info(Payload));

    // The render module writes the information it is given with the page settings.
    const std::string stream = plot_page();
    const Bytes info = expected_info(Payload);
    // Offset 0 with the first 32 bytes, that is 64 digits; the line end in the search text makes
    // sure that nothing follows them.
    EXPECT_NE(stream.find("%%ORVAN-Printer_Info: 0 " + hex(Bytes(info.begin(), info.begin() + 32)) +
                          "\n"),
              std::string::npos)
        << stream.substr(0, 2000);
    // The second line starts at offset 32 and holds the last four characters of the payload, "
    // K60" or 20 4B 36 30, followed by 28 zero bytes.
    EXPECT_NE(stream.find("%%ORVAN-Printer_Info: 32 " +
                          hex(Bytes(info.begin() + 32, info.begin() + 64)) + "\n"),
              std::string::npos);
}

TEST_F(Printer_Query, TakesTheAnswerOfTheRawPort) {
    // The unusable type 2 comes first, so the channel has to pass over it to reach 0x10000005, the
    // raw channel.
    setenv("ORVAN_BIDI_CHANNELS", "2,0x10000005,4", 1);
    Raw_Printer printer(printer_information_answer(Payload));
    set_port("ORVAN_BIDI_RAW_PORT", printer.port());
    configure_for(Model, Port);
    // On the raw channel the request arrives as the bare six bytes, without the SNMP message
    // around them.
    EXPECT_EQ(printer.request(), (Bytes{0x68, 0x63, 0x02, 0x00, 0x01, 0x00}));
    EXPECT_EQ(device->m_printer_info_valid, 1);
    EXPECT_EQ(info_of(*device), expected_info(Payload));
}

// A byte every 150 ms never makes the pause that ends an answer: the exchange's time-out ends
// it, long before the whole answer could have come, and the plot goes on without printer
// information.
TEST_F(Printer_Query, TricklingRawPrinterLeavesNoInformationAndPrintingGoesOn) {
    setenv("ORVAN_BIDI_CHANNELS", "0x10000005", 1);
    // The payload grows to 96 bytes and the answer to at least 113 with its frame. At 150 ms a
    // byte that takes about 17 seconds, well beyond the raw exchange's time-out of 10000 ms.
    Raw_Printer printer(printer_information_answer(Payload + std::string(60, '.')),
                        std::chrono::milliseconds(150));
    set_port("ORVAN_BIDI_RAW_PORT", printer.port());
    const auto start = std::chrono::steady_clock::now();
    configure_for(Model, Port);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    RecordProperty("set_plotter_definition_seconds", std::to_string(spent.count()));
    EXPECT_EQ(device->m_printer_info_valid, 0);
    const std::string stream = plot_page();
    EXPECT_NE(stream.find("%%EOF"), std::string::npos);
    // Without valid information the lines are left out altogether rather than written as zeros.
    EXPECT_EQ(stream.find("%%ORVAN-Printer_Info:"), std::string::npos);
}

// The name leads back to the real library, so only the refusal keeps it from being loaded.
TEST_F(Printer_Query, LibraryNamedByAPathIsRefusedAndIsReported) {
    Test_Printer printer = orvan_printer("ORVAN LW80R62K Bureau", "IP_127.0.0.1");
    const std::string name = std::string("..\\drv\\") + Bidi_Library_File;
    printer.driver_data = {"ZLAPIB6Namex86=" + name};
    system.install({printer});
    // The agent stands ready with a good answer, so if the library were loaded after all, the
    // information would turn out valid and the test would fail.
    Snmp_Agent agent(Default_Status_Community, information_object(Default_Status_Enterprise),
                     printer_information_answer(Payload));
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    configure_for(Model, Port);
    EXPECT_EQ(device->m_printer_info_valid, 0);
    const std::u16string wide(name.begin(), name.end());
    // The report has to carry the name exactly as the driver data spells it, so that whoever reads
    // it can find the entry.
    expect_handed_report(*handler,
                         {false, 103, u"query_printer_information",
                          u"the bidirectional library ZLAPIB6Namex86=" + wide +
                              u" of the printer's driver data is no file name in the driver's "
                              u"folder: it is not loaded",
                          Raster_Stamp});
    // The refusal costs only the printer information; the plot is still written to its end.
    EXPECT_NE(plot_page().find("%%EOF"), std::string::npos);
}

TEST_F(Printer_Query, UsesTheCommunityAndEnterpriseOfTheDriverData) {
    Test_Printer printer = orvan_printer("ORVAN LW80R62K Bureau", "IP_127.0.0.1");
    // Added behind the entries orvan_printer supplies, so the library is still found. The settings
    // must be in place before the printer is installed and queried.
    printer.driver_data.push_back("status_community=atelier");
    printer.driver_data.push_back("status_enterprise=5000");
    system.install({printer});
    // Serves this community and this enterprise number instead of the defaults, so a query that
    // ignored the driver data would get no information.
    Snmp_Agent agent("atelier", information_object(5000), printer_information_answer("A"));
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    configure_for(Model, Port);
    EXPECT_EQ(device->m_printer_info_valid, 1);
    EXPECT_EQ(info_of(*device), expected_info("A"));
}

// A wrong community gets no answer from the agent: the query waits out its time-out and the
// plot goes on without printer information. The delay is the price of a printer that does not
// answer; it is recorded, not asserted.
TEST_F(Printer_Query, WrongCommunityGetsNoAnswerAndPrintingGoesOn) {
    Snmp_Agent agent("autre", information_object(Default_Status_Enterprise),
                     printer_information_answer(Payload));
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    const auto start = std::chrono::steady_clock::now();
    configure_for(Model, Port);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    RecordProperty("set_plotter_definition_seconds", std::to_string(spent.count()));
    EXPECT_EQ(device->m_printer_info_valid, 0);
    // The information is all zero and not merely marked invalid, so nothing half received is left
    // in it.
    EXPECT_EQ(info_of(*device), Bytes(256, 0));
    const std::string stream = plot_page();
    EXPECT_NE(stream.find("%%EOF"), std::string::npos);
    EXPECT_EQ(stream.find("%%ORVAN-Printer_Info:"), std::string::npos);
}

// Here nothing at all comes back, whatever the community, so the query can end only by its
// time-out. As above, the time spent is recorded and not checked.
TEST_F(Printer_Query, SilentPrinterLeavesNoInformation) {
    Silent_Agent agent;
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    const auto start = std::chrono::steady_clock::now();
    configure_for(Model, Port);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    RecordProperty("set_plotter_definition_seconds", std::to_string(spent.count()));
    EXPECT_EQ(device->m_printer_info_valid, 0);
}

TEST_F(Printer_Query, BrokenAnswerIsNotTaken) {
    Bytes broken = printer_information_answer(Payload);
    // Cuts the last byte of the answer's end. The agent still sends a proper SNMP reply around it,
    // so the query gets a value and it is the answer's layout that fails.
    broken.pop_back();
    Snmp_Agent agent(Default_Status_Community, information_object(Default_Status_Enterprise),
                     broken);
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    configure_for(Model, Port);
    EXPECT_EQ(device->m_printer_info_valid, 0);
    EXPECT_EQ(info_of(*device), Bytes(256, 0));
}

// Every definition asks anew: what an earlier printer said does not outlive a configuration
// whose printer cannot be found.
TEST_F(Printer_Query, EveryDefinitionAsksAnew) {
    Snmp_Agent agent(Default_Status_Community, information_object(Default_Status_Enterprise),
                     printer_information_answer(Payload));
    set_port("ORVAN_BIDI_SNMP_PORT", agent.port());
    configure_for(Model, Port);
    // An ASSERT, because the second half proves nothing unless the first query really left
    // information behind.
    ASSERT_EQ(device->m_printer_info_valid, 1);
    // Cut down, this model is "ORVAN LW80R62", one letter short of the installed driver name, so
    // no printer matches. The agent is still running and would answer, so a query sent anyway
    // would show up as valid information.
    configure_for(u"ORVAN LW80R62 HDI", Port);
    EXPECT_EQ(device->m_printer_info_valid, 0);
    EXPECT_EQ(info_of(*device), Bytes(256, 0));
}

} // namespace
