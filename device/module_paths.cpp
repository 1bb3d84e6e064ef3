/*
 * Forms the full paths of the companion modules in module-wide buffers and stores their addresses
 * in the Module_Paths record. The buffers are rewritten by each fill, so a record filled earlier
 * sees the new texts.
 */
#include "module_paths.h"

#include "raster.h"
#include "render_records.h"
#include "spool_output.h"

namespace {

constexpr WCHAR Color_Module_File[] = u"K_VRC420.DLL";
constexpr WCHAR Tone_Module_File[] = u"K_VTF208.DLL";
// The screen module serves the fourth colour; without it the module is given the folder alone.
constexpr WCHAR Screen_Module_File[] = u"K_VSN71X.DLL";

} // namespace

void driver_folder_path(char (&path)[Module_Path_Size], const WCHAR* file) {
    WCHAR wide[Module_Path_Size];
    _snwprintf(wide, Module_Path_Size, u"%s%s", g_driver_directory, file);
    // _snwprintf leaves out the terminator when the text fills the buffer, and the conversion
    // below reads up to a terminator.
    wide[Module_Path_Size - 1] = 0;
    // A failed conversion leaves an empty path, not a partial one.
    if (WideCharToMultiByte(1252, 0, wide, -1, path, Module_Path_Size, nullptr, nullptr) == 0)
        path[0] = '\0';
}

void RASTER_Driver::fill_module_paths(Module_Paths* record) {
    driver_folder_path(Color_Module_Path, Color_Module_File);
    driver_folder_path(Tone_Module_Path, Tone_Module_File);
    driver_folder_path(Screen_Module_Path, m_color4_mode != 0 ? Screen_Module_File : u"");
    Screen_Module_List[0] = record_address(Screen_Module_Path);
    Screen_Module_List[1] = 0;

    *record = Module_Paths{};
    record->color_module_path = record_address(Color_Module_Path);
    record->tone_module_path = record_address(Tone_Module_Path);
    record->screen_module_paths = record_address(Screen_Module_List);
    // The list holds one path even when that is the bare folder.
    record->screen_module_count = 1;
    record->output_callback =
        static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(Spool_Output_Callback{spool_output}));
}
