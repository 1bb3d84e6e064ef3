// What the host can tell of a page before anything is drawn, from the capabilities and the
// configuration alone: a printable area that does not fit the printable area the plug-in gives
// its size (the printer cannot put the page on that paper), and a page of more pixels than a
// 32-bit process has addresses (no page image can hold it). The plug-in would refuse either only
// once the page is drawn, or with a report that does not say why.
#pragma once

#include <heidi/geometry.h>
#include <heidi/plotter_definition.h>

#include <string>
#include <vector>

#include "cli/capability_notes.h"
#include "input/wrong_input_error.h"

class Page_Check_Error : public Wrong_Input_Error {
public:
    using Wrong_Input_Error::Wrong_Input_Error;
};

// Throws Page_Check_Error "<configuration>: ..." saying what does not fit, with the values.
void check_page(const HT_Plotter_Definition& definition, const std::string& configuration);

// Throws Page_Check_Error "<configuration>: ..." when the configured size is not one the device
// variant of the configuration's Device_ID prints (wider than its widest sheet, or left out of its
// paper tables), naming the variant that does. The plug-in would fail only once the page is
// begun, with a report that names a member of its own.
void check_device_variant(const HT_Plotter_Definition& definition, const Capability_Notes& notes,
                          const std::string& configuration);

// The paper of a size: its printable area with its margins, the same on either side; millimetres
// across and along.
struct Sheet_Size {
    double width = 0;
    double length = 0;
};
Sheet_Size sheet_of(const HT_Media_Size& size);

// Whether the device variant of the configuration's Device_ID prints the size; any size does
// where the notes give no variants.
bool configured_variant_prints(const HT_Plotter_Definition& definition,
                               const Capability_Notes& notes, const HT_Media_Size& size);

// The device variants of the notes that print the size, in their order.
std::vector<const Device_Variant*> variants_printing(const Capability_Notes& notes,
                                                     const HT_Media_Size& size);

// The whole pixels across and up the configured printable area at the selected resolution: what
// a drawing placed from the lower-left pixel may fill (the device prints at least these).
HT_Int_Size printable_pixels(const HT_Plotter_Definition& definition);
