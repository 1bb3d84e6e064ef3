/*
 * Holds the capability parts of a plotter, one member for each kind, and lets them be read,
 * replaced and cloned as a set. A setter passes its argument and the matching member to
 * host_copy_part; a getter hands out that member's handle as a smart pointer. The parts are
 * independent, so they can be set in any order. Copying goes through clone, which may refuse.
 */
#include <heidi/plotter_capabilities.h>

#include "host_operation.h"

HT_Std_Plotter_Capabilities::HT_Std_Plotter_Capabilities() = default;

// Memberwise, so a part added to the class is carried along by clone with no change here. How a
// part is copied is decided by the type of the member that holds it.
HT_Std_Plotter_Capabilities::HT_Std_Plotter_Capabilities(const HT_Std_Plotter_Capabilities& other) =
    default;

HT_Std_Plotter_Capabilities::~HT_Std_Plotter_Capabilities() = default;

HT_Plotter_Capabilities::~HT_Plotter_Capabilities() = default;

// This getter and the ones below return what handle() gives and not the holder member itself, so
// the caller works with an ordinary smart pointer.
HT_Smart_Pointer<HT_Media_Capabilities>
HT_Std_Plotter_Capabilities::get_media_capabilities() const {
    return m_media.handle();
}

HT_Smart_Pointer<HT_Plotter_IO_Capabilities>
HT_Std_Plotter_Capabilities::get_io_capabilities() const {
    return m_io.handle();
}

HT_Smart_Pointer<HT_Pen_Capabilities>
HT_Std_Plotter_Capabilities::get_phys_pen_capabilities() const {
    return m_phys_pen.handle();
}

HT_Smart_Pointer<HT_Raster_Capabilities>
HT_Std_Plotter_Capabilities::get_raster_capabilities() const {
    return m_raster.handle();
}

HT_Smart_Pointer<HT_Linetype_Capabilities>
HT_Std_Plotter_Capabilities::get_linetype_capabilities() const {
    return m_linetype.handle();
}

HT_Smart_Pointer<HT_Res_Color_Mem_Capabilities>
HT_Std_Plotter_Capabilities::get_res_color_mem_capabilities() const {
    return m_res_color_mem.handle();
}

HT_Smart_Pointer<HT_Init_Term_Capabilities>
HT_Std_Plotter_Capabilities::get_init_term_capabilities() const {
    return m_init_term.handle();
}

HT_Smart_Pointer<HT_Custom_Capabilities>
HT_Std_Plotter_Capabilities::get_custom_capabilities() const {
    return m_custom.handle();
}

// The part arrives as a pointer to const, so the caller's object is only read through it. No null
// check is made here: the pointer goes to host_copy_part as it is, as in the setters below.
void HT_Std_Plotter_Capabilities::set_media_capabilities(const HT_Media_Capabilities* part) {
    host_copy_part(__func__, m_media, part);
}

void HT_Std_Plotter_Capabilities::set_io_capabilities(const HT_Plotter_IO_Capabilities* part) {
    host_copy_part(__func__, m_io, part);
}

void HT_Std_Plotter_Capabilities::set_phys_pen_capabilities(const HT_Pen_Capabilities* part) {
    host_copy_part(__func__, m_phys_pen, part);
}

void HT_Std_Plotter_Capabilities::set_raster_capabilities(const HT_Raster_Capabilities* part) {
    host_copy_part(__func__, m_raster, part);
}

void HT_Std_Plotter_Capabilities::set_linetype_capabilities(const HT_Linetype_Capabilities* part) {
    host_copy_part(__func__, m_linetype, part);
}

void HT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(
    const HT_Res_Color_Mem_Capabilities* part) {
    host_copy_part(__func__, m_res_color_mem, part);
}

void HT_Std_Plotter_Capabilities::set_init_term_capabilities(
    const HT_Init_Term_Capabilities* part) {
    host_copy_part(__func__, m_init_term, part);
}

void HT_Std_Plotter_Capabilities::set_custom_capabilities(const HT_Custom_Capabilities* part) {
    host_copy_part(__func__, m_custom, part);
}

// Asks host_copy_fails before anything is allocated, so a refused copy leaves nothing to free. The
// caller must be ready for null, and otherwise receives a new object that nothing here keeps a
// pointer to.
HT_Plotter_Capabilities* HT_Std_Plotter_Capabilities::clone() const {
    if (host_copy_fails(__func__))
        return nullptr;
    return new HT_Std_Plotter_Capabilities(*this);
}
