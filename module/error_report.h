// Raising the driver's error reports. Every report carries the driver's resource module (whose
// string table holds the message), the message id, where it was raised, a detail and the revision
// stamp of the raising source (error_sources.h).
#pragma once

#include <heidi/error.h>

#include "error_sources.h"

// Message table of the resource module; the same ids in every build.
enum Driver_Message : UINT {
    Msg_Description_Format = 2,
    Msg_Memory_Allocation = 100,
    Msg_Unexpected_Null = 101,
    Msg_Device_Initialization = 102,
    Msg_Driver_Initialization = 103,
    Msg_File_Writer_Load = 104,
    Msg_Main_Image_Creation = 107,
    Msg_Image_Invalid = 108,
    Msg_Write_Context = 109,
    Msg_Temporary_File = 114,
    Msg_Palette_Install = 115,
    Msg_Invalid_Color_System = 116,
    // The custom properties' messages and the caption they share.
    Msg_Custom_Properties_Error = 200,
    Msg_Settings_File_Invalid = 201,
};

// Size of the buffers that texts of the resource module are loaded into.
constexpr int Message_Buffer_Size = 4096;

// The driver's resource module, or null while none is loaded.
HMODULE Driver_Resource_Module();

// Loads a string of the resource module; empty when it cannot be loaded.
std::u16string load_driver_string(UINT id);

template <class Report>
[[noreturn]] void raise_report(const Error_Source& source, int id, const WCHAR* location,
                               const WCHAR* detail) {
    throw Report(Driver_Resource_Module(), id, location, detail, source.stamp);
}

// A report whose detail is a message text of the resource module; an empty detail when the text
// cannot be loaded, the report is raised all the same.
template <class Report>
[[noreturn]] void raise_report_with_text(const Error_Source& source, int id, const WCHAR* location,
                                         UINT text_id) {
    raise_report<Report>(source, id, location, load_driver_string(text_id).c_str());
}
