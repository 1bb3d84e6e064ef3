/*
 * Defines the storage that the driver's device objects share. Static storage starts zeroed, so the
 * texts are empty until they are first filled.
 */
#include "module_state.h"

WCHAR g_driver_directory[Driver_Directory_Size];
int Band_Color_Table[256][3];
RASTER_Driver* Current_Device = nullptr;
bool Greyscale_Output = false;
bool Grey_Band_Table = false;
char Utf8_Buffer[Utf8_Buffer_Size];
// One more than the name length, for the terminator.
char Job_Document_Name[Job_Document_Name_Length + 1];
char Identity_User_Name[Identity_Text_Size];
char Identity_Computer_Name[Identity_Text_Size];
char Identity_Driver_Identity[Identity_Text_Size];
char Identity_System_Text[Identity_Text_Size];
char Render_Module_Path[Module_Path_Size];
char Color_Module_Path[Module_Path_Size];
char Tone_Module_Path[Module_Path_Size];
char Screen_Module_Path[Module_Path_Size];
DWORD Screen_Module_List[2];
