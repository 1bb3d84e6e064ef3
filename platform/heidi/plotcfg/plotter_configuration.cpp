/*
 * Holds the chosen settings of a plotter, one member for each kind of part, together with two
 * flags, validated and default. Parts go in through host_copy_part and come out as handles, while
 * the flags go through host_set. No setter looks at another member, so the order of calls is free.
 * clone duplicates parts and flags together.
 */
#include <heidi/plotter_configuration.h>

#include "host_operation.h"

HT_Std_Plotter_Configuration::HT_Std_Plotter_Configuration() = default;

// Memberwise, so the validated and default flags travel with the parts: a clone of a validated
// configuration starts out validated.
HT_Std_Plotter_Configuration::HT_Std_Plotter_Configuration(
    const HT_Std_Plotter_Configuration& other) = default;

HT_Std_Plotter_Configuration::~HT_Std_Plotter_Configuration() = default;

HT_Plotter_Configuration::~HT_Plotter_Configuration() = default;

// Reading goes through handle() here and in the getters below, which keeps the holder member
// itself out of callers' hands.
HT_Smart_Pointer<HT_Media_Configuration>
HT_Std_Plotter_Configuration::get_media_configuration() const {
    return m_media.handle();
}

HT_Smart_Pointer<HT_Plotter_IO_Configuration>
HT_Std_Plotter_Configuration::get_io_configuration() const {
    return m_io.handle();
}

HT_Smart_Pointer<HT_Res_Color_Mem_Configuration>
HT_Std_Plotter_Configuration::get_res_color_mem_configuration() const {
    return m_res_color_mem.handle();
}

HT_Smart_Pointer<HT_Init_Term_Configuration>
HT_Std_Plotter_Configuration::get_init_term_configuration() const {
    return m_init_term.handle();
}

HT_Smart_Pointer<HT_Pen_Configuration>
HT_Std_Plotter_Configuration::get_phys_pen_configuration() const {
    return m_phys_pen.handle();
}

HT_Smart_Pointer<HT_Custom_Configuration>
HT_Std_Plotter_Configuration::get_custom_configuration() const {
    return m_custom.handle();
}

// Only the media member is passed on; the other parts and both flags are left alone. The setters
// below follow the same pattern for their own member.
void HT_Std_Plotter_Configuration::set_media_configuration(const HT_Media_Configuration* part) {
    host_copy_part(__func__, m_media, part);
}

void HT_Std_Plotter_Configuration::set_io_configuration(const HT_Plotter_IO_Configuration* part) {
    host_copy_part(__func__, m_io, part);
}

void HT_Std_Plotter_Configuration::set_res_color_mem_configuration(
    const HT_Res_Color_Mem_Configuration* part) {
    host_copy_part(__func__, m_res_color_mem, part);
}

void HT_Std_Plotter_Configuration::set_init_term_configuration(
    const HT_Init_Term_Configuration* part) {
    host_copy_part(__func__, m_init_term, part);
}

void HT_Std_Plotter_Configuration::set_phys_pen_configuration(const HT_Pen_Configuration* part) {
    host_copy_part(__func__, m_phys_pen, part);
}

void HT_Std_Plotter_Configuration::set_custom_configuration(const HT_Custom_Configuration* part) {
    host_copy_part(__func__, m_custom, part);
}

// Stores the caller's verdict and checks nothing itself. The part setters do not touch this flag,
// so code that replaces a part after validation has to set it again if the verdict no longer
// holds.
void HT_Std_Plotter_Configuration::set_validated(bool validated) {
    host_set(__func__, m_validated, validated);
}

void HT_Std_Plotter_Configuration::set_default(bool is_default) {
    host_set(__func__, m_default, is_default);
}

// Returns null when host_copy_fails says so, before any allocation. Otherwise the caller gets a
// separate object through a raw pointer and has to take charge of it.
HT_Plotter_Configuration* HT_Std_Plotter_Configuration::clone() const {
    if (host_copy_fails(__func__))
        return nullptr;
    return new HT_Std_Plotter_Configuration(*this);
}
