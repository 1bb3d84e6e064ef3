// Raising the driver's error reports. Every report carries the driver's resource module (whose
// string table holds the message), the message id, where it was raised, a detail and the revision
// stamp of the raising source (error_sources.h).
#pragma once

#include <heidi/error.h>
#include <heidi/smart_pointer.h>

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
    Msg_Store_File = 110,
    Msg_Temporary_File = 114,
    Msg_Palette_Install = 115,
    Msg_Invalid_Color_System = 116,
    // The custom properties' messages and the caption they share.
    Msg_Custom_Properties_Error = 200,
    Msg_Settings_File_Invalid = 201,
    // Import and export of the settings file: their refusals and the texts of their file dialogs.
    Msg_Export_Before_Ok = 202,
    Msg_Export_To_Temporary_Directory = 203,
    Msg_Import_Settings_File_Itself = 204,
    Msg_Import_Wrong_File_Name = 205,
    Msg_Import_Unreadable = 206,
    Msg_Import_Invalid = 207,
    Msg_Settings_File_Filter = 208,
    Msg_Import_Title = 209,
    Msg_Export_Title = 210,
    // A save of the settings file that failed: the file and the reason, from the reasons after.
    Msg_Settings_Not_Saved = 211,
    Msg_Reason_Disk_Full = 212,
    Msg_Reason_Access_Denied = 213,
    Msg_Reason_No_Folder = 214,
    Msg_Reason_Busy = 215,
    Msg_Reason_System_Error = 216,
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

// A failure the driver has dealt with itself (the picture it broke ends cleanly) goes to the
// host's error handler instead of being raised, so that nothing but the host's reports leaves a
// call. Without a handler it is raised, so that it is never lost.
template <class Report>
void hand_report(const HT_Smart_Pointer<HT_Error_Handler>& handler, const Error_Source& source,
                 int id, const WCHAR* location, const WCHAR* detail) {
    if (!handler)
        raise_report<Report>(source, id, location, detail);
    handler->report(Report(Driver_Resource_Module(), id, location, detail, source.stamp));
}

// A report whose detail is a message text of the resource module; an empty detail when the text
// cannot be loaded, the report is raised all the same.
template <class Report>
[[noreturn]] void raise_report_with_text(const Error_Source& source, int id, const WCHAR* location,
                                         UINT text_id) {
    raise_report<Report>(source, id, location, load_driver_string(text_id).c_str());
}
