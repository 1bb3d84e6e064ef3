// The plotter class factory: every host object of the plot configuration system is made through
// it, so that a driver's factory can put its own classes in where it needs them. Creation
// operations return new objects that the caller owns, or null when none results.
#pragma once

#include <heidi/census.h>
#include <heidi/custom_data.h>
#include <heidi/custom_items.h>
#include <heidi/error.h>
#include <heidi/media_capabilities.h>
#include <heidi/media_configuration.h>
#include <heidi/meta_capabilities.h>
#include <heidi/plain_parts.h>
#include <heidi/plotter_capabilities.h>
#include <heidi/plotter_configuration.h>
#include <heidi/plotter_io.h>
#include <heidi/plotter_io_capabilities.h>
#include <heidi/plotter_io_configuration.h>
#include <heidi/res_color_mem_capabilities.h>
#include <heidi/res_color_mem_configuration.h>
#include <heidi/shoebox.h>
#include <heidi/smart_pointer.h>

class HT_Caps_Loader;
class HT_Plotter_Definition;

class HT_Plotter_Class_Factory {
public:
    virtual ~HT_Plotter_Class_Factory();

    virtual HT_Caps_Loader*
    HD_Create_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler) const = 0;
    // The three texts name the plotter, its driver and its configuration; the standard
    // containers do not keep them.
    virtual HT_Plotter_Capabilities* HD_Create_Plotter_Capabilities(const WCHAR* plotter,
                                                                    const WCHAR* driver,
                                                                    const WCHAR* config) const = 0;
    virtual HT_Plotter_Configuration*
    HD_Create_Plotter_Configuration(const WCHAR* plotter, const WCHAR* driver,
                                    const WCHAR* config) const = 0;
    virtual HT_Plotter_Definition*
    HD_Create_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler) const = 0;
    virtual HT_Meta_Capabilities* HD_Create_Meta_Capabilities() const = 0;
    virtual HT_Model* HD_Create_Model() const = 0;
    virtual HT_Family* HD_Create_Family() const = 0;
    virtual HT_AutoCAD_Shoebox* HD_Create_AutoCAD_Shoebox() const = 0;
    virtual HT_Shoebox* HD_Create_Shoebox() const = 0;

    virtual HT_Media_Capabilities* HD_Create_Media_Capabilities() const = 0;
    virtual HT_Plotter_IO_Capabilities* HD_Create_Plotter_IO_Capabilities() const = 0;
    virtual HT_Pen_Capabilities* HD_Create_Pen_Capabilities() const = 0;
    virtual HT_Raster_Capabilities* HD_Create_Raster_Capabilities() const = 0;
    virtual HT_Linetype_Capabilities* HD_Create_Linetype_Capabilities() const = 0;
    virtual HT_Res_Color_Mem_Capabilities* HD_Create_ResColorMem_Capabilities() const = 0;
    virtual HT_Init_Term_Capabilities* HD_Create_InitTerm_Capabilities() const = 0;
    virtual HT_Custom_Capabilities* HD_Create_Custom_Capabilities() const = 0;

    virtual HT_Media_Configuration* HD_Create_Media_Configuration() const = 0;
    virtual HT_Plotter_IO_Configuration* HD_Create_Plotter_IO_Configuration() const = 0;
    virtual HT_Pen_Configuration* HD_Create_Pen_Configuration() const = 0;
    virtual HT_Res_Color_Mem_Configuration* HD_Create_ResColorMem_Configuration() const = 0;
    virtual HT_Init_Term_Configuration* HD_Create_InitTerm_Configuration() const = 0;
    virtual HT_Custom_Configuration* HD_Create_Custom_Configurations() const = 0;

    virtual HT_Std_String_Custom_Data* HD_Create_String_Custom_Data(const WCHAR* value) const = 0;
    virtual HT_Std_Long_Custom_Data* HD_Create_Long_Custom_Data(LONG value) const = 0;
    virtual HT_Std_Boolean_Custom_Data* HD_Create_Boolean_Custom_Data(bool value) const = 0;
    virtual HT_Media_Size* HD_Create_Media_Size() const = 0;
    virtual HT_Media_Name* HD_Create_Media_Name() const = 0;
    virtual HT_Res_Color_Mem_Entry* HD_Create_ResColorMem_Entry() const = 0;
    virtual HT_Resolution* HD_Create_Resolution() const = 0;
    // The output of a device; reports of its failures are meant for the handler.
    virtual HT_Plotter_IO*
    HD_Create_Plotter_IO(HT_Smart_Pointer<HT_Error_Handler> handler) const = 0;
};

// The host's own objects. Every creation operation answers null when the host is told to fail
// it (Host_Faults, by the operation's name).
class HT_Std_Plotter_Class_Factory : public HT_Plotter_Class_Factory {
public:
    HT_Std_Plotter_Class_Factory();
    ~HT_Std_Plotter_Class_Factory() override;

    // The loader of the capability-file library when that library is loaded, else null.
    HT_Caps_Loader*
    HD_Create_Caps_Loader(HT_Smart_Pointer<HT_Error_Handler> handler) const override;
    // Complete containers: every part present, each empty. The parts go in through the
    // containers' setters, so a fault armed on one of those fires here too.
    HT_Plotter_Capabilities* HD_Create_Plotter_Capabilities(const WCHAR* plotter,
                                                            const WCHAR* driver,
                                                            const WCHAR* config) const override;
    HT_Plotter_Configuration* HD_Create_Plotter_Configuration(const WCHAR* plotter,
                                                              const WCHAR* driver,
                                                              const WCHAR* config) const override;
    // A standard definition on the handler, with no parts and no class factory.
    HT_Plotter_Definition*
    HD_Create_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler) const override;
    HT_Meta_Capabilities* HD_Create_Meta_Capabilities() const override;
    HT_Model* HD_Create_Model() const override;
    HT_Family* HD_Create_Family() const override;
    HT_AutoCAD_Shoebox* HD_Create_AutoCAD_Shoebox() const override;
    HT_Shoebox* HD_Create_Shoebox() const override;

    HT_Media_Capabilities* HD_Create_Media_Capabilities() const override;
    HT_Plotter_IO_Capabilities* HD_Create_Plotter_IO_Capabilities() const override;
    HT_Pen_Capabilities* HD_Create_Pen_Capabilities() const override;
    HT_Raster_Capabilities* HD_Create_Raster_Capabilities() const override;
    HT_Linetype_Capabilities* HD_Create_Linetype_Capabilities() const override;
    HT_Res_Color_Mem_Capabilities* HD_Create_ResColorMem_Capabilities() const override;
    HT_Init_Term_Capabilities* HD_Create_InitTerm_Capabilities() const override;
    HT_Custom_Capabilities* HD_Create_Custom_Capabilities() const override;

    HT_Media_Configuration* HD_Create_Media_Configuration() const override;
    HT_Plotter_IO_Configuration* HD_Create_Plotter_IO_Configuration() const override;
    HT_Pen_Configuration* HD_Create_Pen_Configuration() const override;
    HT_Res_Color_Mem_Configuration* HD_Create_ResColorMem_Configuration() const override;
    HT_Init_Term_Configuration* HD_Create_InitTerm_Configuration() const override;
    HT_Custom_Configuration* HD_Create_Custom_Configurations() const override;

    HT_Std_String_Custom_Data* HD_Create_String_Custom_Data(const WCHAR* value) const override;
    HT_Std_Long_Custom_Data* HD_Create_Long_Custom_Data(LONG value) const override;
    HT_Std_Boolean_Custom_Data* HD_Create_Boolean_Custom_Data(bool value) const override;
    HT_Media_Size* HD_Create_Media_Size() const override;
    HT_Media_Name* HD_Create_Media_Name() const override;
    HT_Res_Color_Mem_Entry* HD_Create_ResColorMem_Entry() const override;
    HT_Resolution* HD_Create_Resolution() const override;
    // A standard plotter I/O, not yet bound.
    HT_Plotter_IO* HD_Create_Plotter_IO(HT_Smart_Pointer<HT_Error_Handler> handler) const override;

private:
    HT_Census m_census{"HT_Std_Plotter_Class_Factory"};
};
