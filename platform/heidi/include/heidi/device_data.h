// The base of every plotter device: what the host renders a plot into. It carries the renderer's
// action table, the options the device asks for and the current ones the renderer draws with,
// the device option table, the plotter options, the plotter definition and the error handler.
// The virtual operations keep the host's slot order; a driver's device adds its own after them.
#pragma once

#include <heidi/census.h>
#include <heidi/document_info.h>
#include <heidi/error.h>
#include <heidi/geometry.h>
#include <heidi/option_table.h>
#include <heidi/plotter_options.h>
#include <heidi/renderer.h>
#include <heidi/renderer_options.h>
#include <heidi/smart_pointer.h>

class HT_Plotter_Definition;

class HT_Plotter_Device_Data : public HT_Renderer_Data {
public:
    HT_Plotter_Device_Data();
    virtual ~HT_Plotter_Device_Data();

    // Device features the renderer may use beyond plain drawing; the host assumes none.
    virtual int get_device_features() const;
    // The options the device asks the renderer for; both accessors answer the same set.
    virtual HT_Renderer_Options& get_renderer_options();
    virtual HT_Renderer_Options& get_desired_renderer_options();
    // Adjusts the device option table to what the host can serve; the host serves everything.
    virtual void optimize_current_options();
    // The current renderer options take the device's asked-for value of every option the device
    // has not set in them itself.
    virtual void optimize_current_renderer_options();
    virtual HT_Option_Table& get_device_options();
    // Fixes the device's working parameters from its definition; 0 when it succeeds.
    virtual int establish_configuration();
    // Optimises both option sets, then establishes the configuration; its result.
    virtual int establish_all();
    virtual void begin_picture(HT_Document_Info* document);
    // The picture of this device and of any it stands for: here the device's own.
    virtual void begin_picture_all(HT_Document_Info* document);
    virtual void end_picture();
    virtual void end_picture_all();
    // The renderer has finished drawing the given part of the window.
    virtual void update(const HT_Int_Rectangle& updated);
    // update over the whole current window.
    virtual void update_all();
    // The renderer has nothing more buffered for the device.
    virtual void flush();
    // The device takes what it needs of the definition; how it holds it is the device's.
    virtual void set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition> definition) = 0;
    // Keeps a reference to the handler, releasing the previous one.
    virtual void set_error_handler(HT_Smart_Pointer<HT_Error_Handler> handler);
    // A new definition that the caller owns: a copy of the one the device holds, or null.
    virtual HT_Plotter_Definition* get_plotter_definition();
    // False: the device takes the whole page at once, no bands.
    virtual bool get_banding_requirements(LONG& band_height) const;
    // False, the rectangle untouched: there are no bands.
    virtual bool get_banding_rectangle(int band, HT_Int_Rectangle& rectangle) const;
    virtual bool is_preplot_pass() const;
    virtual bool can_alpha_blend() const;
    // Non-zero when the device draws TrueType text itself; the host draws it as geometry.
    virtual int truetype_text_info() const;
    // The extent of what the plot really covers, and of the viewport being drawn.
    virtual void set_true_bounds(const HT_Int_Rectangle& bounds);
    virtual void set_current_viewport_bounds(const HT_Int_Rectangle& bounds);
    virtual bool get_tessellate_text_to_triangles() const;
    virtual void set_plot_transparency(bool transparency);
    virtual bool get_plot_transparency() const;

    HT_Renderer_Options& get_current_renderer_options() { return m_current_renderer_options; }
    const HT_Renderer_Options& get_current_renderer_options() const {
        return m_current_renderer_options;
    }
    HT_Plotter_Options& get_plotter_options() { return m_plotter_options; }
    const HT_Plotter_Options& get_plotter_options() const { return m_plotter_options; }
    const HT_Smart_Pointer<HT_Error_Handler>& get_error_handler() const { return m_error_handler; }
    const HT_Int_Rectangle& get_true_bounds() const { return m_true_bounds; }
    const HT_Int_Rectangle& get_current_viewport_bounds() const { return m_viewport_bounds; }

protected:
    HT_Renderer_Options m_renderer_options;
    HT_Renderer_Options m_current_renderer_options;
    HT_Option_Table m_device_options;
    HT_Plotter_Options m_plotter_options;
    // Set, replaced and deleted by the derived device, which owns it; the base never deletes it.
    HT_Plotter_Definition* m_plotter_definition = nullptr;
    HT_Smart_Pointer<HT_Error_Handler> m_error_handler;

private:
    HT_Int_Rectangle m_true_bounds;
    HT_Int_Rectangle m_viewport_bounds;
    bool m_plot_transparency = false;
    HT_Census m_census{"HT_Plotter_Device_Data"};
};
