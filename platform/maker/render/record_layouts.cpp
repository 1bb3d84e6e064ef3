/*
 * Holds one table per record, which drives both the checking and the printing of that record. An
 * entry ties an offset and width to a kind, and the order of entries is the order of the printed
 * lines. Bytes without an entry do not appear in the output. Some offsets are repeated as named
 * constants in record_layouts.h for code that reads a field directly, such as 116 for
 * ColorAdjustSettings, so a moved field must be changed in both places.
 */
#include "record_layouts.h"

namespace {

using K = Field_Kind;

// Covers only the first two bytes of the record; bytes 2 and 3 need an entry of their own if they
// are to be seen.
constexpr Record_Field header(std::uint32_t value) {
    return {0, 2, K::Fixed, "Header", value};
}
// Four bytes wide; a two-byte gap has to be written out as a full entry.
constexpr Record_Field reserved(std::uint16_t offset) {
    return {offset, 4, K::Reserved, "Reserved"};
}
// Accepts any value in four bytes, which the comments show as a signed number.
constexpr Record_Field number(std::uint16_t offset, const char* name) {
    return {offset, 4, K::Number, name};
}

// The mode columns are the print mode the driver chose; the module only passes them on.
constexpr Record_Field Job_Settings_Fields[] = {
    header(9),
    number(4, "ModeColumn1"),
    number(8, "ColorMode"),
    number(12, "HorizontalResolution"),
    number(16, "VerticalResolution"),
    number(20, "ModeColumn6"),
    number(24, "ModeColumn7"),
    number(28, "PaperWidth"),
    number(32, "PaperLength"),
    number(36, "PrintableWidth"),
    number(40, "PrintableLength"),
    number(44, "PrintableWidth2"),
    number(48, "PrintableLength2"),
    reserved(52),
    number(56, "Margin"),
    number(60, "MediaCode"),
    reserved(64),
    reserved(68),
    number(72, "PrintOptions"),
    {76, 4, K::Flags, "PaperFlags"},
    reserved(80),
    number(84, "PaperSourceCode"),
    number(88, "PaperSizeCode"),
    {92, 2, K::Fixed, "InkMask", 0xFFFF},
    reserved(96),
    number(100, "ModeColumn3"),
    reserved(104),
    reserved(108),
    reserved(112),
    {116, 4, K::Address, "ColorAdjustSettings"},
    {120, 4, K::Address, "JobIdentity"},
    reserved(124),
    reserved(128),
    reserved(132),
    reserved(136),
    {140, 4, K::Path, "RenderModulePath"},
    reserved(144),
};

// The entries are not all aligned to four: the one at 46 covers bytes 46 to 49, and the two-byte
// one at 50 fills the rest up to 52. Bytes 36 to 45 have no entry.
constexpr Record_Field Color_Adjust_Fields[] = {
    header(8),
    {4, 4, K::Fixed, "DensityUnit", 0x100000},
    reserved(8),
    reserved(12),
    reserved(16),
    reserved(20),
    reserved(24),
    reserved(28),
    reserved(32),
    reserved(46),
    {50, 2, K::Reserved, "Reserved"},
    number(52, "InkDensity1"),
    number(56, "InkDensity2"),
    number(60, "InkDensity3"),
    number(64, "InkDensity4"),
    reserved(68),
    reserved(72),
    reserved(76),
    reserved(80),
    reserved(84),
    reserved(88),
    reserved(92),
    reserved(96),
    reserved(100),
    reserved(104),
    reserved(108),
    reserved(112),
    reserved(116),
};

// Each counted text must have its length exactly four bytes behind its address, as with
// DocumentName at 20 and its length at 24, because counted_length and identity_text read it there
// without consulting the table.
constexpr Record_Field Job_Identity_Fields[] = {
    header(6),
    reserved(4),
    reserved(8),
    {12, 4, K::Counted_Text, "UserName"},
    {16, 4, K::Length, "UserNameLength"},
    {20, 4, K::Counted_Text, "DocumentName"},
    {24, 4, K::Length, "DocumentNameLength"},
    {28, 4, K::Counted_Text, "ComputerName"},
    {32, 4, K::Length, "ComputerNameLength"},
    reserved(36),
    reserved(40),
    {44, 4, K::Counted_Text, "DriverIdentity"},
    {48, 4, K::Length, "DriverIdentityLength"},
    {52, 4, K::Counted_Text, "SystemText"},
    {56, 4, K::Length, "SystemTextLength"},
    reserved(60),
    reserved(64),
    reserved(68),
    reserved(72),
    reserved(76),
};

// This record has no header and starts with an address. The count is fixed at 1 to match the path
// list, of which only the first entry is read. The context may hold any value, 0 included.
constexpr Record_Field Module_Paths_Fields[] = {
    {0, 4, K::Path, "ColorModulePath"},        {4, 4, K::Path, "ToneModulePath"},
    {8, 4, K::Path_List, "ScreenModulePaths"}, {12, 4, K::Fixed, "ScreenModuleCount", 1},
    {16, 4, K::Address, "OutputCallback"},     {20, 4, K::Flags, "CallbackContext"},
};

// The pairs on a line read from left to right. PrinterInfo may be null, and Render_Job::init_page
// then leaves out its dump.
constexpr Record_Field Page_Settings_Fields[] = {
    header(3),           number(4, "ColorCorrection"),
    reserved(8),         {12, 4, K::Fixed, "ToneLevels", 16},
    reserved(16),        reserved(20),
    reserved(24),        reserved(28),
    reserved(32),        reserved(36),
    number(40, "Gamma"), reserved(44),
    reserved(48),        reserved(52),
    reserved(56),        {60, 4, K::Optional_Address, "PrinterInfo"},
    reserved(64),        reserved(68),
};

// The two bytes behind the header are written out here because reserved(2) would cover bytes 2 to
// 5 and overlap Abandoned at 4.
constexpr Record_Field Page_End_Fields[] = {
    header(1),
    {2, 2, K::Reserved, "Reserved"},
    {4, 4, K::Boolean, "Abandoned"},
};

} // namespace

// The extern declarations in the header let other sources use these const objects. Each span
// refers to its static table above, and the name becomes part of every printed line's prefix.
const Record_Layout Job_Settings_Layout{"Job_Settings", Job_Settings_Fields};
const Record_Layout Color_Adjust_Layout{"Color_Adjust_Settings", Color_Adjust_Fields};
const Record_Layout Job_Identity_Layout{"Job_Identity", Job_Identity_Fields};
const Record_Layout Module_Paths_Layout{"Module_Paths", Module_Paths_Fields};
const Record_Layout Page_Settings_Layout{"Page_Settings", Page_Settings_Fields};
const Record_Layout Page_End_Layout{"Page_End", Page_End_Fields};
