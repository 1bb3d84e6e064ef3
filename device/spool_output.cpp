#include "spool_output.h"

#include "copy_spool.h"
#include "module_state.h"
#include "raster.h"

// The stream goes to the plotter while the module produces it, and into the copy file for the
// further copies; until a drawing action names the device, nothing is sent.
int spool_output(DWORD, const BYTE* bytes, DWORD count) {
    if (Current_Device)
        Current_Device->write_to_plotter(bytes, count);
    copy_spool_record(bytes, count);
    return 1;
}
