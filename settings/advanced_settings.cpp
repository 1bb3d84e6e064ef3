/*
 * Defines the dialog's shared state, which starts with no tuning row.
 */
#include "advanced_settings.h"

#include "default_tuning_table.h"

Advanced_Settings_Store Advanced_Settings;
Tuning_Entry Current_Tuning;
int Tuning_Row = No_Tuning_Row;
bool Color_Output = false;
