// The plotter definition: what the plot configuration system knows about one plotter. The
// standard definition holds the meta capabilities, the plotter capabilities and configuration,
// the shoebox, the error handler and the class factory `m_cf` that a driver's definition fills.
// Getters share the held objects. set_meta_capabilities, set_plotter_capabilities and
// set_plotter_configuration take ownership of what they are given (also when they fail);
// set_shoebox keeps a copy.
#pragma once

#include <heidi/bidi.h>
#include <heidi/census.h>
#include <heidi/class_factory.h>
#include <heidi/error.h>
#include <heidi/meta_capabilities.h>
#include <heidi/owned_part.h>
#include <heidi/palette.h>
#include <heidi/plotter_capabilities.h>
#include <heidi/plotter_configuration.h>
#include <heidi/shoebox.h>
#include <heidi/smart_pointer.h>
#include <heidi/string.h>
#include <windows.h>

class HT_Plotter_Definition {
public:
    virtual ~HT_Plotter_Definition();

    virtual HT_Smart_Pointer<HT_Meta_Capabilities> get_meta_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_Capabilities> get_plotter_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Bidi_Capabilities> get_bidi_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_Configuration> get_plotter_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Bidi_Configuration> get_bidi_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_Validator> get_plotter_validator() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_Class_Factory> get_class_factory() const = 0;
    virtual HT_Smart_Pointer<HT_Shoebox> get_shoebox() const = 0;
    virtual HT_Smart_Pointer<HT_Error_Handler> get_error_handler() const = 0;
    virtual void set_meta_capabilities(HT_Meta_Capabilities* meta) = 0;
    virtual void set_plotter_capabilities(HT_Plotter_Capabilities* capabilities) = 0;
    virtual void set_plotter_configuration(HT_Plotter_Configuration* configuration) = 0;
    virtual void set_shoebox(const HT_Shoebox* shoebox) = 0;
    virtual bool DevmodeConfigure(HWND parent) = 0;
    virtual bool Custom_Config_UI_Available() = 0;
    virtual bool CustomConfigure(HWND parent) = 0;
    virtual bool Longplot_UI_Available() = 0;
    virtual bool LongplotUI(HWND parent) = 0;
    virtual bool get_driver_hints_helpfile(HT_String& file, HT_String& topic) = 0;
    virtual bool get_true_device_colors(HT_Smart_Pointer<HT_Palette> palette) const = 0;
    // A deep copy that the caller owns, or null when the host is told to fail the copy.
    virtual HT_Plotter_Definition* clone() const = 0;
};

class HT_Std_Plotter_Definition : public HT_Plotter_Definition {
public:
    explicit HT_Std_Plotter_Definition(HT_Smart_Pointer<HT_Error_Handler> handler);
    ~HT_Std_Plotter_Definition() override;

    HT_Smart_Pointer<HT_Meta_Capabilities> get_meta_capabilities() const override;
    HT_Smart_Pointer<HT_Plotter_Capabilities> get_plotter_capabilities() const override;
    // The standard definition has no bidirectional parts and no validator: empty handles.
    HT_Smart_Pointer<HT_Bidi_Capabilities> get_bidi_capabilities() const override;
    HT_Smart_Pointer<HT_Plotter_Configuration> get_plotter_configuration() const override;
    HT_Smart_Pointer<HT_Bidi_Configuration> get_bidi_configuration() const override;
    HT_Smart_Pointer<HT_Plotter_Validator> get_plotter_validator() const override;
    HT_Smart_Pointer<HT_Plotter_Class_Factory> get_class_factory() const override;
    HT_Smart_Pointer<HT_Shoebox> get_shoebox() const override;
    HT_Smart_Pointer<HT_Error_Handler> get_error_handler() const override;
    void set_meta_capabilities(HT_Meta_Capabilities* meta) override;
    void set_plotter_capabilities(HT_Plotter_Capabilities* capabilities) override;
    void set_plotter_configuration(HT_Plotter_Configuration* configuration) override;
    void set_shoebox(const HT_Shoebox* shoebox) override;
    // The standard definition has no dialogs of its own: all of these answer false.
    bool DevmodeConfigure(HWND parent) override;
    bool Custom_Config_UI_Available() override;
    bool CustomConfigure(HWND parent) override;
    bool Longplot_UI_Available() override;
    bool LongplotUI(HWND parent) override;
    // No help file: false, both texts emptied.
    bool get_driver_hints_helpfile(HT_String& file, HT_String& topic) override;
    // No device colours: false, the palette untouched.
    bool get_true_device_colors(HT_Smart_Pointer<HT_Palette> palette) const override;
    // A standard definition with deep copies of the held parts, sharing the error handler and
    // the class factory.
    HT_Plotter_Definition* clone() const override;

protected:
    HT_Std_Plotter_Definition(const HT_Std_Plotter_Definition& other);

    HT_Smart_Pointer<HT_Plotter_Class_Factory> m_cf;

private:
    HT_Smart_Pointer<HT_Error_Handler> m_error_handler;
    HT_Owned_Part<HT_Meta_Capabilities> m_meta;
    HT_Owned_Part<HT_Plotter_Capabilities> m_capabilities;
    HT_Owned_Part<HT_Plotter_Configuration> m_configuration;
    HT_Owned_Part<HT_Shoebox> m_shoebox;
    HT_Census m_census{"HT_Std_Plotter_Definition"};
};
