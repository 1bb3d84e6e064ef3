#include "module_paths.h"

#include <cstring>

#include "raster.h"
#include "render_records.h"
#include "spool_output.h"

namespace {

constexpr char Color_Module_File[] = "K_VRC420.DLL";
constexpr char Tone_Module_File[] = "K_VTF208.DLL";
// The screen module serves the fourth colour; without it the module is given the folder alone.
constexpr char Screen_Module_File[] = "K_VSN71X.DLL";

} // namespace

void driver_folder_path(char (&path)[Module_Path_Size], const char* file) {
    if (WideCharToMultiByte(1252, 0, g_driver_directory, -1, path, Module_Path_Size, nullptr,
                            nullptr) == 0)
        path[0] = '\0';
    const std::size_t length = std::strlen(path);
    std::strncat(path, file, Module_Path_Size - 1 - length);
}

void RASTER_Driver::fill_module_paths(Module_Paths* record) {
    driver_folder_path(Color_Module_Path, Color_Module_File);
    driver_folder_path(Tone_Module_Path, Tone_Module_File);
    driver_folder_path(Screen_Module_Path, m_color4_mode != 0 ? Screen_Module_File : "");
    Screen_Module_List[0] = record_address(Screen_Module_Path);
    Screen_Module_List[1] = 0;

    *record = Module_Paths{};
    record->color_module_path = record_address(Color_Module_Path);
    record->tone_module_path = record_address(Tone_Module_Path);
    record->screen_module_paths = record_address(Screen_Module_List);
    record->screen_module_count = 1;
    record->output_callback =
        static_cast<DWORD>(reinterpret_cast<std::uintptr_t>(Spool_Output_Callback{spool_output}));
}
