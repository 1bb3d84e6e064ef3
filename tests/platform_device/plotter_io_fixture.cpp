/*
 * Gives each test an empty port map, the default timeouts and a scratch folder, and supplies the
 * helpers that bind an I/O and make or read bytes. The port map is shared by the whole process, so
 * it is reset both before and after a test.
 */
#include "plotter_io_fixture.h"

#include <heidi/plotter_definition.h>
#include <heidi/port_map.h>
#include <win/text_conversion.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "scratch_folder.h"

namespace {

constexpr int Default_Timeout_Ms = 10000;

void reset_port_map() {
    HT_Port_Map::clear();
    HT_Port_Map::set_connect_timeout(Default_Timeout_Ms);
    HT_Port_Map::set_send_timeout(Default_Timeout_Ms);
}

} // namespace

void Plotter_IO_Test::SetUp() {
    Census_Test::SetUp();
    reset_port_map();
    std::string folder = (scratch_root() / "plotter_io_XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, so the string holds the real folder
    // only after this call.
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    m_folder = folder;
}

void Plotter_IO_Test::TearDown() {
    // The output is closed and unbound before its folder goes; the census comes last, once these
    // are released.
    io.close();
    io.bind(nullptr);
    reset_port_map();
    std::filesystem::remove_all(m_folder);
    Census_Test::TearDown();
}

void Plotter_IO_Test::bind_to(const std::u16string& port, const std::u16string& plot_file) {
    bind_io(io, port, plot_file);
}

void Plotter_IO_Test::bind_io(HT_Std_Plotter_IO& target, const std::u16string& port,
                              const std::u16string& plot_file,
                              HT_Smart_Pointer<HT_Plot_Status> status) {
    HT_Std_Plotter_Class_Factory factory;
    auto definition =
        std::make_unique<HT_Std_Plotter_Definition>(HT_Smart_Pointer<HT_Error_Handler>());
    definition->set_plotter_configuration(
        factory.HD_Create_Plotter_Configuration(u"plotter", u"driver", u"config"));
    definition->get_plotter_configuration()->get_io_configuration()->set_port_name(port.c_str());
    HT_Shoebox shoebox;
    shoebox.set_plot_file_name(plot_file.c_str());
    shoebox.set_plot_status(std::move(status));
    definition->set_shoebox(&shoebox);
    target.bind(definition.get());
}

bool Plotter_IO_Test::open_and_start() {
    return io.open(document) && io.start(0);
}

std::u16string widen(const std::string& text) {
    return win_text::utf8_to_utf16(text);
}

std::string narrow(const HT_String& text) {
    return win_text::utf16_to_utf8(text.text());
}

// A file that cannot be opened reads as empty, so a missing file and an empty one look alike.
std::vector<unsigned char> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

std::vector<unsigned char> pattern(std::size_t count, unsigned seed) {
    std::vector<unsigned char> bytes(count);
    unsigned state = seed;
    for (unsigned char& b : bytes) {
        // Unsigned arithmetic wraps by design. Seed 1 gives 1103527590, whose bits 16 to 23 make
        // the first byte 198.
        state = state * 1103515245u + 12345u;
        b = static_cast<unsigned char>(state >> 16);
    }
    return bytes;
}
