/*
 * Sets up the device object: its renderer options and drawing actions, its own copy of the plotter
 * definition, and the plotter I/O that carries the output. set_error_handler creates the I/O and
 * set_plotter_definition binds it to the definition, so the handler has to be set first for the
 * binding to happen. write_to_plotter then passes the finished data on and latches the first
 * failure in m_output_failed.
 */
#include "raster.h"

#include <heidi/class_factory.h>
#include <heidi/plotter_definition.h>

#include <memory>
#include <new>

#include "comm/printer_information.h"
#include "definition/rasterpldef.h"
#include "device_settings.h"
#include "draw/rasterdraw.h"
#include "driver_directory.h"
#include "module/error_report.h"
#include "module_state.h"

namespace {

// The renderer's default window: as large as its coordinates reach, until the configuration is
// established.
constexpr LONG Unestablished_Window = 32767;

[[noreturn]] void raise_no_definition(const WCHAR* location) {
    raise_report<HT_Error>(Raster_Source, Msg_Unexpected_Null, location, Raster_Source.name);
}

[[noreturn]] void raise_not_created(const WCHAR* what) {
    raise_report<HT_Error>(Raster_Source, Msg_Memory_Allocation, Raster_Source.name, what);
}

// Never returns null: a missing part and a failed clone both raise the error. The copy is owned by
// the result, so it is freed if a later step raises.
template <class Part> std::unique_ptr<Part> clone_of(const HT_Smart_Pointer<Part>& part) {
    std::unique_ptr<Part> copy(part ? part->clone() : nullptr);
    if (!copy)
        raise_no_definition(Raster_Locations::Set_Error_Handler);
    return copy;
}

} // namespace

RASTER_Driver::RASTER_Driver() {
    m_renderer_options.set_buffer_depth(8);
    m_renderer_options.set_pixel_aspect(1.0);
    m_renderer_options.set_window_origin(0, 0);
    m_renderer_options.set_window_size(Unestablished_Window, Unestablished_Window);
    // Standard actions are turned off, and the five kinds of drawing the driver handles are
    // registered one by one.
    set_standard_actions(false);
    set_action<HT_Action_Draw_DCI_Dot>(this, raster_plotter_draw_dci_dot);
    set_action<HT_Action_Draw_DCI_Polytriangle>(this, raster_plotter_draw_dci_polytriangle);
    set_action<HT_Action_Draw_DC_Image>(this, raster_plotter_draw_dc_image);
    set_action<HT_Action_Draw_DCI_Image>(this, raster_plotter_draw_dci_image);
    set_action<HT_Action_Clear_Drawing_Buffer>(this, raster_plotter_clear_drawing_buffer);
}

RASTER_Driver::~RASTER_Driver() {
    // The device owns this definition through a plain pointer; set_plotter_definition frees it the
    // same way.
    delete m_plotter_definition;
}

int RASTER_Driver::get_device_features() const {
    return 0;
}

HT_Renderer_Options& RASTER_Driver::get_renderer_options() {
    return m_renderer_options;
}

// The same object as get_renderer_options returns, so a change through either is seen by both.
HT_Renderer_Options& RASTER_Driver::get_desired_renderer_options() {
    return m_renderer_options;
}

HT_Option_Table& RASTER_Driver::get_device_options() {
    return m_device_options;
}

// The page is drawn into the page image as a whole; nothing is passed on part by part.
void RASTER_Driver::update(const HT_Int_Rectangle&) {}

void RASTER_Driver::flush() {}

void RASTER_Driver::set_error_handler(HT_Smart_Pointer<HT_Error_Handler> handler) {
    HT_Plotter_Device_Data::set_error_handler(handler);
    // The host's own factory makes the host's plotter I/O; the driver's factory has none of its
    // own.
    std::unique_ptr<HT_Plotter_Class_Factory> factory(new (std::nothrow)
                                                          HT_Std_Plotter_Class_Factory);
    // The non-throwing new gives null when memory runs out, which is reported here as the driver's
    // own error.
    if (!factory)
        raise_not_created(u"pCF");
    m_plotter_io = HT_Smart_Pointer<HT_Plotter_IO>(factory->HD_Create_Plotter_IO(handler));
    if (!m_plotter_io)
        raise_not_created(u"m_plotter_io");
}

// Makes a new definition on each call and keeps no pointer to it; the device's own one is a
// separate object.
HT_Plotter_Definition* RASTER_Driver::get_plotter_definition() {
    HT_Plotter_Definition* definition =
        new (std::nothrow) HT_RASTER_Plotter_Definition(m_error_handler);
    if (!definition)
        raise_no_definition(Raster_Locations::Get_Plotter_Definition);
    return definition;
}

void RASTER_Driver::set_plotter_definition(HT_Smart_Pointer<HT_Plotter_Definition> source) {
    delete m_plotter_definition;
    // Cleared before the allocation, so that an error raised below cannot leave a freed pointer
    // for the destructor to delete again.
    m_plotter_definition = nullptr;
    m_plotter_definition = new (std::nothrow) HT_RASTER_Plotter_Definition(m_error_handler);
    if (!m_plotter_definition || !source)
        raise_no_definition(Raster_Locations::Set_Error_Handler);

    // All three parts are cloned before any is handed over, so a failed clone leaves the new
    // definition without a partial set.
    std::unique_ptr<HT_Meta_Capabilities> meta = clone_of(source->get_meta_capabilities());
    std::unique_ptr<HT_Plotter_Capabilities> capabilities =
        clone_of(source->get_plotter_capabilities());
    std::unique_ptr<HT_Plotter_Configuration> configuration =
        clone_of(source->get_plotter_configuration());
    // release gives up ownership here, so the local pointers no longer free the parts.
    m_plotter_definition->set_meta_capabilities(meta.release());
    m_plotter_definition->set_plotter_capabilities(capabilities.release());
    m_plotter_definition->set_plotter_configuration(configuration.release());
    // Unlike the three parts above, the shoebox is passed on as it is, without a clone.
    m_plotter_definition->set_shoebox(source->get_shoebox().get());

    const auto own_configuration = m_plotter_definition->get_plotter_configuration();
    // Without a configuration this is an empty pointer, and read_device_settings is called with
    // null.
    const auto items = own_configuration ? own_configuration->get_custom_configuration()
                                         : HT_Smart_Pointer<HT_Custom_Configuration>();
    read_device_settings(*this, items.get());
    // Has to come before any module path is formed, since driver_folder_path reads the directory
    // it sets.
    set_driver_directory();
    query_printer_information(*this);
    if (m_plotter_io)
        m_plotter_io->bind(m_plotter_definition);
    spd_initialize_palette();
}

// One short write ends the output of the picture: later writes would leave a hole in the
// printer stream.
int RASTER_Driver::write_to_plotter(const void* data, DWORD count) {
    // After a failure the data is dropped and 0 returned, so only the write that failed returns 1
    // and the status is reported once.
    if (m_output_failed)
        return 0;
    // Without a plotter I/O nothing counts as written, so any write of more than zero bytes fails.
    const DWORD written = m_plotter_io ? m_plotter_io->write(data, count) : 0;
    if (written == count)
        return 0;
    if (m_plot_status)
        m_plot_status->report(HT_Plot_Status::Report_Output_Failed);
    m_output_failed = 1;
    return 1;
}
