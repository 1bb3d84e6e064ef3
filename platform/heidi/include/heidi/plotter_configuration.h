// The plotter configuration: the container of what one plot configuration selects. Same rules as
// the capabilities: the standard container starts empty, setters keep copies, getters share.
#pragma once

#include <heidi/census.h>
#include <heidi/custom_items.h>
#include <heidi/media_configuration.h>
#include <heidi/owned_part.h>
#include <heidi/plain_parts.h>
#include <heidi/plotter_io_configuration.h>
#include <heidi/res_color_mem_configuration.h>
#include <heidi/smart_pointer.h>

class HT_Plotter_Configuration {
public:
    virtual ~HT_Plotter_Configuration();

    virtual HT_Smart_Pointer<HT_Media_Configuration> get_media_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_IO_Configuration> get_io_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Res_Color_Mem_Configuration>
    get_res_color_mem_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Init_Term_Configuration> get_init_term_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Pen_Configuration> get_phys_pen_configuration() const = 0;
    virtual HT_Smart_Pointer<HT_Custom_Configuration> get_custom_configuration() const = 0;
    // Whether the host has checked the configuration against the capabilities, and whether it
    // is a driver's default configuration rather than one the user saved.
    virtual bool get_validated() const = 0;
    virtual bool get_default() const = 0;

    // A null part empties the slot.
    virtual void set_media_configuration(const HT_Media_Configuration* part) = 0;
    virtual void set_io_configuration(const HT_Plotter_IO_Configuration* part) = 0;
    virtual void set_res_color_mem_configuration(const HT_Res_Color_Mem_Configuration* part) = 0;
    virtual void set_init_term_configuration(const HT_Init_Term_Configuration* part) = 0;
    virtual void set_phys_pen_configuration(const HT_Pen_Configuration* part) = 0;
    virtual void set_custom_configuration(const HT_Custom_Configuration* part) = 0;

    // A deep copy that the caller owns, or null when the host is told to fail the copy.
    virtual HT_Plotter_Configuration* clone() const = 0;
};

class HT_Std_Plotter_Configuration : public HT_Plotter_Configuration {
public:
    HT_Std_Plotter_Configuration();
    ~HT_Std_Plotter_Configuration() override;

    HT_Smart_Pointer<HT_Media_Configuration> get_media_configuration() const override;
    HT_Smart_Pointer<HT_Plotter_IO_Configuration> get_io_configuration() const override;
    HT_Smart_Pointer<HT_Res_Color_Mem_Configuration>
    get_res_color_mem_configuration() const override;
    HT_Smart_Pointer<HT_Init_Term_Configuration> get_init_term_configuration() const override;
    HT_Smart_Pointer<HT_Pen_Configuration> get_phys_pen_configuration() const override;
    HT_Smart_Pointer<HT_Custom_Configuration> get_custom_configuration() const override;
    bool get_validated() const override { return m_validated; }
    bool get_default() const override { return m_default; }

    void set_media_configuration(const HT_Media_Configuration* part) override;
    void set_io_configuration(const HT_Plotter_IO_Configuration* part) override;
    void set_res_color_mem_configuration(const HT_Res_Color_Mem_Configuration* part) override;
    void set_init_term_configuration(const HT_Init_Term_Configuration* part) override;
    void set_phys_pen_configuration(const HT_Pen_Configuration* part) override;
    void set_custom_configuration(const HT_Custom_Configuration* part) override;

    // The copy is a standard container, whatever class was cloned.
    HT_Plotter_Configuration* clone() const override;

    // The host's own bookkeeping, outside the driver-visible slots.
    void set_validated(bool validated);
    void set_default(bool is_default);

protected:
    HT_Std_Plotter_Configuration(const HT_Std_Plotter_Configuration& other);

private:
    HT_Owned_Part<HT_Media_Configuration> m_media;
    HT_Owned_Part<HT_Plotter_IO_Configuration> m_io;
    HT_Owned_Part<HT_Res_Color_Mem_Configuration> m_res_color_mem;
    HT_Owned_Part<HT_Init_Term_Configuration> m_init_term;
    HT_Owned_Part<HT_Pen_Configuration> m_phys_pen;
    HT_Owned_Part<HT_Custom_Configuration> m_custom;
    bool m_validated = false;
    bool m_default = false;
    HT_Census m_census{"HT_Std_Plotter_Configuration"};
};
