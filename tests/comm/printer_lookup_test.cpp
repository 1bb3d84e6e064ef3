// Finding the Windows printer of a plot configuration and its bidirectional library in the
// simulated system's printers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "comm/bidi_channel.h"
#include "comm/printer_lookup.h"
#include "simulated_printers.h"

namespace {

// The model without its HDI ending, since find_printer compares it with the driver name as it
// stands.
constexpr char Model[] = "ORVAN LW80R62K";

// Starts from a complete printer and replaces the driver name, the one property besides name and
// port that the lookup rows vary.
Test_Printer printer(const std::string& name, const std::string& driver, const std::string& port) {
    Test_Printer installed = orvan_printer(name, port);
    installed.driver_name = driver;
    return installed;
}

// Printer names go into the system as UTF-8 and come out in the code page, so the two spellings of
// one name can differ in length.
struct Lookup_Case {
    const char* title;
    std::vector<Test_Printer> printers;
    const char* port;
    // The name found, in code page 1252; null when none is.
    const char* found;
};

class Lookup : public ::testing::TestWithParam<Lookup_Case> {
protected:
    Simulated_Printers system;
};

TEST_P(Lookup, FindsTheFirstPrinterOfTheModelOnThePort) {
    const Lookup_Case& c = GetParam();
    system.install(c.printers);
    char name[Printer_Name_Size];
    // Leaves no zero in the buffer, so the terminator that EXPECT_STREQ relies on has to come from
    // find_printer.
    std::fill(std::begin(name), std::end(name), 'x');
    const LONG written = find_printer(Model, c.port, name);
    if (!c.found) {
        EXPECT_EQ(written, -1);
        return;
    }
    // The count includes the terminating zero: "Atelier" gives 8.
    EXPECT_EQ(written, static_cast<LONG>(std::string(c.found).size() + 1));
    EXPECT_STREQ(name, c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Printers, Lookup,
    ::testing::Values(Lookup_Case{"TwoPortsTheOneAsked",
                                  {printer("Bureau", Model, "IP_10.0.0.1"),
                                   printer("Atelier", Model, "IP_10.0.0.2")},
                                  "IP_10.0.0.2",
                                  "Atelier"},
                      Lookup_Case{"FirstWhosePortContainsIt",
                                  {printer("Salle 12", Model, "IP_10.0.0.12"),
                                   printer("Salle 1", Model, "IP_10.0.0.1")},
                                  "IP_10.0.0.1",
                                  "Salle 12"},
                      Lookup_Case{"DriverNameDiffersInCase",
                                  {printer("Bureau", "ORVAN lw80r62k", "IP_10.0.0.1")},
                                  "IP_10.0.0.1",
                                  nullptr},
                      Lookup_Case{"OtherDriverOnThePort",
                                  {printer("Bureau", "ORVAN LW80R62", "IP_10.0.0.1"),
                                   printer("Atelier", Model, "IP_10.0.0.3")},
                                  "IP_10.0.0.1",
                                  nullptr},
                      Lookup_Case{"PortCaseCounts",
                                  {printer("Bureau", Model, "IP_10.0.0.1")},
                                  "ip_10.0.0.1",
                                  nullptr},
                      Lookup_Case{"NoPrinterInstalled", {}, "IP_10.0.0.1", nullptr},
                      Lookup_Case{"NameInTheSystemCodePage",
                                  {printer("Traceur \xC3\x89tage", Model, "IP_10.0.0.1")},
                                  "IP_10.0.0.1",
                                  "Traceur \xC9tage"},
                      Lookup_Case{"NameBeyondTheBuffer",
                                  {printer(std::string(128, 'n'), Model, "IP_10.0.0.1")},
                                  "IP_10.0.0.1",
                                  nullptr}),
    [](const auto& info) { return std::string(info.param.title); });

class Library_Path : public ::testing::Test {
protected:
    Simulated_Printers system;
};

// The folder's forward slashes come back as backslashes, and the file name is the one
// orvan_printer puts into the driver data. `refused` stays empty, which is how a caller tells a
// usable name from a rejected one.
TEST_F(Library_Path, IsTheDriverFolderAndTheDataFileValue) {
    Test_Printer installed = orvan_printer("Bureau", "IP_10.0.0.1");
    installed.driver_folder = "/opt/orvan/drivers";
    system.install({installed});
    std::u16string refused;
    EXPECT_EQ(bidi_library_path("Bureau", refused), u"\\opt\\orvan\\drivers\\ORVBIDI6.DLL");
    EXPECT_EQ(refused, u"");
}

// The first entry has a similar key without the x86 ending and must not be taken for it; the
// second has the right key but no value. Neither counts as a refused name, so `refused` stays
// empty and only the load fails.
TEST_F(Library_Path, IsEmptyWithoutTheDataFileValue) {
    Test_Printer installed = orvan_printer("Bureau", "IP_10.0.0.1");
    installed.driver_data = {"ZLAPIB6Name=ORVBIDI6.DLL", "ZLAPIB6Namex86="};
    system.install({installed});
    std::u16string refused;
    EXPECT_EQ(bidi_library_path("Bureau", refused), u"");
    EXPECT_EQ(refused, u"");
    Bidi_Channel channel;
    EXPECT_EQ(channel.bidi_load("Bureau"), -1);
}

// Each of these names would reach past the driver's folder if it were joined to it.
class Refused_Library_Name : public Library_Path,
                             public ::testing::WithParamInterface<const char*> {};

// A rejected name is handed back in full, once by bidi_library_path and once by the channel after
// its failed load. That is what lets a caller report the name instead of treating the printer as
// one without a library.
TEST_P(Refused_Library_Name, IsNoPathAndIsNotLoaded) {
    Test_Printer installed = orvan_printer("Bureau", "IP_10.0.0.1");
    installed.driver_data = {std::string("ZLAPIB6Namex86=") + GetParam()};
    system.install({installed});
    std::u16string refused;
    EXPECT_EQ(bidi_library_path("Bureau", refused), u"");
    // Widens the name byte by byte, which is enough because the names below are ASCII.
    EXPECT_EQ(refused,
              std::u16string(GetParam(), GetParam() + std::char_traits<char>::length(GetParam())));
    Bidi_Channel channel;
    EXPECT_EQ(channel.bidi_load("Bureau"), -1);
    EXPECT_EQ(channel.refused_library(), refused);
}

// Covers both kinds of slash, a leading slash, a drive prefix without any slash, and the two dot
// names, which contain no separator at all. The cases are named by index because gtest does not
// allow these characters in test names.
INSTANTIATE_TEST_SUITE_P(Names, Refused_Library_Name,
                         ::testing::Values("..\\..\\elsewhere\\other.so", "../ORVBIDI6.DLL",
                                           "/usr/lib/other.so", "\\ORVBIDI6.DLL",
                                           "sub\\ORVBIDI6.DLL", "C:ORVBIDI6.DLL", "..", "."),
                         [](const auto& info) { return "Name" + std::to_string(info.index); });

// An empty name is looked up like any other and matches no printer; it does not fall back to the
// one installed.
TEST_F(Library_Path, IsEmptyForAPrinterNotInstalled) {
    system.install({orvan_printer("Bureau", "IP_10.0.0.1")});
    std::u16string refused;
    EXPECT_EQ(bidi_library_path("Atelier", refused), u"");
    EXPECT_EQ(bidi_library_path("", refused), u"");
}

// The counterpart to the refusals above: with the entries orvan_printer supplies, the same call
// loads and initialises a library, so a -1 there comes from the name and not from the setup.
TEST_F(Library_Path, LoadsTheApplicationFoldersLibrary) {
    system.install({orvan_printer("Bureau", "IP_127.0.0.1")});
    Bidi_Channel channel;
    EXPECT_EQ(channel.bidi_load("Bureau"), 0);
    channel.bidi_release();
}

} // namespace
