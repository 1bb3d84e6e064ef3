// Module_Paths: the render module's companions in the driver folder, in code page 1252, and the
// output callback.
#include <cstring>

#include "device/module_state.h"
#include "device/render_records.h"
#include "device/spool_output.h"
#include "device_fixture.h"
#include "record_bytes.h"

namespace {

// screen_path is the expected first entry of the screen module list, in code page 1252 bytes.
struct Paths_Case {
    const char* name;
    LONG color4_mode;
    const char* screen_path;
};

class Module_Paths_Fill : public Device_Test, public testing::WithParamInterface<Paths_Case> {};

TEST_P(Module_Paths_Fill, NamesTheCompanionsAndTheCallback) {
    const Paths_Case& c = GetParam();
    // sizeof counts the literal's closing zero, so the folder is ended in the same copy. Ç is one
    // UTF-16 unit and must come out as the single byte C7; UTF-8 would give two bytes.
    std::memcpy(g_driver_directory, u"/opt/Ç/drv\\", sizeof u"/opt/Ç/drv\\");
    device->m_color4_mode = c.color4_mode;
    Module_Paths record;
    // The fill makes a field that fill_module_paths leaves unwritten differ from its expected
    // value.
    std::memset(&record, 0xCC, sizeof record);
    device->fill_module_paths(&record);
    // The record is five 4-byte fields at offsets 0 to 16, so the addresses in it are 32 bits
    // wide.
    expect_record(record, {{0, 4, address_of(Color_Module_Path)},
                           {4, 4, address_of(Tone_Module_Path)},
                           {8, 4, address_of(Screen_Module_List)},
                           {12, 4, 1},
                           {16, 4, address_of(reinterpret_cast<const void*>(&spool_output))}});
    EXPECT_EQ(record_text(&record, 0), "/opt/\xC7/drv\\K_VRC420.DLL");
    EXPECT_EQ(record_text(&record, 4), "/opt/\xC7/drv\\K_VTF208.DLL");
    // The field at offset 8 points to a list, not to a path: one path address, then a zero that
    // ends it.
    const void* list =
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(record_long(&record, 8)));
    EXPECT_EQ(record_text(list, 0), c.screen_path);
    EXPECT_EQ(record_long(list, 4), 0u);
}

// Mode 0 leaves the bare folder as the list's path; a non-zero mode, negative ones included, adds
// the file name.
const Paths_Case Paths_Cases[] = {
    {"ThreeColours", 0, "/opt/\xC7/drv\\"},
    {"FourthColour", 1, "/opt/\xC7/drv\\K_VSN71X.DLL"},
    {"AnyNonZeroMode", -3, "/opt/\xC7/drv\\K_VSN71X.DLL"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Module_Paths_Fill, testing::ValuesIn(Paths_Cases),
                         [](const testing::TestParamInfo<Paths_Case>& info) {
                             return std::string(info.param.name);
                         });

// A driver folder of the longest path still leaves room for the module's name.
TEST_F(Device_Test, TheLongestDriverFolderKeepsTheFileName) {
    // Fills all but the last unit, which takes the closing zero. The expected 261 letters plus the
    // 12 of the file name make 273 bytes, more than the folder's own array has units.
    for (int i = 0; i < Driver_Directory_Size - 1; ++i)
        g_driver_directory[i] = u'd';
    g_driver_directory[Driver_Directory_Size - 1] = 0;
    Module_Paths record{};
    device->fill_module_paths(&record);
    EXPECT_EQ(record_text(&record, 0), std::string(261, 'd') + "K_VRC420.DLL");
}

} // namespace
