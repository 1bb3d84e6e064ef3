// A caps loader reads a driver's capability data into a plotter definition's capabilities.
#pragma once

#include <heidi/error.h>
#include <heidi/plotter_definition.h>
#include <heidi/smart_pointer.h>

class HT_Caps_Loader {
public:
    // Replace: the lists the loader reads replace what the capabilities held. Merge: what is
    // read is added to what they hold.
    enum Load_Policy { Replace = 0, Merge = 1 };

    virtual ~HT_Caps_Loader();
    // True when the capabilities were loaded.
    virtual bool Load(HT_Smart_Pointer<HT_Plotter_Definition> definition, Load_Policy policy) = 0;
};

// The capability-file library lives above plotcfg; when it is loaded it registers the maker of
// its standard loader here, and the standard class factory's HD_Create_Caps_Loader uses it.
using HT_Caps_Loader_Maker = HT_Caps_Loader* (*)(HT_Smart_Pointer<HT_Error_Handler> handler);
void HT_Register_Standard_Caps_Loader(HT_Caps_Loader_Maker maker);
