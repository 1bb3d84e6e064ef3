// Refuses a record that does not hold what the module was promised.
#pragma once

#include "record_layouts.h"

// Fails with Result_Unidentified when the record is null or a field breaks its kind's rule.
void check_record(const Record_Layout& layout, const void* record);
