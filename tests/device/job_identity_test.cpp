// Job_Identity: the user, document, computer, driver and system texts in UTF-8, each cut to its
// limit, at the addresses and lengths of the record.
#include <cstring>
#include <string>

#include "device/module_state.h"
#include "device/render_records.h"
#include "device_fixture.h"
#include "record_bytes.h"

namespace {

class Job_Identity_Fill : public Device_Test {
protected:
    // The simulated names and version belong to the process, not to the device, so they are undone
    // after every test. A null name ends the simulation, which SendsTheMachinesNames depends on.
    void TearDown() override {
        Platform_Set_User_Name(nullptr);
        Platform_Set_Computer_Name(nullptr);
        Platform_Set_System_Version(10, 0, 19045, VER_PLATFORM_WIN32_NT);
        Device_Test::TearDown();
    }
    // The returned record holds addresses of module buffers such as Identity_User_Name, not the
    // texts themselves. The next fill writes to the same buffers, so a test has to read the texts
    // before it calls this again.
    Job_Identity fill() {
        Job_Identity record;
        // The record starts with a recognisable pattern instead of zeros, so a field that
        // fill_job_identity leaves unwritten cannot pass for an intended zero.
        std::memset(&record, 0xCC, sizeof record);
        device->fill_job_identity(&record);
        return record;
    }
};

std::u16string repeated(char16_t c, int count) {
    return std::u16string(static_cast<std::size_t>(count), c);
}

// The system's name in UTF-16 and the UTF-8 bytes expected in the record; the expected length is
// taken from sent.size().
struct Name_Case {
    const char* name;
    std::u16string system_name;
    std::string sent;
};

TEST_F(Job_Identity_Fill, UserNamesAreCutTo48Bytes) {
    // The cut falls between characters, not inside one. 47 letters and the two bytes of é make 49,
    // so é is dropped whole and 47 bytes remain; with 46 letters é ends exactly at byte 48 and
    // stays. Characters outside code page 1252 turn into one question mark each. 63 characters are
    // accepted and then cut, while 64 give an empty text.
    const Name_Case cases[] = {
        {"Plain", u"jdupont", "jdupont"},
        {"SixtyBytes", repeated(u'u', 60), std::string(48, 'u')},
        {"TwoByteCharacterAtByte48", repeated(u'u', 47) + u"é", std::string(47, 'u')},
        {"TwoByteCharacterBefore", repeated(u'u', 46) + u"éz", std::string(46, 'u') + "\xC3\xA9"},
        {"NoFormInCp1252", u"김철수", "???"},
        {"SixtyThreeCharactersFit", repeated(u'v', 63), std::string(48, 'v')},
        {"LongerNamesCountAsEmpty", repeated(u'w', 64), ""},
    };
    for (const Name_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform_Set_User_Name(c.system_name.c_str());
        const Job_Identity record = fill();
        EXPECT_EQ(record_text(&record, 12), c.sent);
        EXPECT_EQ(record_long(&record, 16), c.sent.size());
        EXPECT_EQ(record_long(&record, 12), address_of(Identity_User_Name));
    }
}

TEST_F(Job_Identity_Fill, ComputerNamesAreCutTo32Bytes) {
    // A euro sign takes three bytes in UTF-8, so ten of the sixteen fit into 32 bytes, 30 in all;
    // an eleventh would end at byte 33. Seventeen characters give an empty text, not a cut one.
    const Name_Case cases[] = {
        {"Plain", u"ATELIER-07", "ATELIER-07"},
        {"SixteenCharactersFit", u"€€€€€€€€€€€€€€€€",
         "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
         "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
         "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC"
         "\xE2\x82\xAC"},
        {"SeventeenCountAsEmpty", repeated(u'c', 17), ""},
    };
    for (const Name_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform_Set_Computer_Name(c.system_name.c_str());
        const Job_Identity record = fill();
        EXPECT_EQ(record_text(&record, 28), c.sent);
        EXPECT_EQ(record_long(&record, 32), c.sent.size());
    }
}

struct Version_Case {
    DWORD major;
    DWORD minor;
    DWORD platform;
    std::string text;
};

TEST_F(Job_Identity_Fill, SystemTextNamesNtVersionsFourToSix) {
    // The numbers appear when the platform is NT and the major version is 4, 5 or 6. Versions 3.51
    // and 10.0, and 6.1 on another platform, leave the bare prefix. The build number 7601 does not
    // show up in the text.
    const Version_Case cases[] = {
        {6, 1, VER_PLATFORM_WIN32_NT, "WinNT.6.1"}, {5, 12, VER_PLATFORM_WIN32_NT, "WinNT.5.12"},
        {4, 0, VER_PLATFORM_WIN32_NT, "WinNT.4.0"}, {10, 0, VER_PLATFORM_WIN32_NT, "WinNT."},
        {3, 51, VER_PLATFORM_WIN32_NT, "WinNT."},   {6, 1, 1, "WinNT."},
    };
    for (const Version_Case& c : cases) {
        SCOPED_TRACE(c.text);
        Platform_Set_System_Version(c.major, c.minor, 7601, c.platform);
        const Job_Identity record = fill();
        EXPECT_EQ(record_text(&record, 52), c.text);
        EXPECT_EQ(record_long(&record, 56), c.text.size());
    }
}

TEST_F(Job_Identity_Fill, LaysTheRecordOut) {
    Platform_Set_User_Name(u"jdupont");
    Platform_Set_Computer_Name(u"ATELIER-07");
    Platform_Set_System_Version(6, 1, 7601, VER_PLATFORM_WIN32_NT);
    // The document name is written straight into the module's buffer, because it does not come
    // from the system. It has 14 characters but 15 bytes, as é takes two, and 15 is the length
    // expected at offset 24.
    std::strcpy(Job_Document_Name, "plan_\xC3\xA9tage.dwg");
    const Job_Identity record = fill();
    // Offset, size and value of each field. Every text is an address followed by a length in bytes
    // without the terminator, such as 9 for WinNT.6.1 at offsets 52 and 56.
    expect_record(record, {{0, 2, 6},
                           {12, 4, address_of(Identity_User_Name)},
                           {16, 4, 7},
                           {20, 4, address_of(Job_Document_Name)},
                           {24, 4, 15},
                           {28, 4, address_of(Identity_Computer_Name)},
                           {32, 4, 10},
                           {44, 4, address_of(Identity_Driver_Identity)},
                           {48, 4, 14},
                           {52, 4, address_of(Identity_System_Text)},
                           {56, 4, 9}});
    EXPECT_EQ(record_text(&record, 44), "ORVAN HDI 1.00");
    EXPECT_EQ(record_text(&record, 20), "plan_\xC3\xA9tage.dwg");
}

// The real machine's names are what a plot sends when nothing is simulated.
TEST_F(Job_Identity_Fill, SendsTheMachinesNames) {
    WCHAR user[64] = {};
    DWORD size = 64;
    ASSERT_TRUE(GetUserNameW(user, &size));
    const Job_Identity record = fill();
    std::string expected;
    // Letters outside ASCII become a question mark, which here just marks the name as not
    // predictable by this simple loop.
    for (const WCHAR* c = user; *c; ++c)
        expected += *c < 0x80 ? static_cast<char>(*c) : '?';
    // The text is compared when the whole name is ASCII. For other names the check of the length
    // below is what remains.
    if (expected.find('?') == std::string::npos) {
        EXPECT_EQ(record_text(&record, 12), expected.substr(0, 48));
    }
    EXPECT_EQ(std::strlen(Identity_User_Name), record_long(&record, 16));
}

} // namespace
