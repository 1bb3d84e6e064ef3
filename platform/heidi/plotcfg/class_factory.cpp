/*
 * Builds the standard host objects on request and returns each as a raw pointer that the factory
 * does not keep, so the caller must take ownership. Nearly every method passes its own name to
 * host_create, which gives null when Host_Faults marks that operation to fail, so callers must be
 * ready for null. The full capabilities and configuration objects also go through complete, which
 * fills them with default-built parts; the other objects are returned as their constructors left
 * them. The caps loader comes from the registered maker instead.
 */
#include <heidi/class_factory.h>

#include <heidi/plotter_definition.h>

#include "host_operation.h"
#include "standard_caps_loader.h"

namespace {

// The parts are locals passed by address, so the setters have to copy them; a setter that kept the
// pointer would be left with a dead stack object once this returns.
void add_standard_parts(HT_Plotter_Capabilities& capabilities) {
    HT_Media_Capabilities media;
    HT_Plotter_IO_Capabilities io;
    HT_Pen_Capabilities pen;
    HT_Raster_Capabilities raster;
    HT_Linetype_Capabilities linetype;
    HT_Res_Color_Mem_Capabilities res_color_mem;
    HT_Init_Term_Capabilities init_term;
    HT_Custom_Capabilities custom;
    capabilities.set_media_capabilities(&media);
    capabilities.set_io_capabilities(&io);
    capabilities.set_phys_pen_capabilities(&pen);
    capabilities.set_raster_capabilities(&raster);
    capabilities.set_linetype_capabilities(&linetype);
    capabilities.set_res_color_mem_capabilities(&res_color_mem);
    capabilities.set_init_term_capabilities(&init_term);
    capabilities.set_custom_capabilities(&custom);
}

// Six parts against the eight of the capabilities: raster and linetype have no counterpart here.
// These are locals too, so the same need for copying applies.
void add_standard_parts(HT_Plotter_Configuration& configuration) {
    HT_Media_Configuration media;
    HT_Plotter_IO_Configuration io;
    HT_Res_Color_Mem_Configuration res_color_mem;
    HT_Init_Term_Configuration init_term;
    HT_Pen_Configuration pen;
    HT_Custom_Configuration custom;
    configuration.set_media_configuration(&media);
    configuration.set_io_configuration(&io);
    configuration.set_res_color_mem_configuration(&res_color_mem);
    configuration.set_init_term_configuration(&init_term);
    configuration.set_phys_pen_configuration(&pen);
    configuration.set_custom_configuration(&custom);
}

// Takes over the new container and lets its type pick the add_standard_parts overload. The
// unique_ptr holds it while the parts go in, so that an exception from a setter deletes the
// container instead of leaking it.
template <class Container> Container* complete(Container* container) {
    std::unique_ptr<Container> owned(container);
    // Null when host_create was told to fail; it then passes through as the result.
    if (owned)
        add_standard_parts(*owned);
    return owned.release();
}

} // namespace

HT_Plotter_Class_Factory::~HT_Plotter_Class_Factory() = default;

HT_Std_Plotter_Class_Factory::HT_Std_Plotter_Class_Factory() = default;

HT_Std_Plotter_Class_Factory::~HT_Std_Plotter_Class_Factory() = default;

// The fault check is written out because the loader does not go through host_create. Null means
// either a requested fault or that no maker has been registered.
HT_Caps_Loader* HT_Std_Plotter_Class_Factory::HD_Create_Caps_Loader(
    HT_Smart_Pointer<HT_Error_Handler> handler) const {
    if (Host_Faults::should_fail(__func__))
        return nullptr;
    return make_standard_caps_loader(std::move(handler));
}

// The three text arguments are ignored, so they do not affect the result. __func__ has to be taken
// here: inside host_create it would give the helper's name, and a fault set for this operation
// would not match.
HT_Plotter_Capabilities*
HT_Std_Plotter_Class_Factory::HD_Create_Plotter_Capabilities(const WCHAR*, const WCHAR*,
                                                             const WCHAR*) const {
    return complete(host_create<HT_Std_Plotter_Capabilities>(__func__));
}

HT_Plotter_Configuration*
HT_Std_Plotter_Class_Factory::HD_Create_Plotter_Configuration(const WCHAR*, const WCHAR*,
                                                              const WCHAR*) const {
    return complete(host_create<HT_Std_Plotter_Configuration>(__func__));
}

// Does not go through complete, so the definition holds only what its constructor sets up. On a
// requested fault the handler is not passed on, and its reference is dropped with the parameter.
HT_Plotter_Definition* HT_Std_Plotter_Class_Factory::HD_Create_Plotter_Definition(
    HT_Smart_Pointer<HT_Error_Handler> handler) const {
    return host_create<HT_Std_Plotter_Definition>(__func__, std::move(handler));
}

HT_Meta_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Meta_Capabilities() const {
    return host_create<HT_Meta_Capabilities>(__func__);
}

HT_Model* HT_Std_Plotter_Class_Factory::HD_Create_Model() const {
    return host_create<HT_Model>(__func__);
}

HT_Family* HT_Std_Plotter_Class_Factory::HD_Create_Family() const {
    return host_create<HT_Family>(__func__);
}

HT_AutoCAD_Shoebox* HT_Std_Plotter_Class_Factory::HD_Create_AutoCAD_Shoebox() const {
    return host_create<HT_AutoCAD_Shoebox>(__func__);
}

// Starts with no AutoCAD part, a null plot status and an empty plot file name. An object from
// HD_Create_AutoCAD_Shoebox is copied when attached, so the caller still has to free its own.
HT_Shoebox* HT_Std_Plotter_Class_Factory::HD_Create_Shoebox() const {
    return host_create<HT_Shoebox>(__func__);
}

HT_Media_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Media_Capabilities() const {
    return host_create<HT_Media_Capabilities>(__func__);
}

HT_Plotter_IO_Capabilities*
HT_Std_Plotter_Class_Factory::HD_Create_Plotter_IO_Capabilities() const {
    return host_create<HT_Plotter_IO_Capabilities>(__func__);
}

HT_Pen_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Pen_Capabilities() const {
    return host_create<HT_Pen_Capabilities>(__func__);
}

HT_Raster_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Raster_Capabilities() const {
    return host_create<HT_Raster_Capabilities>(__func__);
}

HT_Linetype_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Linetype_Capabilities() const {
    return host_create<HT_Linetype_Capabilities>(__func__);
}

// The operation name follows the method, with ResColorMem in one word, and not the class; a fault
// has to be set under that spelling.
HT_Res_Color_Mem_Capabilities*
HT_Std_Plotter_Class_Factory::HD_Create_ResColorMem_Capabilities() const {
    return host_create<HT_Res_Color_Mem_Capabilities>(__func__);
}

HT_Init_Term_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_InitTerm_Capabilities() const {
    return host_create<HT_Init_Term_Capabilities>(__func__);
}

HT_Custom_Capabilities* HT_Std_Plotter_Class_Factory::HD_Create_Custom_Capabilities() const {
    return host_create<HT_Custom_Capabilities>(__func__);
}

HT_Media_Configuration* HT_Std_Plotter_Class_Factory::HD_Create_Media_Configuration() const {
    return host_create<HT_Media_Configuration>(__func__);
}

HT_Plotter_IO_Configuration*
HT_Std_Plotter_Class_Factory::HD_Create_Plotter_IO_Configuration() const {
    return host_create<HT_Plotter_IO_Configuration>(__func__);
}

HT_Pen_Configuration* HT_Std_Plotter_Class_Factory::HD_Create_Pen_Configuration() const {
    return host_create<HT_Pen_Configuration>(__func__);
}

HT_Res_Color_Mem_Configuration*
HT_Std_Plotter_Class_Factory::HD_Create_ResColorMem_Configuration() const {
    return host_create<HT_Res_Color_Mem_Configuration>(__func__);
}

HT_Init_Term_Configuration* HT_Std_Plotter_Class_Factory::HD_Create_InitTerm_Configuration() const {
    return host_create<HT_Init_Term_Configuration>(__func__);
}

// The operation name ends in a plural s, unlike the other creators of configuration parts, so a
// fault is matched as HD_Create_Custom_Configurations.
HT_Custom_Configuration* HT_Std_Plotter_Class_Factory::HD_Create_Custom_Configurations() const {
    return host_create<HT_Custom_Configuration>(__func__);
}

// The value goes straight to the constructor, so no separate setter call is needed afterwards.
HT_Std_String_Custom_Data*
HT_Std_Plotter_Class_Factory::HD_Create_String_Custom_Data(const WCHAR* value) const {
    return host_create<HT_Std_String_Custom_Data>(__func__, value);
}

HT_Std_Long_Custom_Data*
HT_Std_Plotter_Class_Factory::HD_Create_Long_Custom_Data(LONG value) const {
    return host_create<HT_Std_Long_Custom_Data>(__func__, value);
}

HT_Std_Boolean_Custom_Data*
HT_Std_Plotter_Class_Factory::HD_Create_Boolean_Custom_Data(bool value) const {
    return host_create<HT_Std_Boolean_Custom_Data>(__func__, value);
}

HT_Media_Size* HT_Std_Plotter_Class_Factory::HD_Create_Media_Size() const {
    return host_create<HT_Media_Size>(__func__);
}

HT_Media_Name* HT_Std_Plotter_Class_Factory::HD_Create_Media_Name() const {
    return host_create<HT_Media_Name>(__func__);
}

HT_Res_Color_Mem_Entry* HT_Std_Plotter_Class_Factory::HD_Create_ResColorMem_Entry() const {
    return host_create<HT_Res_Color_Mem_Entry>(__func__);
}

HT_Resolution* HT_Std_Plotter_Class_Factory::HD_Create_Resolution() const {
    return host_create<HT_Resolution>(__func__);
}

HT_Plotter_IO* HT_Std_Plotter_Class_Factory::HD_Create_Plotter_IO(
    HT_Smart_Pointer<HT_Error_Handler> handler) const {
    return host_create<HT_Std_Plotter_IO>(__func__, std::move(handler));
}
