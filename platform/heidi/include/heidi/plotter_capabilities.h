// The plotter capabilities: the container of everything a plotter can do. The standard
// container starts empty; a driver's own container fills itself at construction. Setters keep
// copies of what they are given (the caller deletes its own object); getters share the held
// parts, so a loader fills them in place.
#pragma once

#include <heidi/census.h>
#include <heidi/custom_items.h>
#include <heidi/media_capabilities.h>
#include <heidi/owned_part.h>
#include <heidi/plain_parts.h>
#include <heidi/plotter_io_capabilities.h>
#include <heidi/res_color_mem_capabilities.h>
#include <heidi/smart_pointer.h>

class HT_Plotter_Capabilities {
public:
    virtual ~HT_Plotter_Capabilities();

    virtual HT_Smart_Pointer<HT_Media_Capabilities> get_media_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Plotter_IO_Capabilities> get_io_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Pen_Capabilities> get_phys_pen_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Raster_Capabilities> get_raster_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Linetype_Capabilities> get_linetype_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities>
    get_res_color_mem_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Init_Term_Capabilities> get_init_term_capabilities() const = 0;
    virtual HT_Smart_Pointer<HT_Custom_Capabilities> get_custom_capabilities() const = 0;

    // A null part empties the slot.
    virtual void set_media_capabilities(const HT_Media_Capabilities* part) = 0;
    virtual void set_io_capabilities(const HT_Plotter_IO_Capabilities* part) = 0;
    virtual void set_phys_pen_capabilities(const HT_Pen_Capabilities* part) = 0;
    virtual void set_raster_capabilities(const HT_Raster_Capabilities* part) = 0;
    virtual void set_linetype_capabilities(const HT_Linetype_Capabilities* part) = 0;
    virtual void set_res_color_mem_capabilities(const HT_Res_Color_Mem_Capabilities* part) = 0;
    virtual void set_init_term_capabilities(const HT_Init_Term_Capabilities* part) = 0;
    virtual void set_custom_capabilities(const HT_Custom_Capabilities* part) = 0;

    // A deep copy that the caller owns, or null when the host is told to fail the copy.
    virtual HT_Plotter_Capabilities* clone() const = 0;
};

class HT_Std_Plotter_Capabilities : public HT_Plotter_Capabilities {
public:
    HT_Std_Plotter_Capabilities();
    ~HT_Std_Plotter_Capabilities() override;

    HT_Smart_Pointer<HT_Media_Capabilities> get_media_capabilities() const override;
    HT_Smart_Pointer<HT_Plotter_IO_Capabilities> get_io_capabilities() const override;
    HT_Smart_Pointer<HT_Pen_Capabilities> get_phys_pen_capabilities() const override;
    HT_Smart_Pointer<HT_Raster_Capabilities> get_raster_capabilities() const override;
    HT_Smart_Pointer<HT_Linetype_Capabilities> get_linetype_capabilities() const override;
    HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities> get_res_color_mem_capabilities() const override;
    HT_Smart_Pointer<HT_Init_Term_Capabilities> get_init_term_capabilities() const override;
    HT_Smart_Pointer<HT_Custom_Capabilities> get_custom_capabilities() const override;

    void set_media_capabilities(const HT_Media_Capabilities* part) override;
    void set_io_capabilities(const HT_Plotter_IO_Capabilities* part) override;
    void set_phys_pen_capabilities(const HT_Pen_Capabilities* part) override;
    void set_raster_capabilities(const HT_Raster_Capabilities* part) override;
    void set_linetype_capabilities(const HT_Linetype_Capabilities* part) override;
    void set_res_color_mem_capabilities(const HT_Res_Color_Mem_Capabilities* part) override;
    void set_init_term_capabilities(const HT_Init_Term_Capabilities* part) override;
    void set_custom_capabilities(const HT_Custom_Capabilities* part) override;

    // The copy is a standard container, whatever class was cloned.
    HT_Plotter_Capabilities* clone() const override;

protected:
    HT_Std_Plotter_Capabilities(const HT_Std_Plotter_Capabilities& other);

private:
    HT_Owned_Part<HT_Media_Capabilities> m_media;
    HT_Owned_Part<HT_Plotter_IO_Capabilities> m_io;
    HT_Owned_Part<HT_Pen_Capabilities> m_phys_pen;
    HT_Owned_Part<HT_Raster_Capabilities> m_raster;
    HT_Owned_Part<HT_Linetype_Capabilities> m_linetype;
    HT_Owned_Part<HT_Res_Color_Mem_Capabilities> m_res_color_mem;
    HT_Owned_Part<HT_Init_Term_Capabilities> m_init_term;
    HT_Owned_Part<HT_Custom_Capabilities> m_custom;
    HT_Census m_census{"HT_Std_Plotter_Capabilities"};
};
