// A dialog template in the layout CreateDialogParamW reads (win/dialog_template.h).
#pragma once

#include <win/dialog_template.h>

#include "byte_writer.h"

Bytes dialog_template_data(const win_dialog::Template& dialog);
