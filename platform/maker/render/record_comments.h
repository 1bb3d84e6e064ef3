// The structured comments that show a record, one line per field:
//   %%ORVAN-<record>: <offset> <field name> <value>
#pragma once

#include "output_stream.h"
#include "record_layouts.h"

// The record must have passed check_record: its addresses are followed.
void write_record_comments(Output_Stream& out, const Record_Layout& layout, const void* record);
