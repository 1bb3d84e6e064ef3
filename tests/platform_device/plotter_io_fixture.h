// Tests of the plotter I/O: a standard I/O, a folder of its own for files, an empty port map and
// the default timeouts, and the census check of every host test.
#pragma once

#include <heidi/document_info.h>
#include <heidi/plot_status.h>
#include <heidi/plotter_io.h>

#include "../platform_heidi/census_fixture.h"

#include <string>
#include <vector>

class Plotter_IO_Test : public Census_Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Binds the I/O to a definition whose configuration names the port and whose shoebox names
    // the plot file (and carries the plot status, when one is given); the definition itself is
    // gone when this returns.
    void bind_to(const std::u16string& port, const std::u16string& plot_file = u"");
    static void bind_io(HT_Std_Plotter_IO& target, const std::u16string& port,
                        const std::u16string& plot_file,
                        HT_Smart_Pointer<HT_Plot_Status> status = {});
    // Opens and starts the I/O; false when either step fails.
    bool open_and_start();

    std::string file_path(const std::string& name) const { return m_folder + "/" + name; }

    HT_Std_Plotter_IO io{HT_Smart_Pointer<HT_Error_Handler>()};
    HT_Document_Info document;

private:
    std::string m_folder;
};

std::u16string widen(const std::string& text);
std::string narrow(const HT_String& text);
std::vector<unsigned char> read_file(const std::string& path);
// Bytes of every value, in an order that a dropped, doubled or reordered chunk would change.
std::vector<unsigned char> pattern(std::size_t count, unsigned seed = 1);
