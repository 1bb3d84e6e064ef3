// What the module knows of every record the driver hands it: each field's offset, width, how it
// is checked and how it is shown in the structured comments of the output.
#pragma once

#include <cstdint>
#include <span>

enum class Field_Kind {
    Fixed,            // a value the record must hold: its header and its markers
    Reserved,         // must be 0
    Number,           // any value, shown in decimal
    Flags,            // any value, shown in hexadecimal
    Boolean,          // 0 or 1
    Address,          // must not be null
    Optional_Address, // may be null
    Path,             // address of a zero-terminated code page 1252 text
    Path_List,        // address of a list {path, null}
    Counted_Text,     // address of a zero-terminated UTF-8 text whose length is the next field
    Length,           // the length of the counted text before it
};

struct Record_Field {
    std::uint16_t offset;
    std::uint8_t width; // 2 or 4 bytes
    Field_Kind kind;
    const char* name;
    std::uint32_t fixed = 0;
};

struct Record_Layout {
    const char* name;
    std::span<const Record_Field> fields;
};

extern const Record_Layout Job_Settings_Layout;
extern const Record_Layout Color_Adjust_Layout;
extern const Record_Layout Job_Identity_Layout;
extern const Record_Layout Module_Paths_Layout;
extern const Record_Layout Page_Settings_Layout;
extern const Record_Layout Page_End_Layout;

// Offsets the module itself acts on.
namespace job_settings {
inline constexpr std::uint16_t Horizontal_Resolution = 12;
inline constexpr std::uint16_t Vertical_Resolution = 16;
inline constexpr std::uint16_t Paper_Width = 28;
inline constexpr std::uint16_t Paper_Length = 32;
inline constexpr std::uint16_t Printable_Width = 36;
inline constexpr std::uint16_t Printable_Length = 40;
inline constexpr std::uint16_t Margin = 56;
inline constexpr std::uint16_t Paper_Size_Code = 88;
inline constexpr std::uint16_t Color_Adjust = 116;
inline constexpr std::uint16_t Job_Identity = 120;
inline constexpr std::uint16_t Render_Module_Path = 140;
} // namespace job_settings

namespace job_identity {
inline constexpr std::uint16_t User_Name = 12;
inline constexpr std::uint16_t Document_Name = 20;
} // namespace job_identity

namespace module_paths {
inline constexpr std::uint16_t First_Path = 0;
inline constexpr std::uint16_t Second_Path = 4;
inline constexpr std::uint16_t Third_Path_List = 8;
inline constexpr std::uint16_t Output_Callback = 16;
inline constexpr std::uint16_t Callback_Context = 20;
} // namespace module_paths

namespace page_settings {
inline constexpr std::uint16_t Printer_Info = 60;
inline constexpr std::uint32_t Printer_Info_Size = 256;
} // namespace page_settings

namespace page_end {
inline constexpr std::uint16_t Abandoned = 4;
}
