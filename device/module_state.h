// State shared by every device object of the loaded driver: one plot and one printer query run at
// a time per loaded driver, so plain module-wide storage serves them all.
#pragma once

#include <windows.h>

class RASTER_Driver;

// Drive and directory of the host application followed by "drv\", where the printer maker's
// modules are; rewritten by every set_plotter_definition.
constexpr int Driver_Directory_Size = 262;
extern WCHAR g_driver_directory[Driver_Directory_Size];

// The output colour (red, green, blue, each 0 to 255) of every palette index of an indexed page.
extern int Band_Color_Table[256][3];

// The device through which the render module's output reaches the plotter I/O; null until the
// first drawing action of a picture.
extern RASTER_Driver* Current_Device;

// Grey output of the current picture, from a negative depth of the selected resolution entry: a
// true-colour page turns its band rows grey, an indexed page prints through a grey band table.
extern bool Greyscale_Output;
extern bool Grey_Band_Table;

// The texts for the render module's records, each overwritten by the next fill.
// UTF-8 result of RASTER_Driver::to_utf8, terminator included.
constexpr int Utf8_Buffer_Size = 260;
extern char Utf8_Buffer[Utf8_Buffer_Size];
// The drawing's name for Job_Identity, in UTF-8, formed by begin_picture.
constexpr int Job_Document_Name_Length = 96;
extern char Job_Document_Name[Job_Document_Name_Length + 1];
// The other texts of Job_Identity, in UTF-8.
constexpr int Identity_Text_Size = 264;
extern char Identity_User_Name[Identity_Text_Size];
extern char Identity_Computer_Name[Identity_Text_Size];
extern char Identity_Driver_Identity[Identity_Text_Size];
extern char Identity_System_Text[Identity_Text_Size];
// The driver folder's modules for Job_Settings and Module_Paths, in code page 1252: the render
// module, its colour, tone and screen companions, and the screen list {screen path, null} as
// 32-bit addresses.
constexpr int Module_Path_Size = Driver_Directory_Size + 16;
extern char Render_Module_Path[Module_Path_Size];
extern char Color_Module_Path[Module_Path_Size];
extern char Tone_Module_Path[Module_Path_Size];
extern char Screen_Module_Path[Module_Path_Size];
extern DWORD Screen_Module_List[2];
