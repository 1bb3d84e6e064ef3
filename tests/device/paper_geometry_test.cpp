// The paper fields of Job_Settings, byte by byte: what fill_paper_geometry writes for each kind of
// list entry, source and resolution.
#include "device/render_records.h"
#include "device_fixture.h"
#include "module/media_names.h"
#include "record_bytes.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace {

// Byte offsets of four-byte fields in Job_Settings. They are plain numbers, so a member that moves
// in the struct makes the tests fail instead of moving the expectation along with it.
constexpr std::size_t Paper_Width = 28, Paper_Length = 32, Printable_Width = 36,
                      Printable_Length = 40, Printable_Width2 = 44, Printable_Length2 = 48,
                      Margin = 56, Flags = 76, Source_Code = 84, Paper_Code = 88;

// One call of fill_paper_geometry: the device members it depends on, the user size and flag passed
// in, and the fields it must write. An initializer_list only refers to its array, so the copies
// that ValuesIn makes still point at the arrays of Geometry_Cases, which last as long as that
// table.
struct Geometry_Case {
    const char* name;
    LONG device_id;
    LONG source;
    LONG source_code;
    LONG index;
    LONG resolution;
    float width;
    float length;
    LONG size_flag;
    std::initializer_list<Record_Field> fields;
};

Record_Field at(std::size_t offset, std::uint32_t value) {
    return {offset, 4, value};
}

// Named sizes give the paper, and the printable area is smaller by a margin on both sides: 4960 -
// 2 * 70 = 4820 at 600, 3508 - 2 * 35 = 3438 at 300. User sizes work the other way round: 500 mm
// at 300 is 5905 dots printable, rounded down, and the paper adds 84 to make 5989. Economy rolls
// keep the full length and leave Margin at 0. The size flag adds 0x20 to Flags on rolls, as in
// 0x80000801 to 0x80000821, but changes nothing for manual feed. Landscape and user sizes have
// paper code 256.
const Geometry_Case Geometry_Cases[] = {
    {"A4PortraitRollAt600",
     0,
     0,
     530,
     0,
     600,
     0,
     0,
     0,
     {at(Paper_Width, 4960), at(Paper_Length, 7016), at(Printable_Width, 4820),
      at(Printable_Length, 6876), at(Printable_Width2, 4820), at(Printable_Length2, 6876),
      at(Margin, 70), at(Flags, 0x80000000), at(Source_Code, 530), at(Paper_Code, 9)}},
    {"A4LandscapeRollAt300",
     0,
     0,
     530,
     1,
     300,
     0,
     0,
     1,
     {at(Paper_Width, 3508), at(Paper_Length, 2480), at(Printable_Width, 3438),
      at(Printable_Length, 2410), at(Printable_Width2, 3438), at(Printable_Length2, 2410),
      at(Margin, 35), at(Flags, 0x80000020), at(Source_Code, 530), at(Paper_Code, 256)}},
    {"A4EconomyRollAt300",
     0,
     1,
     256,
     0,
     300,
     0,
     0,
     0,
     {at(Paper_Width, 2480), at(Paper_Length, 3508), at(Printable_Width, 2410),
      at(Printable_Length, 3508), at(Printable_Width2, 2410), at(Printable_Length2, 3508),
      at(Flags, 0x80000801), at(Source_Code, 256), at(Paper_Code, 9)}},
    {"A4EconomyRollFlagged",
     0,
     1,
     256,
     0,
     300,
     0,
     0,
     1,
     {at(Paper_Width, 2480), at(Paper_Length, 3508), at(Printable_Width, 2410),
      at(Printable_Length, 3508), at(Printable_Width2, 2410), at(Printable_Length2, 3508),
      at(Flags, 0x80000821), at(Source_Code, 256), at(Paper_Code, 9)}},
    {"A0ManualFeedAt600IgnoresTheFlag",
     2,
     3,
     4,
     4,
     600,
     0,
     0,
     1,
     {at(Paper_Width, 19866), at(Paper_Length, 28086), at(Printable_Width, 19726),
      at(Printable_Length, 27946), at(Printable_Width2, 19726), at(Printable_Length2, 27946),
      at(Margin, 70), at(Flags, 0x80000010), at(Source_Code, 4), at(Paper_Code, 0x25D)}},
    {"UserDefinedRollAt300",
     0,
     0,
     530,
     19,
     300,
     500.0f,
     700.0f,
     1,
     {at(Paper_Width, 5989), at(Paper_Length, 8351), at(Printable_Width, 5905),
      at(Printable_Length, 8267), at(Printable_Width2, 5905), at(Printable_Length2, 8267),
      at(Margin, 35), at(Flags, 0x80000020), at(Source_Code, 530), at(Paper_Code, 256)}},
    {"UserDefinedManualFeedAt600",
     2,
     3,
     4,
     15,
     600,
     500.0f,
     700.0f,
     1,
     {at(Paper_Width, 168 + 11811), at(Paper_Length, 480 + 16535), at(Printable_Width, 11811),
      at(Printable_Length, 16535), at(Printable_Width2, 11811), at(Printable_Length2, 16535),
      at(Margin, 70), at(Flags, 0x80000010), at(Source_Code, 4), at(Paper_Code, 256)}},
    // Entry 12 of the group A economy list is "UserDefined" although no name selects it.
    {"UserDefinedEconomyRollAt300",
     0,
     1,
     256,
     11,
     300,
     500.0f,
     700.0f,
     0,
     {at(Paper_Width, 5989), at(Paper_Length, 8267), at(Printable_Width, 5905),
      at(Printable_Length, 8267), at(Printable_Width2, 5905), at(Printable_Length2, 8267),
      at(Flags, 0x80000801), at(Source_Code, 256), at(Paper_Code, 256)}},
    {"OtherResolutionWritesCodesAndFlagsOnly",
     0,
     0,
     530,
     0,
     100,
     0,
     0,
     1,
     {at(Flags, 0x80000020), at(Source_Code, 530), at(Paper_Code, 9)}},
    {"OtherDeviceWritesNothing", 3, 0, 530, 0, 300, 0, 0, 0, {}},
    {"IndexBeyondTheListWritesNothing", 2, 2, 7, 4, 300, 0, 0, 0, {}},
    {"NegativeIndexWritesNothing", 0, 0, 530, -1, 300, 0, 0, 0, {}},
};

// Device_Test already brings the gtest base class, so only the parameter interface is added.
class Paper_Geometry : public Device_Test, public testing::WithParamInterface<Geometry_Case> {};

TEST_P(Paper_Geometry, WritesThePaperFields) {
    const Geometry_Case& c = GetParam();
    // The members are set directly, without configuring a page, so a case can also hold
    // combinations such as device 3 or index -1.
    device->m_device_id = c.device_id;
    device->m_paper_source = c.source;
    device->m_paper_source_code = c.source_code;
    device->m_media_size_index = c.index;
    device->m_resolution = c.resolution;
    // The record must start as zeros, because expect_record requires 0 in every byte a case does
    // not list. For a case with an empty list this proves that nothing was written.
    Job_Settings record{};
    device->fill_paper_geometry(1, c.width, c.length, c.size_flag, &record);
    expect_record(record, c.fields);
}

INSTANTIATE_TEST_SUITE_P(Cases, Paper_Geometry, testing::ValuesIn(Geometry_Cases),
                         [](const testing::TestParamInfo<Geometry_Case>& info) {
                             // The case name becomes part of the test name, so it must be unique
                             // and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(Device_Test, HugeUserSizesStayWithinTheFields) {
    device->m_device_id = 0;
    device->m_paper_source = 0;
    // Entry 19 of this list is the user-defined size, so the width and length arguments are used.
    device->m_media_size_index = 19;
    device->m_resolution = 600;
    Job_Settings record{};
    device->fill_paper_geometry(1, 1e30f, -1e30f, 0, &record);
    // A size too large for the field is held at the limit instead of wrapping. The paper width
    // would be 168 more than the printable width, which no longer fits, so it stays at the limit
    // too.
    EXPECT_EQ(record_long(&record, Printable_Width), 0x7FFFFFFFu);
    EXPECT_EQ(record_long(&record, Paper_Width), 0x7FFFFFFFu);
    // The negative size stops at the lowest value. Adding 168 to that does fit, so the paper
    // length becomes 0x800000A8.
    EXPECT_EQ(record_long(&record, Printable_Length), 0x80000000u);
    EXPECT_EQ(record_long(&record, Paper_Length), static_cast<std::uint32_t>(-2147483648 + 168));
}

// The sizes of the paper the printer knows, by name, at 300 dots per inch.
struct Known_Size {
    // The paper code expected for portrait entries; landscape ones give 256 instead.
    LONG code;
    LONG width;
    LONG length;
};

// Portrait sizes in dots, rounded to the nearest: A4 is 210 mm by 297 mm, or 2480.3 by 3507.9,
// giving 2480 and 3508. ANSI_B, 11 by 17 inches, gives 3300 and 5100. The keys are the leading
// part of the list names, without the underscore that follows.
const std::map<std::u16string_view, Known_Size> Known_Sizes = {
    {u"A4", {9, 2480, 3508}},         {u"A3", {8, 3508, 4961}},
    {u"A2", {257, 4961, 7016}},       {u"A1", {606, 7016, 9933}},
    {u"A0", {605, 9933, 14043}},      {u"ANSI_B", {262, 3300, 5100}},
    {u"ANSI_C", {261, 5100, 6600}},   {u"ANSI_D", {611, 6600, 10200}},
    {u"ANSI_E", {610, 10200, 13200}}, {u"ARCH_A", {624, 2700, 3600}},
    {u"ARCH_B", {625, 3600, 5400}},   {u"ARCH_C", {626, 5400, 7200}},
    {u"ARCH_D", {627, 7200, 10800}},  {u"ARCH_E1", {660, 9000, 12600}},
    {u"ARCH_E", {628, 10800, 14400}},
};

// Entry n of every name list of the build has the geometry of the size its name gives.
TEST_F(Device_Test, EveryNamedEntryHasTheGeometryOfItsName) {
    // This must match the resolution of Known_Sizes. It also fixes the 70 dots taken off below, 35
    // on each side.
    device->m_resolution = 300;
    for (LONG device_id : {0, 2}) {
        for (LONG source = 0; source < Media_Paper_Sources; ++source) {
            // The lists are grouped by device: group 0 belongs to device 0 and group 1 to device
            // 2.
            const Media_Name_List& list = Media_Size_Names.lists[device_id == 2 ? 1 : 0][source];
            for (int entry = 0; entry < list.count; ++entry) {
                const std::u16string_view name = list.names[entry];
                // The user-defined entry has no size of its own to look up.
                if (name == User_Defined_Size_Name)
                    continue;
                SCOPED_TRACE(testing::Message() << "device " << device_id << " source " << source
                                                << " entry " << entry);
                const auto size =
                    std::find_if(Known_Sizes.begin(), Known_Sizes.end(), [&](const auto& known) {
                        // The added underscore keeps ARCH_E from matching a name that starts with
                        // ARCH_E1_, which would otherwise depend on the order of the map.
                        return name.starts_with(std::u16string(known.first) + u"_");
                    });
                // This has to stop the test, because size is dereferenced below and must not be
                // the end iterator. A name missing from Known_Sizes therefore fails here.
                ASSERT_NE(size, Known_Sizes.end());
                const bool landscape = name.find(u"_Paysage_") != std::u16string_view::npos;
                const bool economy = source == 1;
                const Known_Size& s = size->second;
                device->m_device_id = device_id;
                device->m_paper_source = source;
                device->m_media_size_index = entry;
                Job_Settings record{};
                device->fill_paper_geometry(0, 0, 0, 0, &record);
                // Landscape entries swap the two sides: A4 becomes 3508 wide and 2480 long.
                const LONG width = landscape ? s.length : s.width;
                const LONG length = landscape ? s.width : s.length;
                EXPECT_EQ(record_long(&record, Paper_Code), landscape ? 256u : s.code);
                EXPECT_EQ(record_long(&record, Paper_Width), static_cast<std::uint32_t>(width));
                EXPECT_EQ(record_long(&record, Paper_Length), static_cast<std::uint32_t>(length));
                EXPECT_EQ(record_long(&record, Printable_Width),
                          static_cast<std::uint32_t>(width - 70));
                // Economy rolls lose no length, so portrait A4 keeps 3508 there and has 3438 on
                // the other sources.
                EXPECT_EQ(record_long(&record, Printable_Length),
                          static_cast<std::uint32_t>(economy ? length : length - 70));
            }
        }
    }
}

} // namespace
